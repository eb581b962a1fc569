/*
 * Answers one hand by running the arrangement, discard, eating and meld searches on it and
 * gathering the results in one ordered JSON object. The hand and its eaten cards are also put in a
 * Seat, the form in which the rule functions take them. Small helpers nest the output: cards
 * become codes, melds arrays of codes, arrangements arrays of melds.
 */
#include "cli/hand_report.h"

#include <optional>

#include "cards/card_notation.h"
#include "cards/eating_rules.h"
#include "cards/hand_arrangement.h"
#include "cards/meld_search.h"

namespace phom::app {
namespace {

// A hand of this many cards without a partner wins outright when it is dealt.
constexpr size_t kUKhanCards = 8;

nlohmann::ordered_json CodesJson(const CardList& cards) {
  nlohmann::ordered_json codes = nlohmann::ordered_json::array();
  for (const CardModel* card : cards) codes.push_back(CardCode(card));
  return codes;
}

nlohmann::ordered_json MeldsJson(const PhomModel& phom) {
  nlohmann::ordered_json melds = nlohmann::ordered_json::array();
  for (const CardListPtr& meld : phom.list_phom) melds.push_back(CodesJson(*meld));
  return melds;
}

nlohmann::ordered_json ArrangementJson(const std::optional<PhomModel>& phom) {
  // Naming the JSON type for null gives both branches of the conditional the same type.
  return phom ? MeldsJson(*phom) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json AnalyzeHand(const HandRequest& request) {
  Seat seat;
  seat.list_hold = request.hand;
  seat.list_eat = request.eaten;

  const std::optional<PhomModel> best = TimPhomToiUu(request.hand, request.eaten);
  const std::optional<PhomModel> most = TimPhomNhieuLa(request.hand, request.eaten);
  CardList legal_discards;
  for (CardModel* card : request.hand) {
    if (CheckDanhQuanHopLe(seat, card)) legal_discards.push_back(card);
  }
  // Sorting works on a copy, so the seat used for the eating question keeps the order of the
  // request.
  Seat sorted = seat;
  SortPhomOfPlayer(sorted);
  const CardList no_partner = ListCardKhongCoCa(request.hand);

  nlohmann::ordered_json report;
  report["best"] = ArrangementJson(best);
  report["best_points"] = best ? best->GetTongDiem() : 0;
  report["most"] = ArrangementJson(most);
  report["most_cards"] = most ? most->GetTongBai() : 0;
  report["legal_discards"] = CodesJson(legal_discards);
  report["sorted"] = CodesJson(sorted.list_hold);
  report["no_partner"] = CodesJson(no_partner);
  // Seven cards without a partner give false and eight give true, also when the hand holds more
  // cards than that.
  report["u_khan"] = no_partner.size() >= kUKhanCards;
  // Without an offer the key is left out altogether, not written as false.
  if (request.offer != nullptr) report["can_eat"] = CanEatCard(seat, request.offer);
  if (request.candidates) {
    // Starting from an explicit array makes an empty search result print as [] and not as null.
    nlohmann::ordered_json candidates = nlohmann::ordered_json::array();
    for (const PhomModel& candidate : TimTatCaListPhom(request.hand)) {
      candidates.push_back(MeldsJson(candidate));
    }
    report["candidates"] = std::move(candidates);
  }
  return report;
}

}  // namespace phom::app
