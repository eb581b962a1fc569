// The match: the board, the deck on the table, the four seats, whose turn it is, the step of the
// turn and the state of the deal. It creates the seats and hands each its strategy, shuffles and
// deals, answers who is current, previous and next, and carries the rule, search and choice
// operations of the cards and opponents libraries for the table's code.
//
// Conventions:
//   - Main thread only, like the seats (player_model.h). A worker thread reads a Snapshot taken on
//     the main thread, never the live lists, and hands its result back through MatchHost::Post.
//   - Turns pass 0, 1, 2, 3, 0; "previous" and "next" follow that order. Seat 0 is the human.
//   - The deck's last element is its top: the next card to be dealt or drawn.
//   - Every random draw (shuffle, strategy picks, random discards) comes from the one engine
//     Random, on the main thread, so a run replays from its seed.
//   - A result that arrives after the deal it was computed for has ended must not act on the next
//     one: BindToDeal wraps such a step, and Clear, which starts each deal, retires the old ones.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cards/board_model.h"
#include "cards/card_list.h"
#include "cards/deal_record.h"
#include "cards/eating_rules.h"
#include "cards/hand_arrangement.h"
#include "cards/meld_rules.h"
#include "cards/meld_search.h"
#include "cards/payments.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/workers.h"
#include "match/difficulty.h"
#include "match/match_host.h"
#include "match/pace.h"
#include "match/player_model.h"
#include "opponents/bot_list.h"

namespace phom {

// The platform services the match uses besides its host. All of them outlive the model.
struct MatchPlatform {
  engine::Random& random;
  engine::Preferences& prefs;
  engine::Workers& workers;
  // Where a damaged stored record is named; none: it is read without a line.
  engine::Log* log = nullptr;
};

class GameModel {
 public:
  enum class GameState : int { START = 0, PLAYING = 1, PAUSED = 2, OVER = 3 };
  // The step of a turn: draw or eat (bốc hoặc ăn), discard (đánh), lay down (hạ), send (gửi).
  enum class TurnState : int { NONE = 0, BOCHOACAN = 1, DANH = 2, HA = 3, GUI = 4 };

  static constexpr int kScoreBet = 2;
  // The human counts as strong once it has won more than this share of the deals played; exactly
  // a quarter is not strong.
  static constexpr double kStrongRatio = 0.25;
  // A strong human's seat 3 draws its strategy from this many entries at the head of the list.
  static constexpr int kStrongChoices = 3;

  // Builds the match: the board, the four seats with their strategies and stored balances, the
  // shuffled deck, and the host read from the stored "FirstTurn".
  GameModel(MatchHost& matchHost, MatchPlatform platform);
  // Waits for the choices still running on workers: they read this board's cards and strategies.
  ~GameModel();
  GameModel(const GameModel&) = delete;
  GameModel& operator=(const GameModel&) = delete;

  // The model created last; cleared when that model is destroyed.
  static GameModel* Instance;

  // Prepares a new deal: seats emptied, deck refilled and shuffled, the stored "FirstTurn" seat
  // hosts and plays first. Steps bound to the previous deal are dropped from now on.
  void Clear();
  // Deals one card at a time from the top, the host first, pausing 0.01 s and a frame per card:
  // ten cards to the host, nine to the others, fifteen left. Fires the end-of-dealing listener
  // one second after the last card. Both pauses are at the table's pace.
  engine::Routine DistributeCardsTest();
  // Records the dealt hands, the deck left and the balances as the deal's first event.
  void RecordDeal();
  // Removes and returns the top card of the deck, nullptr when it is empty.
  CardModel* GetRandomCardFromBoard();
  // Fisher-Yates from the top down on the engine's Random.
  void ShuffleList();

  // 4 or more: the remainder modulo 4; negative: plus 4.
  static int ConvertTurn(int turn) {
    return turn >= kSeatCount ? turn % kSeatCount : turn < 0 ? turn + kSeatCount : turn;
  }

  PlayerModel& GetCurrentPlayer() const { return *listPlayer[currentTurn]; }
  // The first-to-lay-down seat (the seat at index_player_ha_dau).
  PlayerModel& GetPlayerHaHienTai() const { return *listPlayer[index_player_ha_dau]; }
  PlayerModel& GetPreviousPlayer() const { return *listPlayer[(currentTurn + 3) % kSeatCount]; }
  PlayerModel& GetPreviousPlayer(const Seat& player) const {
    return *listPlayer[(player.index + 3) % kSeatCount];
  }
  PlayerModel& GetNextPlayer() const { return *listPlayer[(currentTurn + 1) % kSeatCount]; }
  PlayerModel& GetNextPlayer(const Seat& player) const {
    return *listPlayer[(player.index + 1) % kSeatCount];
  }
  PlayerModel& GetMainPlayer() const { return *listPlayer[0]; }

  void RegisterEndDistributeCards(std::function<void()> cb) {
    cbEndDistributeCards = std::move(cb);
  }
  void SetEndDistributeCards() const {
    if (cbEndDistributeCards) cbEndDistributeCards();
  }

  // Copies of the four seats' lists, the current seat and the first-to-lay-down seat: what a
  // worker thread may read while the main thread goes on changing the model.
  TableState Snapshot() const;
  // `action` wrapped so that it runs only while the deal that is in progress now is: once Clear
  // has started another deal, or the model is gone, the wrapper does nothing. Create it on the
  // main thread; it may travel through other threads and must run on the main thread.
  std::function<void()> BindToDeal(std::function<void()> action) const;
  // What BindToDeal's tickets point at: a weak ticket made from it expires once the deal in
  // progress now has ended. Main thread.
  const std::shared_ptr<const int>& dealOwner() const { return deal_; }

  // The four seats, best first.
  std::array<PlayerModel*, kSeatCount> ListScore() const;

  MatchHost& matchHost() const { return matchHost_; }
  engine::Random& random() const { return platform_.random; }
  engine::Preferences& prefs() const { return platform_.prefs; }
  engine::Workers& workers() const { return platform_.workers; }

  BoardModel boardModel;
  std::vector<std::unique_ptr<PlayerModel>> listPlayer;  // listPlayer[i]->index == i
  CardList listCardOnTable;                              // the deck; back() is the top
  int currentTurn = 0;
  TurnState turnState = TurnState::NONE;
  GameState gameState = GameState::START;
  int scoreBet = kScoreBet;
  int index_player_ha_dau = 0;  // the first-to-lay-down seat
  int host = 0;                 // deals first and receives ten cards
  std::function<void()> cbEndDistributeCards;
  int sumScoreWin = 0;  // collected from the losers at the end of the deal for the winner
  // What happened in the deal in progress, in order: the deal, every move and every chip
  // movement with the amount that actually moved (a balance held at a limit moves less than the
  // rule asks), and its end. Emptied by Clear.
  DealRecord record;
  // The chip movements of the deal in progress.
  std::vector<Payment> ledger() const { return LedgerOf(record); }
  // Appends to the record of the deal in progress.
  void Record(DealEvent event);
  // The payer pays what the rule asks, or what it can when its balance is held at its lower
  // limit; the payment is recorded with the amount paid, which the caller credits to the payee.
  int Charge(const Payment& payment);
  // The send-cards option (gửi bài): a seat that laid a meld and still holds cards may send
  // cards onto the melds on the table. A rule of the match, set from the player's settings.
  bool isGuiBai = true;
  // The table's pace (pace.h), set from the player's settings: every pause of the deal and of the
  // computer seats lasts Paced(its designed seconds).
  Pace pace = Pace::kMedium;
  double Paced(double seconds) const { return seconds * PaceFactor(pace); }
  // The level of the deal in progress (difficulty.h): set when a deal starts, from the settings
  // for a fresh deal and from the saved deal for a resumed one, and kept to the deal's end.
  Difficulty difficulty = Difficulty::kMedium;

  // The pause control. Pausing keeps the state it replaces, and resuming brings it back, unless
  // the deal ended while paused (a check that answered meanwhile), which stays over.
  void Pause() {
    if (gameState != GameState::PAUSED) pausedFrom_ = gameState;
    gameState = GameState::PAUSED;
  }
  void Resume() {
    if (gameState == GameState::PAUSED) gameState = pausedFrom_.value_or(GameState::PLAYING);
    pausedFrom_.reset();
  }
  // No search scratch lives here: the meld search keeps its own on the caller's stack, so that
  // searches may run on several threads at once.

 private:
  // The stored seat number under `key`, or seat 0 when it is missing or out of range.
  int ReadSeat(const char* key) const;

  std::optional<GameState> pausedFrom_;
  MatchHost& matchHost_;
  MatchPlatform platform_;
  BotList bots_;
  // Replaced by every Clear: the tickets of the old deal expire.
  std::shared_ptr<const int> deal_ = std::make_shared<const int>(0);
};

}  // namespace phom
