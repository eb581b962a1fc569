// The browser build in headless Chromium: the start menu drawn, deals played to their end, a tap
// and the keyboard at the table, reloads at random instants, a phone's screen, and feeds that
// fail. Run with `node --test` from this folder after `scripts/setup web`.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';
import {
  actUntil, cardsOfDeal, feedRequests, launch, locate, openPage, startServer, state, stopServer, tapObject,
  waitForState, waitReady,
} from './harness.mjs';
import { readPng } from './png.mjs';

// The human's seat, and its turn's steps (match/game_model.h): draw or eat, then discard.
const kHuman = 0;
const kDrawOrEat = 1;

let server, origin, browser;
before(async () => {
  ({ server, origin } = await startServer());
  browser = await launch();
});
after(async () => {
  await browser?.close();
  stopServer(server);
});

const kDiscard = 2;
const humanToDraw = (s) => s.currentTurn === kHuman && s.turnState === kDrawOrEat;

// Waits for the human's turn to draw. The human deals first in a fresh store and so opens the deal
// with a discard, made here from the keyboard: the first arrow shows the hand's cursor (or moves
// it), Up raises its card, Enter throws it.
async function discardFromKeyboard(page) {
  for (const key of ['ArrowLeft', 'ArrowUp', 'Enter']) {
    await page.keyboard.press(key);
    await page.waitForTimeout(50);
  }
}

async function reachHumanDraw(page) {
  const turn = await waitForState(page, (s) => s.currentTurn === kHuman && (s.turnState === kDrawOrEat || s.turnState === kDiscard),
    60000, "the human's turn");
  if (turn.turnState === kDiscard) {
    await actUntil(page, () => discardFromKeyboard(page),
      (s) => s.seats[kHuman].out.length === turn.seats[kHuman].out.length + 1, 'the opening discard');
  }
  return waitForState(page, humanToDraw, 60000, "the human's turn to draw");
}

function assertWholeDeal(report, when) {
  assert.deepEqual(report.problems, [], `${when}: the saved deal has problems`);
  const cards = cardsOfDeal(report);
  assert.equal(cards.length, 52, `${when}: the deal holds ${cards.length} cards`);
  assert.equal(new Set(cards).size, 52, `${when}: a card is in two places`);
}

describe('the start menu', () => {
  test('loads without a console error and draws the menu', async () => {
    const { context, page, problems } = await openPage(browser, `${origin}/?seed=7`);
    await page.waitForTimeout(500);
    const shot = readPng(await page.screenshot());
    const button = await locate(page, 'btnPlay');
    assert.ok(button, 'the play button shows');
    // The gold play button where the scene says it is, the felt beside it, the cards above.
    // Left of the label, which is dark on the gold.
    const [r, g, b] = shot.at(Math.round(button.x + button.width * 0.12), Math.round(button.y + button.height / 2));
    assert.ok(r > 180 && g > 120 && b < 120, `the play button is gold, not ${[r, g, b]}`);
    const [fr, fg, fb] = shot.at(40, 360);
    assert.ok(fg > fr && fg > fb && fg < 120, `the felt is dark green, not ${[fr, fg, fb]}`);
    let light = 0;
    for (let x = 480; x < 800; x += 4) {
      for (let y = 120; y < 260; y += 4) if (shot.at(x, y).slice(0, 3).every((c) => c > 220)) ++light;
    }
    assert.ok(light > 200, `the cards of the title show (${light} light samples)`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('draws nothing while nothing moves', async () => {
    const { context, page, problems } = await openPage(browser, `${origin}/?seed=7`);
    await page.waitForTimeout(3000);
    const before = (await state(page)).page;
    await page.waitForTimeout(2000);
    const later = (await state(page)).page;
    assert.ok(later.animationFrames > before.animationFrames + 30, 'the browser keeps calling the loop');
    assert.equal(later.paints, before.paints, 'no frame was painted');
    // The engine may wake for a moment it asked for, but never runs frame after frame.
    assert.ok(later.steps - before.steps <= 4, `${later.steps - before.steps} frames were stepped`);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('a page that cannot start', () => {
  for (const [name, prepare, said, ready] of [
    ['no WebGL', (context) => context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    }), /^Không mở được Phỏm: trình duyệt này không cho trang dùng WebGL$/, 'failed'],
    ['no font', (context) => context.route('**/DejaVuSans.ttf', (route) => route.abort()),
      /^Không tải được phông chữ của Phỏm: /, undefined],
  ]) {
    test(`with ${name} says so in Vietnamese`, async () => {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
      await prepare(context);
      const page = await context.newPage();
      await page.goto(`${origin}/?seed=7`);
      await waitForValue(async () => said.test(await page.textContent('#status')), 'the line', 10000);
      assert.ok(await page.isVisible('#status'), 'the line shows');
      assert.equal(await page.evaluate(() => document.body.dataset.ready), ready);
      await context.close();
    });
  }
});

describe('at the table', () => {
  test('?start&autoplay plays deals to their end', async () => {
    const { context, page, problems } = await openPage(browser, `${origin}/?start&autoplay&seed=7&speed=20`);
    const inPlay = await waitForState(page, (s) => s.resumable, 20000, 'a deal in play');
    assertWholeDeal(inPlay, 'in play');
    const done = await waitForState(page, (s) => s.statistics.deals >= 2, 240000, 'two deals played');
    // Each deal that ended was settled: the human's balance after it is in the history.
    assert.equal(done.statistics.history.length, done.statistics.deals);
    assert.deepEqual(done.statistics.problems, []);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a tap on the deck in the human\'s turn draws a card', async () => {
    const { context, page, problems } = await openPage(browser, `${origin}/?start&seed=7&speed=4`);
    const before = await reachHumanDraw(page);
    // Off the pile's exact middle: the undealt cards lie there with empty sprites, whose touch
    // areas shrink to that one point and take a tap made exactly on it.
    const after = await actUntil(page, () => tapObject(page, 'Deck', 0.5, 0.2),
      (s) => s.seats[kHuman].hand.length === before.seats[kHuman].hand.length + 1, 'a card drawn by a tap');
    assert.equal(after.deck.length, before.deck.length - 1);
    assert.equal(after.seats[kHuman].eaten.length, before.seats[kHuman].eaten.length, 'nothing was eaten');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the keyboard draws and discards', async () => {
    const { context, page, problems } = await openPage(browser, `${origin}/?start&seed=7&speed=4`);
    // The deal was dealt before any key or tap, so the browser let no sound play yet.
    const silent = await waitForState(page, (s) => s.currentTurn === kHuman, 60000, "the human's turn");
    assert.equal(silent.page.soundsPlayed, 0, 'no sound before the first key');
    const before = await reachHumanDraw(page);
    const drawn = await actUntil(page, () => page.keyboard.press('Space'),
      (s) => s.seats[kHuman].hand.length === before.seats[kHuman].hand.length + 1, 'a card drawn with Space');
    const thrown = await actUntil(page, () => discardFromKeyboard(page),
      (s) => s.seats[kHuman].out.length === drawn.seats[kHuman].out.length + 1, 'a discard with the arrows and Enter');
    assert.equal(thrown.seats[kHuman].hand.length, drawn.seats[kHuman].hand.length - 1);
    assert.ok(thrown.page.soundsPlayed > 0, 'the moves after the first key were heard');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('reloads at random instants always resume a whole deal that plays on to its end', async () => {
    const { context, page, problems } = await openPage(browser, `${origin}/?start&autoplay&seed=11&speed=8`);
    await waitForState(page, (s) => s.resumable, 20000, 'a deal in play');
    // A fixed sequence of instants, so that a failure comes back on the next run.
    let seed = 12345;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
    let resumed = 0;
    for (let k = 0; k < 20; ++k) {
      await page.waitForTimeout(100 + Math.floor(random() * 1500));
      await page.goto(`${origin}/?autoplay&speed=8`);
      await waitReady(page);
      const found = await state(page);
      assert.deepEqual(found.problems, [], `reload ${k}: the saved deal has problems`);
      if (!found.resumable) {
        // Reloaded between two deals: a new one is started from the menu.
        await page.keyboard.press('n');
        await waitForState(page, (s) => s.resumable, 20000, `reload ${k}: a new deal`);
        continue;
      }
      assertWholeDeal(found, `reload ${k}`);
      await page.waitForTimeout(200);
      await tapObject(page, 'btnPlay');
      await page.waitForTimeout(200);
      await tapObject(page, 'btnResumeLastGame');
      ++resumed;
      await page.waitForTimeout(100);
    }
    assert.ok(resumed >= 10, `only ${resumed} of the reloads found a deal to resume`);
    const deals = (await state(page)).statistics.deals;
    const end = await waitForState(page, (s) => s.statistics.deals > deals, 180000, 'the resumed deal to end');
    assert.deepEqual(end.problems, []);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the address', () => {
  test('values that cannot be used are left out with a warning', async () => {
    const { context, page, problems, lines } = await openPage(browser,
      `${origin}/?seed=12x&speed=999&feed=ftp%3A%2F%2Fexample.invalid%2F&start`);
    assert.ok(lines.some((line) => /^seed=12x .*fresh seed/.test(line)), lines.join(' | '));
    assert.ok(lines.some((line) => /^speed=999 .*speed is 1/.test(line)), lines.join(' | '));
    assert.ok(lines.some((line) => /^feed=ftp:.*built in/.test(line)), lines.join(' | '));
    // What could be read still counts: the deal starts at once.
    await waitForState(page, (s) => s.resumable, 20000, 'the deal ?start asked for');
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the back key', () => {
  for (const [name, back] of [
    ['Escape', (page) => page.keyboard.press('Escape')],
    ["the browser's back", (page) => page.goBack()],
  ]) {
    test(`${name} closes the rules and stays on the page`, async () => {
      const { context, page, problems } = await openPage(browser, `${origin}/?seed=7`);
      await page.waitForTimeout(300);
      const shown = async () => (await locate(page, 'RulePanel')) !== null;
      await actUntil(page, () => tapObject(page, 'btnRules'), () => true, 'a tap');
      await waitForCheck(shown, true, 'the rules to show');
      // As a player would: once the panel has come in.
      await page.waitForTimeout(600);
      await back(page);
      await waitForCheck(shown, false, 'the rules to close');
      assert.equal(new URL(page.url()).search, '?seed=7', 'the page was not left');
      assert.ok(await locate(page, 'btnPlay'), 'the start menu shows');
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

describe('quitting', () => {
  test('the quit button stops the game and says how to come back', async () => {
    const { context, page, problems } = await openPage(browser, `${origin}/?seed=7`);
    await page.waitForTimeout(300);
    await actUntil(page, () => tapObject(page, 'btnQuit'), () => true, 'a tap');
    await waitForCheck(async () => (await locate(page, 'btnQuitYes')) !== null, true, 'the question');
    await page.waitForTimeout(400);
    await tapObject(page, 'btnQuitYes');
    await waitForCheck(() => page.evaluate(() => document.body.dataset.ready), 'closed', 'the page to close');
    assert.match(await page.textContent('#status'), /^Phỏm đã đóng; tải lại trang để chơi tiếp\.$/);
    const frames = (await state(page)).page.steps;
    await page.mouse.click(640, 360);
    await page.waitForTimeout(500);
    assert.equal((await state(page)).page.steps, frames, 'no frame after the quit');
    await page.reload();
    await waitReady(page);
    assert.ok(await locate(page, 'btnPlay'), 'a reload starts the game again');
    assert.deepEqual(problems, []);
    await context.close();
  });
});

// Polls `probe()` until it answers `wanted`.
async function waitForCheck(probe, wanted, what, timeout = 5000) {
  await waitForValue(async () => (await probe()) === wanted, what, timeout);
}

// Polls `probe()` until it answers something truthy, and returns that.
async function waitForValue(probe, what, timeout = 5000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const value = await probe();
    if (value) return value;
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`timed out waiting for ${what}`);
}

describe('the store in the browser', () => {
  const kKey = 'phom:prefs';
  for (const [name, stored, score, said] of [
    ['not JSON', '{"format": "phom-prefs/1", "rows": {"ScoreOf', null, /not JSON/],
    ['ours with a value of neither kind', JSON.stringify({ format: 'phom-prefs/1', rows: { ScoreOfPlayer0: 7777, Odd: [1] } }), 7777, /1 of its values/],
    ['another program\'s object', JSON.stringify({ ScoreOfPlayer0: 4321, theme: { dark: true } }), 4321, /not a store of ours/],
    ['another program\'s list', '[1, 2, 3]', null, /not a store of ours/],
  ]) {
    test(`a stored value that is ${name} is salvaged and moved aside`, async () => {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
      const setup = await context.newPage();
      // A page of the same origin without the game, so nothing writes the store meanwhile.
      await setup.goto(`${origin}/icon.svg`);
      await setup.evaluate(([key, value]) => localStorage.setItem(key, value), [kKey, stored]);
      await setup.close();
      const { page, problems, lines } = await openPage(browser, `${origin}/?seed=7`, {}, context);
      const report = await waitForState(page, (s) => s.seats[kHuman].score !== null, 5000, 'the balances');
      if (score !== null) assert.equal(report.seats[kHuman].score, score, 'the salvaged balance');
      assert.ok(lines.some((line) => line.startsWith('preferences:') && said.test(line)), `the log says why: ${lines.join(' | ')}`);
      const storage = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
      const aside = Object.keys(storage).filter((key) => key.startsWith(`${kKey}.corrupt-`));
      assert.equal(aside.length, 1, `moved aside once: ${Object.keys(storage)}`);
      assert.equal(storage[aside[0]], stored, 'the value moved aside as it was');
      await waitForCheck(async () => JSON.parse((await page.evaluate((key) => localStorage.getItem(key), kKey)) ?? '{}').format, 'phom-prefs/1',
        'a store of ours under the key');
      // A reload reads what the page wrote, with nothing more to move aside.
      await page.reload();
      await waitReady(page);
      const again = await page.evaluate(() => Object.keys(localStorage).filter((key) => key.includes('.corrupt-')).length);
      assert.equal(again, 1);
      if (score !== null) assert.equal((await state(page)).seats[kHuman].score, score);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

describe('on a phone', () => {
  test('a 390x844 touch screen fits the table with nothing overlapping', async () => {
    const { context, page, problems } = await openPage(browser, `${origin}/?start&seed=7`, {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const fits = await page.evaluate(() => ({
      scrollWidth: document.documentElement.scrollWidth,
      scrollHeight: document.documentElement.scrollHeight,
      canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
      pixels: [document.getElementById('canvas').width, document.getElementById('canvas').height],
    }));
    assert.ok(fits.scrollWidth <= 390 && fits.scrollHeight <= 844, `no scroll bars: ${JSON.stringify(fits)}`);
    assert.deepEqual(fits.pixels, [390 * 3, 844 * 3], 'the canvas has the screen\'s pixels');
    const deck = await locate(page, 'Deck');
    assert.ok(deck, 'the deck shows');
    const toDraw = await reachHumanDraw(page);
    await page.waitForTimeout(500);
    // Everything drawn is on the screen; the controls, the name plates, the score board, the
    // turn line and the deck keep clear of each other and of the human's hand (the bottom row of
    // cards). The count sits on the deck by design.
    const drawn = (await page.evaluate(() => window.phomObjects())).filter((o) => o.width > 0 && o.height > 0);
    const inside = (box) => box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= 390.5 && box.y + box.height <= 844.5;
    const outside = drawn.filter((o) => !inside(o));
    assert.deepEqual(outside.map((o) => o.name), [], 'drawn off the screen');
    const controls = drawn.filter((o) => /^(btn|Plate|ScoreBoardBox$|TurnLine$|Deck$)/.test(o.name));
    const cards = drawn.filter((o) => /^\d+_[A-Z]+$/.test(o.name));
    const bottom = Math.max(...cards.map((c) => c.y));
    const hand = cards.filter((c) => Math.abs(c.y - bottom) < 1);
    assert.equal(hand.length, toDraw.seats[kHuman].hand.length, 'the hand is one row');
    const overlap = (a, b) => a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 &&
      a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;
    const clashes = [];
    for (const [i, a] of controls.entries()) {
      for (const b of [...controls.slice(i + 1), ...hand]) if (overlap(a, b)) clashes.push(`${a.name} over ${b.name}`);
    }
    assert.deepEqual(clashes, []);
    // A finger on the deck draws, as the mouse does.
    const held = (await state(page)).seats[kHuman].hand.length;
    await actUntil(page, () => page.touchscreen.tap(deck.x + deck.width / 2, deck.y + deck.height / 2),
      (s) => s.seats[kHuman].hand.length === held + 1, 'a card drawn by touch');
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the more-apps feed', () => {
  // A port that was just free: nothing listens there, so the connection is refused.
  const refusedPort = async () => {
    const probe = createServer();
    await new Promise((done) => probe.listen(0, '127.0.0.1', done));
    const { port } = probe.address();
    await new Promise((done) => probe.close(done));
    return port;
  };
  const openWithFeed = (address, contextOptions) =>
    openPage(browser, `${origin}/?seed=7&feed=${encodeURIComponent(address)}`, contextOptions);
  const waitForRequest = (url) => waitForValue(() => feedRequests.find((r) => r.url === url), `a request of ${url}`);
  const moreApps = (lines) => lines.filter((line) => line.startsWith('MoreApps:'));
  const slotsDrawn = async (page) => (await page.evaluate(() => window.phomObjects())).filter((o) => /^Slot\d+$/.test(o.name));

  // Within 3 s, less than the 5 s a page gives a server to answer: an oversize body that the page
  // waited for would end as a timeout instead.
  for (const [name, feed, reason, allowed, hangsUp] of [
    ['refused', null, /no connection/, /ERR_CONNECTION_REFUSED/, false],
    ['malformed', '/feed/malformed', /the feed is not JSON/, null, false],
    ['oversize by its declared length', '/feed/oversize', /larger than 262144 bytes/, null, true],
    ['oversize as it streams', '/feed/streaming', /larger than 262144 bytes/, null, true],
    ['answered with an error', '/feed/status', /HTTP status 503/, /status of 503/, false],
  ]) {
    test(`a feed that is ${name} leaves the page running`, async () => {
      const address = feed ? `${origin}${feed}?${Date.now()}` : `http://127.0.0.1:${await refusedPort()}/feed`;
      const { context, page, problems, lines } = await openWithFeed(address);
      await waitForValue(() => moreApps(lines).length > 0, 'the feed to fail', 3000);
      const failed = moreApps(lines);
      assert.equal(failed.length, 1, `one failed feed: ${lines.join(' | ')}`);
      assert.match(failed[0], /^MoreApps: no feed/);
      assert.match(failed[0], reason);
      if (hangsUp) {
        const request = feedRequests.find((r) => address.endsWith(r.url));
        await waitForValue(() => request.leftAt !== null, 'the page to hang up', 2000);
      }
      // Still answering: a new deal starts from the menu.
      await page.keyboard.press('n');
      await waitForState(page, (s) => s.resumable, 20000, 'a deal after the failed feed');
      assert.deepEqual(problems.filter((p) => !(allowed && allowed.test(p))), []);
      await context.close();
    });
  }

  test('a feed that never answers times out while the page plays on', async () => {
    const url = `/feed/silent?${Date.now()}`;
    const { context, page, problems, lines } = await openWithFeed(origin + url);
    const request = await waitForRequest(url);
    const before = (await state(page)).page;
    // While the request waits, a key is taken and the deal it starts is drawn frame after frame.
    await page.keyboard.press('n');
    const playing = await waitForState(page, (s) => s.resumable && s.page.paints > before.paints + 20, 4000,
      'a deal drawn while the feed waits');
    assert.equal(request.leftAt, null, 'the request is still open');
    assert.deepEqual(moreApps(lines), [], 'the feed has not ended yet');
    await waitForValue(() => moreApps(lines).length > 0, 'the feed to time out', 12000);
    const waited = Date.now() - request.at;
    assert.deepEqual(moreApps(lines).map((line) => line.replace(/\).*/, ')')), ['MoreApps: no feed (timed out)']);
    // The page gives a server 5 s to answer (and 10 s in all, which a silent one never reaches).
    assert.ok(waited > 4500 && waited < 6500, `timed out after ${waited} ms`);
    await waitForValue(() => request.leftAt !== null, 'the page to hang up', 2000);
    assert.ok((await state(page)).page.steps > playing.page.steps, 'the page goes on');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a reset while the feed waits hangs it up, and the new start menu loads its own', async () => {
    const url = `/feed/silent-once?${Date.now()}`;
    const { context, page, problems, lines } = await openWithFeed(origin + url);
    const first = await waitForRequest(url);
    await page.waitForTimeout(300);
    await actUntil(page, () => tapObject(page, 'btnSettings'), () => true, 'a tap');
    await waitForValue(async () => (await locate(page, 'btnReset')) !== null, 'the settings');
    await page.waitForTimeout(500);
    await tapObject(page, 'btnReset');
    await waitForValue(async () => (await locate(page, 'btnResetYes')) !== null, 'the question');
    await page.waitForTimeout(500);
    await tapObject(page, 'btnResetYes');
    const resetAt = Date.now();
    await waitForValue(() => first.leftAt !== null, 'the first request to be hung up', 2000);
    assert.ok(first.leftAt - resetAt < 1000, `hung up ${first.leftAt - resetAt} ms after the reset`);
    // The scene that replaced the old one asks again and shows what it got; the old request's
    // end reached nothing.
    await waitForValue(() => feedRequests.filter((r) => r.url === url).length === 2, 'the second request');
    await waitForValue(async () => (await slotsDrawn(page)).length === 2, 'the icons of the second feed', 5000);
    assert.ok(!moreApps(lines).some((line) => line.startsWith('MoreApps: no feed')), lines.join(' | '));
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('icons that decode show in their slots, and each one that fails keeps the scene\'s with one line', async () => {
    const { context, page, problems, lines } = await openWithFeed(`${origin}/feed/icons`);
    const failures = () => moreApps(lines).filter((line) => line.startsWith('MoreApps: icon'));
    await waitForValue(async () => failures().length === 3 && (await slotsDrawn(page)).length === 2,
      'two icons shown and three refused', 5000);
    await page.waitForTimeout(300);
    const shot = readPng(await page.screenshot());
    const colours = [];
    for (const slot of await slotsDrawn(page)) {
      const [r, g, b] = shot.at(Math.round(slot.x + slot.width / 2), Math.round(slot.y + slot.height / 2));
      colours.push(r > 180 && g < 80 && b < 80 ? 'red' : b > 180 && r < 80 && g < 100 ? 'blue' : `${[r, g, b]}`);
    }
    assert.deepEqual(colours.sort(), ['blue', 'red'], 'each good icon where its slot is');
    // The slots of the others stay as the scene made them: hidden, with its placeholder.
    const reasons = failures().map((line) => line.replace(/^MoreApps: icon of slot \d not shown: /, ''));
    assert.deepEqual(reasons.sort(), ['larger than 131072 bytes', 'larger than 512 pixels a side', 'the picture does not decode']);
    assert.equal(moreApps(lines).length, 3, lines.join(' | '));
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the files beside the store', () => {
  const playOneDeal = async (page) => {
    await waitForState(page, (s) => s.statistics.deals >= 1, 120000, 'a deal played to its end');
    await waitForCheck(async () => Object.keys(await page.evaluate(() => window.phomFiles())).includes('last-deal.jsonl'),
      true, "the last deal's record", 10000);
  };

  test('a reload finds the files the page wrote', async () => {
    const { context, page, problems } = await openPage(browser, `${origin}/?start&autoplay&seed=7&speed=20`);
    await playOneDeal(page);
    // The record is written when the deal ends; its write-back runs after that frame.
    const written = await page.evaluate(() => window.phomFiles());
    await waitForCheck(async () => {
      const files = (await state(page)).page.files;
      return files.stored > 0 && !files.pending;
    }, true, 'the files written back', 10000);
    const kept = await page.evaluate(() => window.phomFiles());
    assert.equal(kept['last-deal.jsonl'], written['last-deal.jsonl'], 'the record did not change meanwhile');
    assert.match(kept['last-deal.jsonl'], /"event":"end"/);
    assert.match(kept['leaderboard.json'] ?? '', /"score": -?\d+/, 'the human\'s balance is on the board');
    // Without ?start the reloaded page waits at the menu and writes no record or score of its own;
    // the analytics log only gains the lines of the new start.
    await page.goto(`${origin}/?seed=7`);
    await waitReady(page);
    const reloaded = await page.evaluate(() => window.phomFiles());
    assert.deepEqual(Object.keys(reloaded).sort(), Object.keys(kept).sort(), 'the same files, no temporary one');
    assert.equal(reloaded['last-deal.jsonl'], kept['last-deal.jsonl']);
    assert.equal(reloaded['leaderboard.json'], kept['leaderboard.json']);
    assert.ok(reloaded['analytics.jsonl'].startsWith(kept['analytics.jsonl']), 'the analytics log kept its lines');
    assert.equal((await state(page)).page.files.failed, 0);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a page that could not load the files leaves the kept ones as they were', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    // Refuses the first IndexedDB open of a page started with the flag set, and only that one.
    await context.addInitScript(() => {
      if (!localStorage.getItem('refuse-files-once')) return;
      localStorage.removeItem('refuse-files-once');
      const open = indexedDB.open.bind(indexedDB);
      let refused = false;
      Object.defineProperty(window, 'indexedDB', {
        value: {
          open: (...args) => {
            if (refused) return open(...args);
            refused = true;
            throw new DOMException('blocked for the test', 'SecurityError');
          },
        },
      });
    });
    const { page, problems, lines } = await openPage(browser, `${origin}/?start&autoplay&seed=7&speed=20`, {}, context);
    await playOneDeal(page);
    await waitForCheck(async () => (await state(page)).page.files.stored > 0 && !(await state(page)).page.files.pending,
      true, 'the files written back', 10000);
    const kept = await page.evaluate(() => window.phomFiles());
    // Another deal of another seed, played on a page whose load was refused: its own files stay in
    // memory, even though the browser would take a write-back again.
    await page.evaluate(() => localStorage.setItem('refuse-files-once', '1'));
    await page.goto(`${origin}/?start&autoplay&seed=8&speed=20`);
    await waitReady(page);
    await playOneDeal(page);
    const other = await page.evaluate(() => window.phomFiles());
    assert.notEqual(other['last-deal.jsonl'], kept['last-deal.jsonl'], 'the second deal has a record of its own');
    await page.waitForTimeout(1000);
    assert.equal((await state(page)).page.files.stored, 0, 'nothing was written back');
    assert.ok(lines.some((line) => /^files: .*could not be read/.test(line)), lines.join(' | '));
    await page.goto(`${origin}/?seed=7`);
    await waitReady(page);
    const reloaded = await page.evaluate(() => window.phomFiles());
    assert.equal(reloaded['last-deal.jsonl'], kept['last-deal.jsonl']);
    assert.equal(reloaded['leaderboard.json'], kept['leaderboard.json']);
    assert.deepEqual(problems, []);
    await context.close();
  });

  for (const [name, blocked] of [
    ['has no IndexedDB', () => Object.defineProperty(window, 'indexedDB', { value: undefined })],
    ['refuses IndexedDB', () => Object.defineProperty(window, 'indexedDB', {
      value: { open() { throw new DOMException('blocked for the test', 'SecurityError'); } },
    })],
  ]) {
    test(`a browser that ${name} plays on with the files in memory`, async () => {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
      await context.addInitScript(blocked);
      const { page, problems, lines } = await openPage(browser, `${origin}/?start&autoplay&seed=7&speed=20`, {}, context);
      await playOneDeal(page);
      const warned = lines.filter((line) => line.startsWith('files:'));
      assert.equal(warned.length, 1, `one warning about the files: ${lines.join(' | ')}`);
      assert.ok((await state(page)).page.files.failed >= 1);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
