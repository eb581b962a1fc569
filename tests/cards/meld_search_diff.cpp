/*
 * Runs the product's meld search and the literal one on the same hand and describes the first
 * disagreement as text, with an empty string for agreement. The comparison goes from the full
 * candidate list to the eaten-card check, the filter, the eating test and the two choosers, so an
 * early message points at the most basic difference. The corpus loop feeds it generated cases and
 * turns the messages into test failures that can be replayed by seed and case number.
 */
#include "meld_search_diff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "cards/card_notation.h"
#include "cards/meld_search.h"
#include "cards/oracle/hand_corpus.h"
#include "cards/oracle/meld_search_oracle.h"

namespace phom::testing {
namespace {

std::string Describe(const PhomModel& phom) {
  std::string text = "[";
  for (const CardListPtr& meld : phom.list_phom) text.append("(").append(CardCodes(*meld)) += ")";
  return text + "]";
}

std::string Describe(const std::optional<PhomModel>& phom) {
  return phom ? Describe(*phom) : "absent";
}

// Compares the cards behind the pointers, position by position, so the same melds in another order
// count as different.
bool SameMelds(const PhomModel& a, const PhomModel& b) {
  if (a.list_phom.size() != b.list_phom.size()) return false;
  for (size_t i = 0; i < a.list_phom.size(); ++i) {
    if (*a.list_phom[i] != *b.list_phom[i]) return false;
  }
  return true;
}

bool SameChoice(const std::optional<PhomModel>& a, const std::optional<PhomModel>& b) {
  // Once both sides are known to agree on presence, testing one is enough before both are
  // dereferenced.
  return a.has_value() == b.has_value() && (!a || SameMelds(*a, *b));
}

// For each meld list of the candidate list, the position of the first meld that is the same list
// object: the three-meld candidates share lists with the two-meld candidates they grew from.
std::vector<size_t> SharingPattern(const std::vector<PhomModel>& candidates) {
  std::map<const CardList*, size_t> first_seen;
  std::vector<size_t> pattern;
  for (const PhomModel& phom : candidates) {
    for (const CardListPtr& meld : phom.list_phom) {
      // An emplace on a known list keeps its first position, so lists A, B, A give 0, 1, 0.
      // Positions, unlike addresses, can be compared between two searches.
      pattern.push_back(first_seen.emplace(meld.get(), pattern.size()).first->second);
    }
  }
  return pattern;
}

std::string DiffCandidates(const CandidateList& fast, const CandidateList& literal) {
  // Limiting the loop to the shorter list keeps the indexing valid and lets a differing candidate
  // be named before a mere difference in count.
  const size_t common = std::min(fast.size(), literal.size());
  for (size_t i = 0; i < common; ++i) {
    if (!SameMelds(fast[i], literal[i])) {
      return "candidate " + std::to_string(i) + ": fast " + Describe(fast[i]) + ", literal " +
             Describe(literal[i]);
    }
  }
  if (fast.size() != literal.size()) {
    return "candidate count: fast " + std::to_string(fast.size()) + ", literal " +
           std::to_string(literal.size());
  }
  if (SharingPattern(fast) != SharingPattern(literal)) return "shared meld lists differ";
  return "";
}

}  // namespace

std::string DiffAgainstLiteral(const CardList& hand, const CardList& eaten) {
  const CardList hand_before = hand;
  const CardList eaten_before = eaten;

  const CandidateList fast_all = TimTatCaListPhom(hand);
  // One literal search per hand: the literal choosers and eating test are that search followed by
  // the filter, and searching four times would quadruple the corpus's running time.
  const CandidateList literal_all = oracle::TimTatCaListPhom(hand);
  if (std::string diff = DiffCandidates(fast_all, literal_all); !diff.empty()) return diff;

  for (size_t i = 0; i < literal_all.size(); ++i) {
    if (CheckPhomHopLeTuListEat(literal_all[i], eaten) !=
        oracle::CheckPhomHopLeTuListEat(literal_all[i], eaten)) {
      return "eaten-card check of candidate " + std::to_string(i);
    }
  }
  // Both filters start from the literal list, so a difference here comes from the filtering and
  // not from the search.
  CandidateList fast_filtered = literal_all;
  LocPhomHopLeTuListEat(fast_filtered, eaten);
  CandidateList literal_filtered = literal_all;
  oracle::LocPhomHopLeTuListEat(literal_filtered, eaten);
  if (std::string diff = DiffCandidates(fast_filtered, literal_filtered); !diff.empty()) {
    return "filtered list: " + diff;
  }

  const bool fast_exists = ExistsPhomHopLeTuListEat(hand, eaten);
  if (fast_exists != oracle::ExistsHopLeTrong(literal_all, eaten)) {
    return std::string("eating test: fast ") + (fast_exists ? "true" : "false");
  }
  // The product's chooser searches the hand itself, while the literal one picks from the list
  // already found. Meld order counts too, so choosing another candidate of equal points shows up
  // as a difference.
  const std::optional<PhomModel> fast_best = TimPhomToiUu(hand, eaten);
  const std::optional<PhomModel> literal_best = oracle::ChonPhomToiUu(literal_all, eaten);
  if (!SameChoice(fast_best, literal_best)) {
    return "TimPhomToiUu: fast " + Describe(fast_best) + ", literal " + Describe(literal_best);
  }
  const std::optional<PhomModel> fast_most = TimPhomNhieuLa(hand, eaten);
  const std::optional<PhomModel> literal_most = oracle::ChonPhomNhieuLa(literal_all, eaten);
  if (!SameChoice(fast_most, literal_most)) {
    return "TimPhomNhieuLa: fast " + Describe(fast_most) + ", literal " + Describe(literal_most);
  }
  if (hand != hand_before || eaten != eaten_before) return "an input list changed";
  return "";
}

std::uint64_t CorpusSeed() {
  const char* text = std::getenv("PHOM_TEST_SEED");
  // Base 0 lets the seed be written in decimal, in hex with 0x, or in octal with a leading 0: 0x10
  // is 16 and 010 is 8.
  return text != nullptr ? std::strtoull(text, nullptr, 0) : 20240611;
}

void ExpectCorpusAgrees(std::uint64_t seed, std::uint64_t first, std::uint64_t count) {
  const BoardModel board;
  int failures = 0;
  for (std::uint64_t index = first; index < first + count; ++index) {
    // The case is requested by seed and index, with no generator carried through the loop, so
    // shards can start at different offsets.
    const HandCase input = MixedCase(board, seed, index);
    const std::string diff = DiffAgainstLiteral(input.hand, input.eaten);
    if (diff.empty()) continue;
    // The counter goes up for each differing case, but only the first five are printed.
    // ADD_FAILURE does not stop the loop, so the final check still sees the full count.
    if (++failures <= 5) {
      ADD_FAILURE() << "PHOM_TEST_SEED=" << seed << " case " << index << ": hand \""
                    << CardCodes(input.hand) << "\" eaten \"" << CardCodes(input.eaten)
                    << "\": " << diff;
    }
  }
  // The printed range is inclusive: first 10000 with count 10000 reads 10000..19999.
  EXPECT_EQ(failures, 0) << "PHOM_TEST_SEED=" << seed << ", cases " << first << ".."
                         << first + count - 1;
}

}  // namespace phom::testing
