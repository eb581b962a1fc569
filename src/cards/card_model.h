// One playing card and its change events.
//
// A CardModel is the card's identity: the 52 objects live in the BoardModel and every list in the
// game holds pointers to them, so "the same card" always means "the same object". number is 1 (ace)
// to 13 (king); the suit values 0..3 are fixed because they take part in the card order and in the
// board index.
//
// Each event has one listener slot. Registering replaces the previous listener, firing an empty
// slot does nothing, and a listener runs on whatever thread fired it: listeners that touch the
// screen must hand their work to the main thread themselves.
#pragma once

#include <functional>
#include <string>

namespace phom {

class CardModel {
 public:
  // The suits: spades (bích), clubs (chuồn), diamonds (rô), hearts (cơ).
  enum class CardType : int { BICH = 0, CHUON = 1, RO = 2, CO = 3 };
  static constexpr int kSuitCount = 4;

  CardModel(int card_number, CardType suit)
      : number(card_number),
        type(suit),
        boardIndex((card_number - 1) * kSuitCount + static_cast<int>(suit)) {}
  CardModel(const CardModel&) = delete;
  CardModel& operator=(const CardModel&) = delete;

  // The number with the ace counted as 14.
  int GetNumberType2() const { return number == 1 ? 14 : number; }
  int Suit() const { return static_cast<int>(type); }

  // Card order: number (ace low), then suit. -1, 0 or 1.
  static int CompareCards(const CardModel* card_model_1, const CardModel* card_model_2);
  // As CompareCards with the ace highest.
  static int CompareCardsType2(const CardModel* card_model_1, const CardModel* card_model_2);
  // Numbers only, ace highest.
  static int CompareNumber(const CardModel* card_model_1, const CardModel* card_model_2);
  static bool IsSameType(const CardModel* card_model_1, const CardModel* card_model_2);
  static bool IsSameNumber(const CardModel* card_model_1, const CardModel* card_model_2);
  // Suit label for display; empty for a value outside 0..3.
  static std::string GetNameTypeCard(int suit);

  // Card events: SetX fires, RegisterX replaces the listener.
  void SetParent(int index_player, int index_list) const {
    Fire(cbSetParent, index_player, index_list);
  }
  void SetVisible(bool is_visible) const { Fire(cbOnSetVisible, is_visible); }
  void SetFlip(int index) const { Fire(cbSetFlip, index); }
  void SetCanClick(bool can_click) const { Fire(cbSetCanClick, can_click); }
  void SetShadow(int level) const { Fire(cbSetShadow, level); }
  void SetFirstDistribute() const { Fire(cbSetFirstDistribute); }
  void SetChooseCard(bool is_choose) const { Fire(cbChooseCard, is_choose); }
  void SetMoveDown() const { Fire(cbMoveDown); }
  void SetName() const { Fire(cbSetName); }
  // The human may take this card (bốc hoặc ăn: draw or eat): 0 arms the deck pile under it, 1 arms
  // it as the discard to eat, any other value disarms it.
  void SetCanBocHoacAn(int role) const { Fire(cbCanBocHoacAn, role); }

  void RegisterOnSetParent(std::function<void(int, int)> cb) { cbSetParent = std::move(cb); }
  void RemoveRegisterOnSetParent() { cbSetParent = nullptr; }
  void RegisterSetVisible(std::function<void(bool)> cb) { cbOnSetVisible = std::move(cb); }
  void RemoveRegisterSetVisible() { cbOnSetVisible = nullptr; }
  void RegisterSetFlip(std::function<void(int)> cb) { cbSetFlip = std::move(cb); }
  void RegisterSetCanClick(std::function<void(bool)> cb) { cbSetCanClick = std::move(cb); }
  void RegisterSetShadow(std::function<void(int)> cb) { cbSetShadow = std::move(cb); }
  void RegisterSetFirstDistribute(std::function<void()> cb) {
    cbSetFirstDistribute = std::move(cb);
  }
  void RegisterChooseCard(std::function<void(bool)> cb) { cbChooseCard = std::move(cb); }
  void RegisterMoveDown(std::function<void()> cb) { cbMoveDown = std::move(cb); }
  void RegisterSetName(std::function<void()> cb) { cbSetName = std::move(cb); }
  // Listens for the human's draw-or-eat role of this card (bốc hoặc ăn), as SetCanBocHoacAn.
  void RegisterCanBocHoacAn(std::function<void(int)> cb) { cbCanBocHoacAn = std::move(cb); }

  const int number;
  const CardType type;
  // The card's place in the board order, BoardModel::BoardIndex(number, suit): kept, since the
  // checks of a table in play look it up for every card after every frame.
  const int boardIndex;

 private:
  template <typename Slot, typename... Args>
  static void Fire(const Slot& slot, Args... args) {
    if (slot) slot(args...);
  }

  std::function<void(int, int)> cbSetParent;
  std::function<void(bool)> cbOnSetVisible;
  std::function<void(int)> cbSetFlip;
  std::function<void(bool)> cbSetCanClick;
  std::function<void(int)> cbSetShadow;
  std::function<void()> cbSetFirstDistribute;
  std::function<void(bool)> cbChooseCard;
  std::function<void()> cbMoveDown;
  std::function<void()> cbSetName;
  std::function<void(int)> cbCanBocHoacAn;
};

}  // namespace phom
