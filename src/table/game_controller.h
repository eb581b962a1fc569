// GameController: the table controller. It sets a deal up, binds the model's seats and cards to
// their views, deals, carries each seat through its turn (draw or eat, the win check, discard,
// and after the fourth discard lay down and send) until a seat wins or the deck runs out, settles
// the deal, and turns the human's taps and presses into the same steps.
//
// Conventions:
//   - Every model change runs on the main thread. Work that takes time (may this seat eat, does
//     this hand win, which card does a computer seat discard) runs on a worker thread over a
//     snapshot of the table taken on the main thread, and the change it decides is posted back
//     through the main-thread queue, bound to the deal it was computed for.
//   - A step posted for one deal never acts on the next: every post of the controller, its views
//     and its sounds is bound to the deal in progress when it was made, and ResetGame retires
//     that deal, stops the timed routines and calls off the delayed calls. Posts of the balance
//     (ChangeScore's store write) are not bound: a balance change must reach the store.
//   - The turn state machine is the one of the turn state table: BOCHOACAN, the win check, DANH,
//     then after a fourth discard HA and, when sending applies, GUI, then the next seat. The one-
//     second pauses are timed routines on this component, counted in game time and scaled by the
//     table's pace (match/pace.h), as the card moves are.
//   - The human's presses are accepted only at the step of its turn that awaits them (one press
//     per step), only while the deal is playing, and only when the rules allow the move; any
//     other press changes nothing and is answered with its reason (human_refusals.h,
//     move_refusals.h), which the table's view shows.
//   - Implementation choices: a lay-down whose end arrives while the game is paused carries on
//     once it is resumed; a resumed deal that was playing with no turn step yet (saved between
//     the start of play and the host's first discard) goes on with the host's discard step.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/board_model.h"
#include "cards/move_refusals.h"
#include "cards/u_check.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "match/game_model.h"
#include "match/match_host.h"
#include "match/turn_flow.h"
#include "presentation/card_view.h"
#include "presentation/player_view.h"
#include "presentation/table_controls.h"
#include "save/data_model.h"
#include "search/decision.h"
#include "search/opponent.h"
#include "table/hint.h"
#include "table/human_step.h"
#include "table/main_thread_queue.h"
#include "table/table_context.h"

namespace phom {

class GameController : public engine::Component, public MatchHost, public TableControls {
 public:
  // How a deal was won (ù).
  using LoaiU = phom::LoaiU;
  using EndGameListener = std::function<void(const PlayerModel& winner, LoaiU loaiU)>;

  static constexpr double kPauseSeconds = 1.0;
  static constexpr int kTextMeshOrder = 500;

  // Scene content, set right after the component is added.
  std::array<engine::GameObject*, kSeatCount> listPlayer{};
  std::array<engine::GameObject*, kSeatCount> listRank{};
  std::array<engine::GameObject*, kSeatCount> listChangeScore{};
  engine::GameObject* Deck = nullptr;
  engine::Template cardPrefab;
  engine::GameObject* imgArrowGuide = nullptr;
  // What a copy of the guide arrow is made from (the deck pile's and the discard's arrows).
  engine::Template arrowGuidePrefab;
  engine::Template fireWorkRank;
  engine::Template reportPrefab;
  engine::Template textMeshPrefab;
  // The draw order of the chip-change labels made from textMeshPrefab: over the cards, and over
  // whatever the scene puts near the seats that they rise past.
  int chipChangeOrder = kTextMeshOrder;
  // The lay-down effect (hạ phỏm) a seat view shows when melds are laid.
  engine::Template effectHaPhom;

  // Made when the scene starts.
  std::array<PlayerView*, kSeatCount> playerViews{};
  std::array<CardView*, BoardModel::kCardCount> arrCardViews{};
  std::unique_ptr<GameModel> gameModel;
  // The saved game, made right after the model; it goes first, as it posts through the model.
  std::unique_ptr<DataModel> dataModel;

  // Result badges and their effects shown this deal (quản lý: kept track of), removed at reset.
  std::vector<engine::ObjectRef> listQuanLyRank;
  // Guide arrows placed this deal, removed at reset and when the human takes a card.
  std::vector<engine::ObjectRef> listQuanLyArrow;
  CardModel* currentChooseCard = nullptr;
  CardList listChooseCard;
  // Deals started by this table (số trận).
  int sotran = 0;
  // How the deal was won (ù); NONE until a seat wins.
  LoaiU loaiU = LoaiU::NONE;
  PlayerModel* player_win = nullptr;
  bool is_Sorting = false;

  // The table's own widgets, sounds and look; given before the table starts.
  void SetContext(const TableContext& context) { context_ = context; }
  // Names this controller to the posts of the views and widgets built before it, until it goes.
  struct PostSlot {
    GameController* controller = nullptr;
    bool gone = false;
  };
  void SetPostSlot(std::shared_ptr<PostSlot> slot) {
    slot_ = std::move(slot);
    slot_->controller = this;
  }
  // The human's selection mode for this table's card views (see CardView): false picks one card
  // to discard, true several to lay down or send.
  bool canDownCards() const { return canDownCards_; }

  // Told once at the end of every deal, after the settlement has begun (tools and tests).
  void RegisterEndGame(EndGameListener cb) { cbEndGame = std::move(cb); }
  // The next fresh deal deals this deck (52 cards, the last one dealt first) instead of the
  // shuffled one: a position forced for a test, or a deal replayed. Used once.
  void SetNextDeck(CardList deck) { nextDeck_ = std::move(deck); }

  // Deals and the table.
  void NewGame(bool is_resume) override;
  void ResetGame() override;
  void ResetButton();
  void InitGame(bool is_resume);
  void OnEndDistributeCards();

  // The turn driver.
  // The deal's first turn (lượt đầu tiên): the dealt hands are checked for instant wins, then play
  // starts with the host's discard.
  void BatDauLuotDauTien();
  // Waits the pause, then the first turn (BatDauLuotDauTien).
  engine::Routine BatDauLuotDauTienAfter();
  // Stores the draw-or-eat step, waits the pause, then starts the turn (BatDauLuot).
  engine::Routine BatDauLuotAfter();
  // Starts the current seat's turn (bắt đầu lượt): whether it may eat is worked out on a worker,
  // then the human is offered the draw or eat, or a computer seat takes its card.
  void BatDauLuot();
  // May the current seat of `table` eat the previous seat's last discard.
  static bool CheckCanEat(const TableState& table);
  // After the draw or eat (bốc hoặc ăn): the win check, then the discard step.
  void OnEndBocHoacAn();
  // Waits the pause, then the computer seat discards (đánh).
  engine::Routine DanhAfter(PlayerModel& player);
  // After a discard (đánh): the lay-down step when the row holds four cards, else the turn's end.
  void OnEndDanh();
  // Whether the current seat's discard row holds four cards, so it lays down now (hạ bài).
  bool IsHaBai() const;
  // Enters the lay-down step (hạ bài); the human's best arrangement is pre-selected.
  void SetHaBai();
  // After the lay-down (hạ bài): the send step when sending applies, else the win check.
  void OnEndHaBai();
  // Enters the send step (gửi bài).
  void SetGuiBai();
  // After the send step (gửi bài): the win check, then the turn's end.
  void OnEndGuiBai();
  // Ends the turn (kết thúc lượt): the deal ends on an empty deck, else the next seat plays.
  void KetThucLuot();
  void NextTurn();
  static int ConvertTurn(int turn) { return GameModel::ConvertTurn(turn); }
  void SortList(PlayerView& playerView, int index_list);
  // Destroys the scene objects of a kept list (quản lý) and empties it.
  void ResetListQuanLy(std::vector<engine::ObjectRef>& list);

  // Win detection and the end of a deal.
  // Whether the dealt hand wins without partners (ù khan); if so, it is shown face up.
  bool KiemTraUKhan(PlayerModel& player);
  // Whether the seat wins (ù) now; if so, its winning melds are laid and the deal is over.
  bool KiemTraU(PlayerModel& player);
  // The win check after laying down or sending (sau khi hạ hoặc gửi), else the turn's end.
  void KiemTraUSauKhiHaHoacGui();
  bool CheckEndGame() const { return gameModel->listCardOnTable.empty(); }
  engine::Routine EndGameAfter();
  void DownAllCards();
  void SetEndGame(PlayerModel* player);
  // Pays out a win (ăn trắng: the winner takes from all), then shows its badge a frame later.
  // The last event of the deal's record: how it ended, the points left and the balances.
  void RecordEnd(LoaiU kind, const PlayerModel* winner);
  engine::Routine SetAnTrang(PlayerModel& player);
  void SetRank();
  // Shows the seat's badge: its win (is_an_trang), its place, or no meld laid (móm).
  void SetRankViewForPlayer(const PlayerModel& player_model, int rank, bool is_an_trang);
  void SetRankView(const PlayerView& playerView, const engine::Sprite& textureKetQua);
  void OnChangeScore(const PlayerView& playerView, int score);
  // Counts the deal, and a win of the human's, in the stored records (kết quả: results), and adds
  // it to the human's statistics; `wonBy` is how the deal was won outright, NONE at the deck's end.
  void UpdateKetQua(LoaiU wonBy);
  void SetEnableButtonReplay();
  engine::Routine ShowFullScreenAfter();

  // The human's turn.
  bool IsMainPlayerTurn() const { return gameModel->currentTurn == 0; }
  // Ends the human's draw-or-eat offer (bốc và ăn): arrows removed, deck and discard disarmed.
  void DisableBocVaAn();
  void CreateArrowAt(engine::GameObject& target);
  void CreateArrowGuide(const CardView& cardView);
  // Seat 0 draws from the deck (bốc) at its draw-or-eat step.
  void BocForMainPlayer() override;
  // Seat 0 eats the previous seat's last discard (ăn) when eating was offered.
  void AnForMainPlayer() override;
  // Seat 0 discards its selected card (đánh) when the discard rules allow it.
  void DanhForMainPlayer() override;
  // Seat 0 lays down its raised cards (hạ bài) when they are whole melds holding every eaten
  // card, or nothing when it raised none and ate none.
  void HaBaiForMainPlayer() override;
  // Seat 0 sends every card of its hand that fits a laid meld (gửi bài).
  void GuiBaiForMainPlayer() override;
  // Seat 0 ends its send step without sending (kết thúc gửi bài).
  void KetThucGuiBaiForMainPlayer() override;
  void SortListForMainPlayer() override;
  // Seat 0 moves a card of its hand to place `to` of it (a drag within the hand): the hand's order
  // is the player's, saved with the deal, until a sort or a move rearranges it. Refused when the
  // sort would be, with the sort's words and a shake of the card; a card dropped where it was, a
  // refused move, or a card no longer in the hand is laid back in its place.
  void MoveInHandForMainPlayer(const CardView& card, int to);
  // The hint (hint_turn.cpp): what the hard level would do at the human's step, worked out on a
  // worker from what the human's seat knows, then shown: the card to discard raised, the eat or
  // draw target alone keeping its arrow, the melds to lay raised, and the line of why. Refused
  // outside the human's steps; a press while the hint is worked out does nothing; an answer
  // that comes after the step has moved on, or after a reset, is dropped.
  void HintForMainPlayer() override;
  bool hintThinking() const { return hintThinking_; }
  // The hint shown last in this deal; none before the first, and after a reset.
  const std::optional<Hint>& lastHint() const { return lastHint_; }
  int CardsOnTable() const override;
  std::optional<std::array<int, 4>> Scores() const override;

  // The sprite bound to `card` for this deal.
  CardView& ViewOf(const CardModel& card) const;
  // The step of the human's turn that waits for a press, if any (human_step.h).
  using HumanStep = phom::HumanStep;
  HumanStep awaitingHuman() const { return awaiting_; }
  // At the draw-or-eat step: whether the previous seat's discard may be eaten.
  bool eatOffered() const { return canEatOffered_; }
  // What a press of that control would be answered with now (kNone: it would be taken), as the
  // player can tell from the table: whose turn and step it is, the cards chosen or raised.
  Refusal PressRefusal(TableControl control) const;
  // The presses refused in this table's life, and the words of the latest.
  int refusals() const { return refusals_; }
  const std::string& lastRefusal() const { return lastRefusal_; }

  // What the match model asks of the table.
  void Post(engine::Task action) override;
  void StartRoutine(engine::Routine routine) override;
  void PlayClip(MatchClip clip) override;
  // The deck counter (số bài: cards left) reads the deck again.
  void SetTextSoBai() override;
  // The lay-down effect (hạ phỏm) at that seat's view.
  void ShowEffectHaPhom(int seat) override;
  void ClearCurrentChooseCard() override { currentChooseCard = nullptr; }
  void Pause() override;
  void Resume() override;
  // The send-cards option (gửi bài) of the match, from the settings.
  void SetGuiBai(bool isGuiBai) override;
  // The table's pace, from the settings: the pauses that start from now on follow it.
  void SetPace(Pace pace) override {
    if (gameModel != nullptr) gameModel->pace = pace;
  }
  // The level of the settings: the next fresh deal starts at it (the one in progress keeps its
  // own).
  void SetDifficulty(Difficulty difficulty) override { nextDifficulty_ = difficulty; }
  void OnCardBackChanged() override {
    for (CardView* view : arrCardViews) {
      if (view != nullptr) view->RefreshBack();
    }
  }
  bool CanResume() override { return dataModel != nullptr && dataModel->IsResume(); }
  void ResetSavedDeal() override {
    if (dataModel != nullptr) dataModel->Reset();
  }
  SavedGame& saved() override { return *dataModel; }

  // Main thread: posts `action` (a task or a closure) bound to the deal in progress now. The
  // deal's ticket also outlives nothing of the controller: the model goes with it.
  template <class F>
  void PostForDeal(F&& action) {
    if (gameModel != nullptr) {
      queue_->PostInFrame(std::forward<F>(action), gameModel->dealOwner());
    } else {
      queue_->PostInFrame(std::forward<F>(action), life_);
    }
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BindSeat(PlayerModel& seat);
  // A row's refresh as the model fires it: the row lets go of its cards for them to be listed
  // again, each card is added in its turn, then the row is laid out. The model fires the three
  // kinds back to back, so while nothing else is posted in between they travel as one action that
  // does them in the same order (row_refresh.cpp): a deal posts a few hundred of these.
  struct RowFill {
    static constexpr std::size_t kMost = 24;
    GameController* table = nullptr;
    std::int8_t seat = 0;
    std::int8_t released = -1;  // the row let go of first, if any
    std::int8_t laidOut = -1;   // the row laid out last, if any: nothing is added after it
    std::uint8_t count = 0;
    std::array<std::uint8_t, kMost> views{};  // of arrCardViews
    std::array<std::int8_t, kMost> rows{};
    void operator()() const { table->RunFill(*this); }
  };
  void RunFill(const RowFill& fill);
  // The fill posted last for this seat, when nothing was posted since and it may still grow.
  RowFill* OpenFill(int seat);
  void ReleaseRow(int seat, int index_list);
  void AddToRow(const CardModel& card, int seat, int index_list);
  void LayOutRow(int seat, int index_list);
  // The card's events, for the match; the sprite each finds is the one of the deal in progress.
  void BindCard(CardModel& card);
  // The sprite's taps, for the match; a choice names the card the deal gave the sprite.
  void BindView(std::size_t k);
  // The sprite the deal in progress gave the card; none before the first deal.
  CardView* DealtView(const CardModel& card) const;
  // Posts `act` for that sprite, bound to the deal; nothing before the first deal.
  template <class Act>
  void PostToSprite(const CardModel& card, Act act) {
    if (CardView* sprite = DealtView(card)) PostForDeal([sprite, act] { act(*sprite); });
  }
  void OnChooseCard(CardModel& card, CardView& view, bool is_choose, bool is_down_cards);
  void ContinueResumedDeal();
  // Begins the step that `move` names for `seat`, after the move's pause where it has one.
  void Follow(TurnMove move, PlayerModel& seat);
  // Applies a win found by the check: the winning melds are laid and the deal is over.
  void ApplyU(PlayerModel& player, UOutcome outcome);
  UCheck UCheckOf(const PlayerModel& player) const;
  void OfferBocHoacAn(bool can_eat);
  // A step a worker posts back with its answer, which the worker writes into the step's own
  // copy: taken up only while the deal it was asked in lasts, and held back to the next frame
  // when it arrives in the frame that started the worker. The answer and the step are kept as
  // they are, so that most travel inside a post without an allocation.
  template <class Answer, class Step>
  struct LaterInDeal {
    GameController* table;
    std::int64_t asked;
    MainThreadQueue::Ticket deal;
    Answer answer;
    Step step;
    void operator()() {
      if (deal.expired()) return;
      if (table->FrameNow() > asked) {
        step(answer);
      } else {
        table->PostToQueue(
            [answer = std::move(answer), step = std::move(step)]() mutable { step(answer); },
            std::move(deal));
      }
    }
  };
  // Main thread: `step`, called with the answer, bound to the deal in progress and to the frames
  // after this one.
  template <class Answer, class Step>
  LaterInDeal<Answer, Step> NotThisFrame(Answer answer, Step step) {
    return {this, FrameNow(), MainThreadQueue::Ticket(gameModel->dealOwner()), std::move(answer),
            std::move(step)};
  }
  std::int64_t FrameNow() const;
  void CloseDownCardsSelection();
  // The searching levels (searching_turn.cpp): whether the deal is played at one, the search
  // asked on a worker for `seat`'s decision and `act` run on its answer, bound to the deal, and
  // a computer seat's take (once eating is allowed), discard, lay-down and send steps.
  bool Searching() const;
  void Think(const PlayerModel& seat, bool sending, search::Level level,
             std::function<void(const std::optional<search::Decision>&)> act);
  void SearchingTake(PlayerModel& seat);
  void SearchingDiscard(PlayerModel& seat);
  void SearchingLayDown(PlayerModel& seat);
  void SearchingSend(PlayerModel& seat);
  engine::Routine OnEndHaBaiAfterPause();
  // The human's turn waits for `step` (kNone: for nothing); the hint control shows meanwhile.
  void Await(HumanStep step);
  void ShowHint(const Hint& hint);
  void EndHintThinking();
  Refusal StepRefusalFor(HumanStep step) const;
  // Answers a refused press: counted, and its words shown with a shake of the cards it names or
  // of the control. False, doing nothing, for no refusal.
  bool Refuse(const Refusal& refusal, TableControl control);
  const CardModel* PreviousDiscard() const;
  std::vector<const PhomModel*> LaidMelds() const;
  PlayerModel& MainPlayer() const { return gameModel->GetMainPlayer(); }
  TableView& ui() { return context_.view != nullptr ? *context_.view : noView_; }
  void PlaySound(SoundController::Clip clip);
  void PostToQueue(MainThreadQueue::Action&& action, MainThreadQueue::Ticket&& ticket);

  TableContext context_;
  std::shared_ptr<PostSlot> slot_;
  NoTableView noView_;
  // This engine's queue, found or made when the controller wakes.
  MainThreadQueue* queue_ = nullptr;
  bool canDownCards_ = false;
  EndGameListener cbEndGame;
  std::optional<CardList> nextDeck_;
  Difficulty nextDifficulty_ = Difficulty::kMedium;
  HumanStep awaiting_ = HumanStep::kNone;
  bool hintThinking_ = false;
  std::optional<Hint> lastHint_;
  bool canEatOffered_ = false;
  int refusals_ = 0;
  std::string lastRefusal_;
  // Board index -> the sprite bound to that card for this deal.
  std::array<CardView*, BoardModel::kCardCount> viewOfCard_{};
  // Board index -> that sprite's place in arrCardViews.
  std::array<std::uint8_t, BoardModel::kCardCount> viewIndexOfCard_{};
  // Sprite k of arrCardViews -> the card the deal in progress gave it.
  std::array<CardModel*, BoardModel::kCardCount> cardOfView_{};
  // Posts made by this controller (from any thread) do nothing once it is gone. Workers read it
  // when they post: OnDestroy lets the model go first, which waits for them.
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace phom
