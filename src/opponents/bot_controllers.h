// The eleven discard strategies. Each declares two chains (strategy_chain.h): one run over the
// loose cards, one over the loose cards and the partial melds; everything else is shared.
//
// ChooseCardToOut: the loose-card chain, then the partial-meld chain, then the largest card of the
// whole legal list (none only when that list is empty). The chains work on fresh tier lists, so
// the reordering done by their steps never reaches the caller's lists. Bot11Controller is never
// handed to a seat.
#pragma once

#include "opponents/bot_basic_controller.h"
#include "opponents/strategy_chain.h"

namespace phom {

class ChainBotController : public BotBasicController {
 public:
  bool IsShouldEat(const CardModel* card) override;
  CardModel* ChooseCardToOut(const TableState& table, const CardList& list_hop_le) override;
  void ChooseCardsToDown() override {}
  void ChooseCardsToGive() override {}

  // The loose-card chain over `list`; `player` is the seat whose turn it is.
  CardModel* GetCardRac(CardList list, const Seat& player, const TableState& table) const;
  // The partial-meld chain over `list`.
  CardModel* GetCardCa(CardList list, const Seat& player, const TableState& table) const;
  // The largest card of `list` when its number reaches `min`, else none; nothing random about it.
  // Sorts `list` ascending.
  static CardModel* GetRandomCard(CardList& list, int min);

 protected:
  virtual Chain RacChain() const = 0;
  virtual Chain CaChain() const = 0;
};

class Bot1Controller final : public ChainBotController {
 public:
  bool IsShouldEat(const CardModel* card) override;

 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot2Controller final : public ChainBotController {
 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot3Controller final : public ChainBotController {
 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot4Controller final : public ChainBotController {
 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot5Controller final : public ChainBotController {
 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot6Controller final : public ChainBotController {
 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot7Controller final : public ChainBotController {
 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot8Controller final : public ChainBotController {
 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot9Controller final : public ChainBotController {
 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot10Controller final : public ChainBotController {
 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

class Bot11Controller final : public ChainBotController {
 public:
  bool IsShouldEat(const CardModel* card) override;

 protected:
  Chain RacChain() const override;
  Chain CaChain() const override;
};

}  // namespace phom
