#include "cards/u_check.h"

#include "cards/eating_rules.h"
#include "cards/meld_search.h"
#include "cards/partner_rules.h"

namespace phom {

namespace {

// Cards in melds, laid before and found now together: a complete win (UTRON) has every card of a
// ten-card hand in melds; an ordinary one (UTHUONG) nine, with at most one card left over.
constexpr int kUTronCards = 10;
constexpr int kUThuongCards = 9;

}  // namespace

std::optional<UOutcome> KiemTraUWithoutSearch(const UCheck& check) {
  const CardList& hand = check.seat.list_hold;
  if (check.just_took && !check.first_turn) {
    // A card that makes no meld with the hand cannot have completed it, whatever the rest holds.
    CardList copy = hand;
    if (!KiemTraCoPhom(copy, check.cardVuaLay)) return UOutcome{};
  }
  if (hand.empty()) return UOutcome{LoaiU::UTHUONG, std::nullopt};
  // Laying down and sending can only win by emptying the hand.
  if (!check.just_took && !check.first_turn) return UOutcome{};
  return std::nullopt;
}

UOutcome KiemTraU(const UCheck& check) {
  if (std::optional<UOutcome> answer = KiemTraUWithoutSearch(check)) return std::move(*answer);
  const CardList& hand = check.seat.list_hold;
  std::optional<PhomModel> best = TimPhomNhieuLa(hand, check.seat.list_eat);
  if (!best) return {};
  const int in_melds = best->GetTongBai();
  const int hand_size = static_cast<int>(hand.size());
  if (in_melds == hand_size && check.laid_cards + in_melds >= kUTronCards) {
    return {LoaiU::UTRON, std::move(best)};
  }
  if (hand_size - in_melds > 1 || check.laid_cards + in_melds < kUThuongCards) return {};
  return {LoaiU::UTHUONG, std::move(best)};
}

bool KiemTraUKhan(const CardList& list_hold) {
  return static_cast<int>(ListCardKhongCoCa(list_hold).size()) >= kUKhanCards;
}

}  // namespace phom
