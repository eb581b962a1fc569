// One seat of the match and its moves: draw (Boc), eat (An), discard (Danh), lay down (HaBai),
// send (GuiBai), the computer-seat wrappers AIDanh, AIHaBai and AIGuiBai, and chip changes.
//
// Conventions:
//   - Every operation here runs on the main thread and changes the model there. The only work
//     done elsewhere is AIDanh's choice, which a worker computes over a snapshot of the table and
//     hands back through MatchHost::Post; the discard itself runs on the main thread again.
//   - The seat never touches the screen. Each change fires card events (cards/card_model.h) and
//     the seat's own listener slots, asks the saved game to write the lists it touched, and goes
//     through MatchHost for sounds and effects. A slot holds one listener; registering replaces
//     it and firing an empty slot does nothing.
//   - Row codes, shared with CardModel::SetParent and the seat view: 0 the hand, 1 the discards,
//     2 the eaten cards (computer seats only: the human's eaten cards stay in its hand row),
//     3 + k the k-th laid meld.
//   - Absent cards and empty lists are guarded against: the move then does nothing.
#pragma once

#include <functional>
#include <optional>

#include "cards/phom_model.h"
#include "cards/seat.h"
#include "engine/routine.h"
#include "opponents/bot_basic_controller.h"

namespace phom {

class GameModel;

class PlayerModel : public Seat {
 public:
  static constexpr int kRowHold = 0;
  static constexpr int kRowOut = 1;
  static constexpr int kRowEat = 2;
  static constexpr int kRowPhom = 3;  // 3 + k: the k-th laid meld

  class OnEndTurn {
   public:
    virtual ~OnEndTurn() = default;
    virtual void OnEvent() = 0;
  };

  using RowListener = std::function<void(int index_list)>;
  using Listener = std::function<void()>;
  using ScoreListener = std::function<void(int delta)>;

  explicit PlayerModel(GameModel& model);
  PlayerModel(const PlayerModel&) = delete;
  PlayerModel& operator=(const PlayerModel&) = delete;

  // The strategy is not owned: the match owns the ones it hands out, a caller the ones it sets.
  void SetBotController(BotBasicController* botBasicController) {
    botController = botBasicController;
  }

  void RegisterSetUnChildToSort(RowListener cb) { cbSetUnChildToSort = std::move(cb); }
  void RegisterSortList(RowListener cb) { onSortList = std::move(cb); }
  void RegisterEndTurn(OnEndTurn* cb) { cbEndTurn = cb; }
  void RemoveRegisterEndTurn() { cbEndTurn = nullptr; }
  // Listens for the end of the seat's draw or eat (bốc hoặc ăn).
  void RegisterEndBocHoacAn(Listener cb) { cbEndBocHoacAn = std::move(cb); }
  // Listens for the end of the seat's discard (đánh).
  void RegisterEndDanh(Listener cb) { cbEndDanh = std::move(cb); }
  // Listens for the end of the seat's lay-down (hạ bài).
  void RegisterEndHaBai(Listener cb) { cbEndHaBai = std::move(cb); }
  // Listens for the end of the seat's send step (gửi bài).
  void RegisterEndGuiBai(Listener cb) { cbEndGuiBai = std::move(cb); }
  void RegisterChangeScore(ScoreListener cb) { cbChangeScore = std::move(cb); }

  void SetUnChildToSort(int index_list) const { Fire(cbSetUnChildToSort, index_list); }
  void SortList(int index_list) const { Fire(onSortList, index_list); }
  void SetEndTurn() const {
    if (cbEndTurn != nullptr) cbEndTurn->OnEvent();
  }
  // Tells the listener that the draw or eat (bốc hoặc ăn) has ended.
  void SetEndBocHoacAn() const { Fire(cbEndBocHoacAn); }
  // Tells the listener that the discard (đánh) has ended.
  void SetEndDanh() const { Fire(cbEndDanh); }
  // Tells the listener that the lay-down (hạ bài) has ended.
  void SetEndHaBai() const { Fire(cbEndHaBai); }
  // Tells the listener that the send step (gửi bài) has ended.
  void SetEndGuiBai() const { Fire(cbEndGuiBai); }

  // A dealt card joins the hand; no save and no listener beyond the hand row's events.
  void AddNewCard(CardModel* cardModel);
  // Draws the top card of the deck.
  void Boc();
  // Eats the previous seat's last discard: pays for it, takes over a discard from the
  // first-to-lay-down seat when that is another seat, and moves the first-to-lay-down seat on.
  void An();
  // Discards without testing legality (the human's controls and AIDanh have done that).
  void Danh(CardModel* cardModel);
  // Chooses on a worker thread and discards on the main thread; returns at once.
  void AIDanh();
  // Decides the arrangement now and lays it one second later, at the table's pace (HaAfter on the
  // table's routines).
  void AIHaBai();
  // Waits one second at the table's pace, then lays down (hạ) the arrangement decided before.
  engine::Routine HaAfter(std::optional<PhomModel> phom_toi_uu);
  // Lays the melds of `arrangement` (the very lists, not copies); with none, lays nothing but
  // still ends the lay-down step.
  void HaBai(const std::optional<PhomModel>& arrangement);
  // Sends the card onto the first laid meld, in seat order then meld order, that it extends to a
  // four-card group or a longer run. Answers whether it was sent.
  bool GuiBai(CardModel* cardModel);
  // Sends every card of this seat's hand that fits a laid meld.
  void AIGuiBai();
  // Adds `amount` (may be negative) to the balance at once, held within the balance range
  // (player_records.h), and answers the change made, which the change listener hears; the stored
  // balance follows through a posted write.
  int ChangeScore(int amount);
  // Empties the seat for a new deal; the balance, the strategy and the listeners stay.
  void Clear();

  // Row refreshes: the row is emptied, its cards re-parented, laid out again and saved.
  // The hand row.
  void SetViewListHold();
  // The discard row.
  void SetViewListOut();
  // The eaten-card row.
  void SetViewListEat();
  // The laid melds' rows (phỏm).
  void SetViewListPhom();
  // Turns the hand face up, card by card.
  void SetFlipListHold();

  // index, list_hold, list_eat and list_out come from Seat.
  int score = 0;
  GameModel& gameModel;
  int so_quan_an_duoc = 0;  // cards eaten this deal; never decreases within a deal
  BotBasicController* botController = nullptr;
  PhomModel phom;                   // the laid melds
  CardModel* cardVuaLay = nullptr;  // the card drawn or eaten last
  // True only while the human's hand is in the sort command's order; every move clears it.
  bool is_sorted_list_hold = false;
  // Cards handed out through AddNewCard since the process started.
  static inline int count = 0;

 private:
  template <typename Slot, typename... Args>
  static void Fire(const Slot& slot, Args... args) {
    if (slot) slot(args...);
  }
  bool IsHuman() const { return index == 0; }
  // The posted last step of AIDanh: the two fallbacks drawn at random, then the discard.
  void DanhChosen(CardModel* card, const CardList& list_hop_le);

  RowListener cbSetUnChildToSort;
  RowListener onSortList;
  OnEndTurn* cbEndTurn = nullptr;
  Listener cbEndBocHoacAn;
  Listener cbEndDanh;
  Listener cbEndHaBai;
  Listener cbEndGuiBai;
  ScoreListener cbChangeScore;
};

}  // namespace phom
