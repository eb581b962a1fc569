#include "table/table_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cards/card_notation.h"

namespace phom {

namespace {

constexpr std::size_t kHostCards = 10;
constexpr std::size_t kDeckAfterDealing = 15;

// A card's bit, looked up rather than shifted into place, and four cards a step: the lists are
// walked after every frame, and this takes about half the instructions.
constexpr auto kCardBits = [] {
  std::array<std::uint64_t, BoardModel::kCardCount> bits{};
  for (std::size_t k = 0; k < bits.size(); ++k) bits[k] = std::uint64_t{1} << k;
  return bits;
}();

std::uint64_t CardBits(const CardList& list) {
  std::uint64_t bits = 0;
#pragma GCC unroll 4
  for (const CardModel* card : list) bits |= kCardBits[static_cast<std::size_t>(card->boardIndex)];
  return bits;
}

}  // namespace

int ChipTotal(const GameModel& model) {
  int total = 0;
  for (const auto& seat : model.listPlayer) total += seat->score;
  return total;
}

TableChecks::TableChecks(const GameController& table)
    : table_(table), refusals_(table.refusals()) {}

void TableChecks::Problem(std::string what) {
  problems_.push_back("deal " + std::to_string(deal_) + ": " + std::move(what));
}

void TableChecks::StartDeal() {
  ++deal_;
  ends_ = 0;
  opened_ = false;
  paidBefore_ = 0;
  chips_ = ChipTotal(*table_.gameModel);
  for (const auto& seat : table_.gameModel->listPlayer) {
    startScores_[static_cast<std::size_t>(seat->index)] = seat->score;
  }
}

void TableChecks::ResumeDeal() {
  StartDeal();
  // What the record held before the resume was paid before the balances counted from.
  paidBefore_ = table_.gameModel->record.size();
  // Every discard stays in its row or moves to the eater's eaten cards: the host's first one
  // alone may have left no discard row behind.
  for (const auto& seat : table_.gameModel->listPlayer) {
    opened_ = opened_ || !seat->list_out.empty() || !seat->list_eat.empty();
  }
}

void TableChecks::OnEndGame() {
  if (++ends_ > 1) Problem("the deal ended a second time");
}

void TableChecks::EndDeal() {
  if (ends_ == 0) Problem("the deal did not end");
  CheckLedger();
}

void TableChecks::CheckLedger() {
  std::array<int, kSeatCount> said{};
  const DealRecord& record = table_.gameModel->record;
  // Only a resumed deal leaves events out, and only then is the rest copied.
  const std::vector<Payment> payments =
      paidBefore_ == 0
          ? LedgerOf(record)
          : LedgerOf(DealRecord(
                record.begin() + static_cast<std::ptrdiff_t>(std::min(paidBefore_, record.size())),
                record.end()));
  for (const Payment& payment : payments) {
    said[static_cast<std::size_t>(payment.from)] -= payment.amount;
    said[static_cast<std::size_t>(payment.to)] += payment.amount;
  }
  for (const auto& seat : table_.gameModel->listPlayer) {
    const auto i = static_cast<std::size_t>(seat->index);
    const int moved = seat->score - startScores_[i];
    if (moved != said[i]) {
      Problem("seat " + std::to_string(seat->index) + "'s chips moved by " + std::to_string(moved) +
              " but its ledger lines say " + std::to_string(said[i]));
    }
  }
}

void TableChecks::AfterFrame() {
  const GameModel& model = *table_.gameModel;
  CheckCards();
  if (table_.refusals() != refusals_) {
    Problem("a press of the human's controls was refused: " + table_.lastRefusal());
    refusals_ = table_.refusals();
  }
  if (ChipTotal(model) != chips_) {
    Problem("the chips add up to " + std::to_string(ChipTotal(model)) + " instead of " +
            std::to_string(chips_));
    chips_ = ChipTotal(model);
  }
  if (model.currentTurn < 0 || model.currentTurn >= kSeatCount || model.index_player_ha_dau < 0 ||
      model.index_player_ha_dau >= kSeatCount) {
    Problem("the current or the first-to-lay-down seat is no seat");
  }
  CheckOpening();
}

void TableChecks::CheckCards() {
  const GameModel& model = *table_.gameModel;
  // A bit per card, and how many places are listed: it runs after every frame, and only a card
  // out of place needs the counts that say where. Every card seen in as many places as there are
  // cards means each is in exactly one.
  std::uint64_t seen = 0;
  std::size_t listed = 0;
  auto mark = [&](const CardList& list) {
    listed += list.size();
    seen |= CardBits(list);
  };
  mark(model.listCardOnTable);
  for (const auto& seat : model.listPlayer) {
    // A seat takes one card after each discard and the host opens by discarding, so a hand
    // never holds more than ten: more means a seat took twice in one turn.
    if (seat->list_hold.size() > kHostCards) {
      Problem("seat " + std::to_string(seat->index) + " holds " +
              std::to_string(seat->list_hold.size()) + " cards");
    }
    mark(seat->list_hold);
    mark(seat->list_out);
    for (const CardListPtr& meld : seat->phom.list_phom) mark(*meld);
    for (const CardModel* card : seat->list_eat) {
      if (!Contains(seat->list_hold, card)) {
        Problem("seat " + std::to_string(seat->index) + " ate " + CardCode(card) +
                " and no longer holds it");
      }
    }
  }
  constexpr std::uint64_t kEveryCard = (std::uint64_t{1} << BoardModel::kCardCount) - 1;
  if (listed == static_cast<std::size_t>(BoardModel::kCardCount) && seen == kEveryCard) return;
  std::array<int, BoardModel::kCardCount> places{};
  auto count = [&](const CardList& list) {
    for (const CardModel* card : list) {
      ++places[static_cast<std::size_t>(card->boardIndex)];
    }
  };
  count(model.listCardOnTable);
  for (const auto& seat : model.listPlayer) {
    count(seat->list_hold);
    count(seat->list_out);
    for (const CardListPtr& meld : seat->phom.list_phom) count(*meld);
  }
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (places[k] != 1) {
      Problem(CardCode(model.boardModel.listCard[k]) + " is in " + std::to_string(places[k]) +
              " places");
    }
  }
}

void TableChecks::CheckOpening() {
  const GameModel& model = *table_.gameModel;
  if (opened_) return;
  for (const auto& seat : model.listPlayer) {
    if (seat->list_out.empty()) continue;
    opened_ = true;
    const PlayerModel& host = *model.listPlayer[model.host];
    if (seat->index != model.host || seat->list_out.size() != 1 ||
        host.list_hold.size() + 1 != kHostCards ||
        model.listCardOnTable.size() != kDeckAfterDealing) {
      Problem("the host (seat " + std::to_string(model.host) +
              ") did not open the deal with ten cards");
    }
    return;
  }
}

}  // namespace phom
