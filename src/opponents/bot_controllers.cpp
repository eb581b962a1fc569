/*
 * Holds the step tables of the eleven discard strategies and the selection code they share.
 * ChooseCardToOut builds a tier list from the legal cards for each pass, runs the loose-card chain
 * and then the partial-meld chain, and turns to the whole legal list when neither gives a card. A
 * subclass supplies just its two tables through RacChain and CaChain, so strategies differ in the
 * order of their steps and in the minimums. Nothing is stored between calls: a choice depends on
 * the table snapshot and the legal list passed in.
 */
#include "opponents/bot_controllers.h"

#include "opponents/discard_toolkit.h"
#include "opponents/opponent_filters.h"

namespace phom {
namespace {

using enum StepFilter;

// Each row: the loose-card chain, then the partial-meld chain. A list step's number is its minimum.
constexpr ChainStep kBot1Rac[] = {ListStep(kKhongAnDuoc, 5)};
// The one partial-meld chain that does not end in QuanLonNhatStep(1): its largest-card step asks
// for a 5 or more. A hand whose loose and partial cards are all low can therefore get past it and
// reach the fallback in ChooseCardToOut, which also looks at cards of full melds.
constexpr ChainStep kBot1Ca[] = {ListStep(kKhongAnDuoc, 5),
                                 ListStep(kTaoPhom, 5),
                                 ListStep(kTaoCa, 5),
                                 ListStep(kKhongConPhom, 4),
                                 QuanKStep(),
                                 ListStep(kCauBai, 6),
                                 QuanLonNhatStep(5),
                                 SwitchedStep(kChoDoiPhuongAn, 1)};

// Neither chain of this strategy has a kKhongAnDuoc step, so that filter plays no part in its
// choice.
constexpr ChainStep kBot2Rac[] = {QuanKStep(), ListStep(kTaoPhom, 6), QuanLonNhatStep(6),
                                  ListStep(kCauBai, 6)};
constexpr ChainStep kBot2Ca[] = {ListStep(kKhongConPhom, 5), QuanKStep(), ListStep(kTaoPhom, 5),
                                 ListStep(kCauBai, 5), QuanLonNhatStep(1)};

// Both chains open with the same kKhongAnDuoc step at 5. They part after it: the partial-meld
// chain also tries kKhongConPhom and kTaoPhom before it settles for the largest card.
constexpr ChainStep kBot3Rac[] = {ListStep(kKhongAnDuoc, 5), QuanKStep(), QuanLonNhatStep(5),
                                  ListStep(kCauBai, 5)};
constexpr ChainStep kBot3Ca[] = {
    ListStep(kKhongAnDuoc, 5), ListStep(kKhongConPhom, 5), QuanKStep(),
    ListStep(kTaoPhom, 5),     ListStep(kCauBai, 5),       QuanLonNhatStep(1)};

// The closing minimum of 3 leaves loose aces and twos alone: with only those loose, the choice
// moves on to the partial-meld chain, whose last step has a minimum of 1.
constexpr ChainStep kBot4Rac[] = {QuanKStep(), ListStep(kCauBai, 5), ListStep(kKhongConPhom, 5),
                                  ListStep(kTaoPhom, 5), QuanLonNhatStep(3)};
constexpr ChainStep kBot4Ca[] = {ListStep(kKhongAnDuoc, 4), ListStep(kTaoPhom, 5),
                                 ListStep(kKhongConPhom, 4), QuanLonNhatStep(1)};

constexpr ChainStep kBot5Rac[] = {QuanKStep(), ListStep(kKhongConPhom, 5), ListStep(kTaoPhom, 4),
                                  ListStep(kCauBai, 5)};
// The king preference gives way as soon as its list holds a pair or a partial run. On this tier,
// which includes the partial melds, the first step can thus answer only for a hand that has
// neither.
constexpr ChainStep kBot5Ca[] = {QuanKStep(), ListStep(kKhongConPhom, 5), QuanLonNhatStep(1)};

constexpr ChainStep kBot6Rac[] = {ListStep(kTaoPhom, 5), ListStep(kTaoCa, 5), ListStep(kCauBai, 4),
                                  QuanKStep()};
constexpr ChainStep kBot6Ca[] = {ListStep(kKhongAnDuoc, 5), ListStep(kKhongConPhom, 4), QuanKStep(),
                                 QuanLonNhatStep(1)};

constexpr ChainStep kBot7Rac[] = {ListStep(kKhongAnDuoc, 5)};
// Repeats the loose-card filter with a lower minimum. A loose 4 that passes kKhongAnDuoc is
// refused by the first chain, which needs a 5, but can be taken here, where 3 is enough.
constexpr ChainStep kBot7Ca[] = {ListStep(kKhongAnDuoc, 3), QuanLonNhatStep(1)};

// Has no king or largest-card step, so a loose king is discarded in this pass only if one of the
// filters lets it through.
constexpr ChainStep kBot8Rac[] = {ListStep(kCauBai, 5), ListStep(kKhongConPhom, 5),
                                  ListStep(kTaoPhom, 4), ListStep(kTaoCa, 5),
                                  SwitchedStep(kChoDoiPhuongAn, 4)};
constexpr ChainStep kBot8Ca[] = {ListStep(kTaoPhom, 5),
                                 ListStep(kTaoCa, 4),
                                 ListStep(kKhongConPhom, 4),
                                 QuanKStep(),
                                 SwitchedStep(kChoDoiPhuongAn, 5),
                                 QuanLonNhatStep(1)};

constexpr ChainStep kBot9Rac[] = {SwitchedStep(kChoDoiPhuongAn, 5), ListStep(kTaoCa, 4),
                                  ListStep(kTaoPhom, 3), ListStep(kCauBai, 5),
                                  ListStep(kKhongAnDuoc, 5)};
// Tries the filters in the same order as the loose-card chain with shifted minimums: kTaoPhom
// rises from 3 to 4 and kCauBai drops from 5 to 4. The added last step catches what the filters
// leave.
constexpr ChainStep kBot9Ca[] = {SwitchedStep(kChoDoiPhuongAn, 5),
                                 ListStep(kTaoCa, 4),
                                 ListStep(kTaoPhom, 4),
                                 ListStep(kCauBai, 4),
                                 ListStep(kKhongAnDuoc, 5),
                                 QuanLonNhatStep(1)};

constexpr ChainStep kBot10Rac[] = {ListStep(kTaoPhom, 5), ListStep(kKhongAnDuoc, 5)};
// kKhongAnDuoc drops from 5 in the loose-card chain to 1 here, so even an ace that passes the
// filter qualifies before the plain largest card is considered.
constexpr ChainStep kBot10Ca[] = {ListStep(kTaoPhom, 5), QuanKStep(), ListStep(kTaoCa, 4),
                                  ListStep(kKhongAnDuoc, 1), QuanLonNhatStep(1)};

// Never played, so its steps that feed the next seat are plain list steps, not switched ones.
constexpr ChainStep kBot11Rac[] = {ListStep(kChoDoiPhuongAn, 5)};
constexpr ChainStep kBot11Ca[] = {ListStep(kChoDoiPhuongAn, 5), QuanLonNhatStep(1)};

}  // namespace

bool ChainBotController::IsShouldEat(const CardModel* /*card*/) { return true; }

CardModel* ChainBotController::ChooseCardToOut(const TableState& table,
                                               const CardList& list_hop_le) {
  const Seat& player = table.CurrentPlayer();
  if (CardModel* card = GetCardRac(ListOut(player, 0, list_hop_le), player, table)) return card;
  // Tier 1 contains the loose cards again, so this chain may still pick a loose card that the
  // first one refused.
  if (CardModel* card = GetCardCa(ListOut(player, 1, list_hop_le), player, table)) return card;
  // Tier 3 adds the cards of full melds, so a choice made here can break one. It is needed when
  // every legal card sits in a meld: tiers 0 and 1 are then empty and the chains have nothing to
  // choose from.
  CardList all = ListOut(player, 3, list_hop_le);
  // The ace has number 1, so a minimum of 1 turns no card away.
  return GetRandomCard(all, 1);
}

CardModel* ChainBotController::GetCardRac(CardList list, const Seat& player,
                                          const TableState& table) const {
  return RunChain(RacChain(), list, player, table);
}

CardModel* ChainBotController::GetCardCa(CardList list, const Seat& player,
                                         const TableState& table) const {
  return RunChain(CaChain(), list, player, table);
}

CardModel* ChainBotController::GetRandomCard(CardList& list, int min) {
  return UuTienDanhQuanLonNhat(list, min);
}

// Bot1Controller and Bot11Controller ask KiemTraCoNenAn instead of using the base answer. It
// returns true, so the result is the same for now, but a change to that function reaches these two
// strategies alone.
bool Bot1Controller::IsShouldEat(const CardModel* /*card*/) { return KiemTraCoNenAn(); }
bool Bot11Controller::IsShouldEat(const CardModel* /*card*/) { return KiemTraCoNenAn(); }

// The tables have static storage, so a Chain that merely refers to one stays valid after the
// return; a table local to the method would not.
Chain Bot1Controller::RacChain() const { return kBot1Rac; }
Chain Bot1Controller::CaChain() const { return kBot1Ca; }
Chain Bot2Controller::RacChain() const { return kBot2Rac; }
Chain Bot2Controller::CaChain() const { return kBot2Ca; }
Chain Bot3Controller::RacChain() const { return kBot3Rac; }
Chain Bot3Controller::CaChain() const { return kBot3Ca; }
Chain Bot4Controller::RacChain() const { return kBot4Rac; }
Chain Bot4Controller::CaChain() const { return kBot4Ca; }
Chain Bot5Controller::RacChain() const { return kBot5Rac; }
Chain Bot5Controller::CaChain() const { return kBot5Ca; }
Chain Bot6Controller::RacChain() const { return kBot6Rac; }
Chain Bot6Controller::CaChain() const { return kBot6Ca; }
Chain Bot7Controller::RacChain() const { return kBot7Rac; }
Chain Bot7Controller::CaChain() const { return kBot7Ca; }
Chain Bot8Controller::RacChain() const { return kBot8Rac; }
Chain Bot8Controller::CaChain() const { return kBot8Ca; }
Chain Bot9Controller::RacChain() const { return kBot9Rac; }
Chain Bot9Controller::CaChain() const { return kBot9Ca; }
Chain Bot10Controller::RacChain() const { return kBot10Rac; }
Chain Bot10Controller::CaChain() const { return kBot10Ca; }
Chain Bot11Controller::RacChain() const { return kBot11Rac; }
Chain Bot11Controller::CaChain() const { return kBot11Ca; }

}  // namespace phom
