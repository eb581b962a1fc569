#!/usr/bin/env python3
"""Measures `phom analyze --batch` throughput in hands per second.

Usage: tests/app/measure_batch_throughput.py PHOM [LINES] [SEED]

Generates LINES (default 10000) questions from SEED (default 1), half uniform random hands and
half hands built from runs and same-number groups, 9 or 10 cards, each with zero to two eaten
cards of the hand and, every other line, an offered card from outside it. Pipes them through one
`phom analyze --batch` and reports the wall time. A measurement, not a test: nothing fails on speed.
"""
import json
import random
import subprocess
import sys
import time

RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
SUITS = "SCDH"


def code(number, suit):
    return RANKS[number - 1] + SUITS[suit]


def uniform_hand(rng, size):
    return [code(n, s) for n, s in rng.sample([(n, s) for n in range(1, 14) for s in range(4)], size)]


def meld_rich_hand(rng, size):
    hand = []
    def add(number, suit):
        if len(hand) < size and 1 <= number <= 13 and code(number, suit) not in hand:
            hand.append(code(number, suit))
    while len(hand) < size:
        pick = rng.randrange(10)
        if pick < 4:
            length = rng.randrange(3, 8)
            start, suit = rng.randrange(1, 15 - length), rng.randrange(4)
            for i in range(length):
                add(start + i, suit)
        elif pick < 7:
            number, skipped = rng.randrange(1, 14), rng.randrange(5)
            for suit in range(4):
                if suit != skipped:
                    add(number, suit)
        else:
            add(rng.randrange(1, 14), rng.randrange(4))
    rng.shuffle(hand)
    return hand


def main():
    phom = sys.argv[1]
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    questions = []
    for i in range(lines):
        size = rng.choice([9, 10])
        hand = uniform_hand(rng, size) if i % 2 == 0 else meld_rich_hand(rng, size)
        question = {"hand": hand, "eaten": rng.sample(hand, rng.choice([0, 0, 1, 1, 2]))}
        if i % 2 == 1:
            outside = [code(n, s) for n in range(1, 14) for s in range(4) if code(n, s) not in hand]
            question["offer"] = rng.choice(outside)
        questions.append(json.dumps(question))
    text = "\n".join(questions) + "\n"
    start = time.perf_counter()
    run = subprocess.run([phom, "analyze", "--batch"], input=text, capture_output=True, text=True)
    seconds = time.perf_counter() - start
    answers = run.stdout.splitlines()
    if len(answers) != lines or any('"error"' in a for a in answers):
        sys.exit(f"unexpected output: {len(answers)} lines, exit {run.returncode}: {run.stderr[:200]}")
    print(f"{lines} hands in {seconds:.3f} s: {lines / seconds:,.0f} hands/s")


if __name__ == "__main__":
    main()
