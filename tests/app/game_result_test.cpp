// What the table tells the player, read back from the window: the turn line and the name plates
// at every step of a deal, the play-by-play box and the whole deal's log, and the result panel
// at the end, which agrees with the chips that moved, the badges on the table and the record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cards/card_notation.h"
#include "engine/temp_dir.h"
#include "engine/ui_canvas.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_widgets.h"
#include "game_fixture.h"
#include "presentation/game_setting.h"
#include "presentation/play_by_play.h"
#include "presentation/ui_button.h"
#include "presentation/ui_controller.h"
#include "scene/deal_log.h"
#include "scene/result_panel.h"
#include "scene/table_dressing.h"
#include "scene/turn_status.h"
#include "table/auto_player.h"

namespace phom::scene::testing {
namespace {

using engine::GameObject;
using Step = GameController::HumanStep;

// A whole deal at the table's pace, with room to spare.
constexpr int kWholeDealFrames = 60 * 240;
// The autoplayer looks at the table about as often as the demo's.
constexpr int kLookFrames = 20;
// Ten cards without a partner among them: the host wins at once, ù khan.
constexpr const char* kUKhanHand = "AS 4S 7S 10S KS 2D 5D 8D JD 3C";

// A window size in pixels. Name turns it into text such as "1280x720", which labels a failure's
// trace and keeps the pictures saved for one size from replacing those of another.
struct Screen {
  int width;
  int height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Searches depth first: each child is compared, then everything below it, before its next sibling.
// The parent itself is not considered, and with two objects of one name the first met in that
// order wins, so a search for "Text" should start from the row or badge it belongs to.
GameObject* FindChild(const GameObject& parent, const std::string& name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    if (parent.child(i)->name() == name) return parent.child(i);
    if (GameObject* found = FindChild(*parent.child(i), name)) return found;
  }
  return nullptr;
}

std::string TextOf(const GameObject* object) {
  const auto* label = object != nullptr ? object->GetComponent<engine::TextLabel>() : nullptr;
  return label != nullptr ? label->text() : "<none>";
}

// "+12" 12, "−8" -8, "0" 0: the signed amount a chip text ends with.
int AmountAtEnd(const std::string& text) {
  // The minus sign is not the ASCII hyphen and takes several bytes in UTF-8, so it is compared as
  // a string and its length is taken from the string.
  const std::string minus = "−";
  std::size_t digits = text.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
  // The scan has stopped at the first of the trailing digits. In a text ending in "−8" that leaves
  // "8", and the bytes just before it match the minus, giving -8; in "+12" the byte before is a
  // plus, so the amount stays 12.
  const int amount = std::stoi(text.substr(digits));
  const bool negative =
      digits >= minus.size() && text.compare(digits - minus.size(), minus.size(), minus) == 0;
  return negative ? -amount : amount;
}

// The box's or the panel's display lines joined back into the play-by-play's lines: a wrapped
// line goes on in lines that start with spaces. A first line that goes on from one cut off is
// dropped.
std::vector<std::string> Unwrapped(const std::vector<std::string>& shown) {
  std::vector<std::string> lines;
  for (const std::string& line : shown) {
    // Labels with nothing in them are unused slots, not lines of the play-by-play, and would spoil
    // a comparison with it.
    if (line.empty()) continue;
    // A continuation with nothing above it stays a fragment of its own, which no line equals.
    if (line.starts_with(" ") && !lines.empty()) {
      // The indent is cut and one space put back, the one the wrap took: "a b" followed by "   c"
      // becomes "a b c".
      lines.back() += " " + line.substr(line.find_first_not_of(' '));
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}

// The sizes are compared first because the reversed walk reads as many entries of the whole list
// as the tail has. An empty tail matches any list, so callers check separately that there is
// something in it.
bool EndsWith(const std::vector<std::string>& all, const std::vector<std::string>& tail) {
  return tail.size() <= all.size() && std::equal(tail.rbegin(), tail.rend(), all.rbegin());
}

// What another seat drew, as the lines would say it if they named it.
std::vector<std::string> HiddenDraws(const DealRecord& record) {
  // Seat 0 is the player, whose own draws may be named. The wording here has to keep to the
  // play-by-play's, or the search for a hidden card would look for a sentence that could not
  // occur.
  std::vector<std::string> hidden;
  for (const DealEvent& event : record) {
    if (event.kind == DealEventKind::kDraw && event.seat != 0) {
      hidden.push_back(SeatName(event.seat) + " bốc " + CardFace(event.card));
    }
  }
  return hidden;
}

// The comparisons are strict, so two boxes that only share an edge do not overlap. Depth is left
// out: what counts is what covers what on screen.
bool Overlaps(const engine::Bounds& a, const engine::Bounds& b) {
  return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y &&
         b.min().y < a.max().y;
}

// The deck that deals `hand` to the host, seat 0, and the other cards round the table in board
// order after it.
CardList HostDealtFirst(const BoardModel& board, const std::string& hand) {
  // The hand must have at least ten cards, since the loop below takes ten of them with at(), which
  // throws when they run out.
  const CardList mine = ParseCards(hand, board).cards;
  CardList rest;
  for (CardModel* card : board.listCard) {
    if (!Contains(mine, card)) rest.push_back(card);
  }
  CardList dealt;
  std::size_t m = 0, r = 0;
  // Every fourth card from the first goes to the host: k = 0, 4, ... 36 makes ten, and the other
  // 27 go round the three other seats, nine each.
  for (int k = 0; k < 37; ++k) dealt.push_back(k % 4 == 0 ? mine.at(m++) : rest.at(r++));
  // Of the 42 cards outside the hand 27 are dealt, so 15 stay at the front as the pile to draw
  // from. The dealt ones follow in reverse, which puts the host's first card at the very back.
  CardList deck(rest.begin() + static_cast<std::ptrdiff_t>(r), rest.end());
  // The last card of the deck is dealt first.
  deck.insert(deck.end(), dealt.rbegin(), dealt.rend());
  return deck;
}

// Runs the whole game on a store of its own. Step moves time on without painting, for long waits,
// while the run's Frames paints, so anything about to be saved as a picture or tapped on comes
// after at least a few Frames.
class GameResultTest : public ::testing::Test {
 protected:
  // Opening again in the same test finds the same prefs.sqlite, so what an earlier run saved is
  // there for the next one.
  void Open(GameSessionOptions options = {}, Screen screen = {GameRun::kWidth, GameRun::kHeight}) {
    run = std::make_unique<GameRun>(dir / "prefs.sqlite", std::move(options), 7, screen.width,
                                    screen.height);
    ASSERT_TRUE(run->ok());
    run->Frames(kSettle);
  }
  // A frame of game time that is not painted: whole deals go quickly.
  void Step() { run->engine().Step(GameRun::kFrame); }
  // The condition is asked before each step and once more after the last, so one that already
  // holds costs no frame and one that comes true on the last frame still counts.
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  // Calls the menu's handler directly and waits for the deal's first event. A deck arranged with
  // SetNextDeck has to be handed over before this.
  void StartDeal() {
    run->ui().onClickStartNewGame();
    ASSERT_TRUE(StepUntil([&] { return !model().record.empty(); }, 600));
  }
  GameModel& model() const { return *run->table().gameModel; }
  const ResultPanel& result() const { return *run->scene().result; }
  const DealLog& log() const { return *run->scene().log; }
  GameObject& resultPanel() const { return *run->ui().ResultPanel; }
  bool Showing(const GameObject* panel) const { return engine::IsShowing(panel); }
  GameObject& Find(const std::string& name) const {
    GameObject* found = run->engine().scene().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Lets the panels finish moving after the tap, so that the next check or tap meets them at rest.
  void Press(const GameObject& button) {
    run->Tap(button);
    run->Frames(kSettle);
  }
  // These are display lines, with wrapped pieces and empty labels among them; pass them through
  // Unwrapped before comparing with the play-by-play.
  std::vector<std::string> BoxLines() const {
    std::vector<std::string> lines;
    for (const engine::TextLabel* label : log().boxLines) lines.push_back(label->text());
    return lines;
  }
  // Reads the scroll column's children whatever the scroll position, so the lines out of view are
  // compared too.
  std::vector<std::string> PanelLines() const {
    std::vector<std::string> lines;
    const GameObject& column = log().column->gameObject();
    for (int i = 0; i < column.childCount(); ++i) lines.push_back(TextOf(column.child(i)));
    return lines;
  }

  // Declared before the run and so destroyed after it: the game lets go of its store before the
  // directory is removed.
  engine::testing::TempDir dir;
  std::unique_ptr<GameRun> run;
};

// What the turn line says at each of the player's steps.
std::string AskedOfThePlayer(Step step, bool eat) {
  // Whether eating is offered changes the words only at the drawing step. When no step is awaited,
  // as between two of the player's steps, the plain words after the switch are used.
  switch (step) {
    case Step::kBocHoacAn:
      return eat ? "Lượt bạn: bốc hoặc ăn" : "Lượt bạn: bốc một lá";
    case Step::kDanh:
      return "Lượt bạn: đánh một lá";
    case Step::kHa:
      return "Lượt bạn: hạ phỏm";
    case Step::kGui:
      return "Lượt bạn: gửi bài hoặc bỏ qua";
    case Step::kNone:
      break;
  }
  return "Lượt bạn";
}

// Plays one deal in each of two window sizes and checks the screen against the model after every
// frame, then checks the result panel against the ledger, the scores and the badges. The checks
// sit inside the loop because a label that lags by one frame would be missed by looking only at
// the end.
TEST_F(GameResultTest, ADealPlayedToItsEndIsToldStepByStepAndEndsOnAResultThatAddsUp) {
  for (const Screen screen : {Screen{1280, 720}, Screen{1000, 700}}) {
    SCOPED_TRACE(screen.Name());
    Open({}, screen);
    GameController& table = run->table();
    const TurnStatus& turn = *run->scene().turn;
    const TurnIndicator& plates =
        *engine::FindComponentInScene<TurnIndicator>(run->engine().scene());
    StartDeal();
    // Both sizes share one store, so the chips at the start are read from the deal's first event
    // instead of being assumed; the changes on the result panel are measured from these.
    const std::array<int, kSeatCount> before = model().record.front().chips;
    AutoPlayer autoplayer(run->engine(), table, run->ui());
    std::set<std::string> said;
    bool logOpened = false;
    int restingFrames = 0;
    for (int frame = 0; frame < kWholeDealFrames && !DealEnded(model().record); ++frame) {
      // The autoplayer acts before the step, so the checks below see the table after its move has
      // had a frame to take effect. It keeps still while the log covers the table.
      if (frame % kLookFrames == 0 && !Showing(run->ui().DealLogPanel)) autoplayer.Act();
      Step();
      const GameModel& m = model();
      // The turn line follows the steps.
      std::string want;
      // The state is looked at before the turn, because the seat in currentTurn is not what the
      // line tells while cards are dealt or once the deal is over.
      if (m.gameState == GameModel::GameState::START) {
        want = "Đang chia bài";
      } else if (m.gameState == GameModel::GameState::OVER) {
        want = "Ván đã xong";
      } else if (m.currentTurn == 0) {
        want = AskedOfThePlayer(table.awaitingHuman(), table.eatOffered());
      } else {
        want = "Lượt Máy " + std::to_string(m.currentTurn);
      }
      ASSERT_EQ(turn.text->text(), want) << "frame " << frame;
      said.insert(want);
      // Each opponent's plate counts the cards it holds; the host's carries its tag.
      for (int seat = 1; seat < kSeatCount; ++seat) {
        // With nine cards in hand the first opponent's plate ends in "· 9 lá". The count has to
        // follow list_hold within the same frame in which a card is drawn, discarded or laid down.
        ASSERT_EQ(
            plates.plates[seat].name->text(),
            SeatName(seat) + " · " +
                std::to_string(m.listPlayer[static_cast<std::size_t>(seat)]->list_hold.size()) +
                " lá");
      }
      for (int seat = 0; seat < kSeatCount; ++seat) {
        // One comparison covers both ways to be wrong: a tag missing from the host's plate, and a
        // tag left on another seat or after the end.
        ASSERT_EQ(turn.hostTags[static_cast<std::size_t>(seat)]->activeInHierarchy(),
                  seat == m.host && m.gameState != GameModel::GameState::OVER);
      }
      // The box holds the latest lines of the play-by-play, each whole (none begins in the
      // middle of a sentence), and never a card another seat drew.
      const std::vector<std::string> lines = PlayByPlay(m.record, Viewer::kPlayer);
      const std::vector<std::string> box = Unwrapped(BoxLines());
      if (m.gameState == GameModel::GameState::START || m.gameState == GameModel::GameState::OVER) {
        ASSERT_FALSE(log().box->activeInHierarchy()) << "the hands lie open, dealt or shown";
        // Skips the rest of the frame's checks: with the box hidden there are no lines to compare
        // and nothing of it that could cover a card.
        continue;
      }
      ASSERT_TRUE(log().box->activeInHierarchy());
      ASSERT_FALSE(box.empty());
      // The box must be a run of whole lines from the end of the play-by-play. A fragment left by
      // a cut sentence equals no line and fails here.
      ASSERT_TRUE(EndsWith(lines, box)) << box.front();
      ASSERT_EQ(box.back(), lines.back());
      for (const std::string& hidden : HiddenDraws(m.record)) {
        for (const std::string& line : box) ASSERT_EQ(line.find(hidden), std::string::npos);
      }
      // Resting, the box, the turn line and the host's tag cover no card, name plate, control,
      // bar button or score board.
      if (run->engine().tweens().count() == 0) {
        // Counted so that the test can show at the end that the overlap check really ran: a table
        // that never came to rest would otherwise pass it without one comparison.
        ++restingFrames;
        std::vector<const engine::SpriteRenderer*> parts;
        for (const CardView* card : table.arrCardViews) {
          // Cards waiting on the deck are active but scaled to nothing, so they cover no part of
          // the screen and are left out.
          if (card->gameObject().activeInHierarchy() && card->gameObject().localScale().x > 0) {
            parts.push_back(card->renderer());
          }
        }
        for (const TurnIndicator::Plate& plate : plates.plates) parts.push_back(plate.box);
        UIController& ui = run->ui();
        for (GameObject* part :
             {&Find("ScoreBoardBox"), FindChild(*ui.PlayingPanel, "btnPause"),
              FindChild(*ui.PlayingPanel, "btnSettings"), FindChild(*ui.PlayingPanel, "btnRules"),
              ui.btnDanh, ui.btnEat, ui.btnGetCardFromBoard, ui.btnDownCard, ui.btnGiveCard,
              ui.btnXep, run->scene().btnSkipSend}) {
          if (part->activeInHierarchy())
            parts.push_back(part->GetComponent<engine::SpriteRenderer>());
        }
        std::vector<const GameObject*> told = {log().box, &turn.line->gameObject()};
        told.insert(told.end(), turn.hostTags.begin(), turn.hostTags.end());
        for (const GameObject* piece : told) {
          if (!piece->activeInHierarchy()) continue;
          const engine::Bounds bounds = piece->GetComponent<engine::SpriteRenderer>()->bounds();
          for (const engine::SpriteRenderer* part : parts) {
            // A host's tag sits on its own plate's edge.
            if (&part->gameObject() == piece->parent()) continue;
            ASSERT_FALSE(Overlaps(bounds, part->bounds()))
                << piece->name() << " at " << bounds.center.x << "," << bounds.center.y
                << " covers " << part->gameObject().name() << " at " << part->bounds().center.x
                << "," << part->bounds().center.y << " frame " << frame << " state "
                << static_cast<int>(m.gameState) << " events " << m.record.size() << " last "
                << static_cast<int>(m.record.back().kind);
          }
        }
      }
      // Late in the deal, the whole deal's log opens from the box, at its latest lines.
      if (!logOpened && m.record.size() >= 24 && table.awaitingHuman() == Step::kDanh) {
        // Done once per run. The discard is the player's to make and the autoplayer is not asked
        // during these frames, so the log can be compared with a record that stands still.
        logOpened = true;
        // The loop's steps are not painted, so one painted frame is needed before the picture is
        // saved.
        run->Frames(1);
        run->Save("table_log_" + screen.Name());
        run->Tap(*log().box);
        run->Frames(kSettle);
        ASSERT_TRUE(Showing(run->ui().DealLogPanel));
        run->Save("deal_log_" + screen.Name());
        const engine::ScrollView& column = *log().column;
        EXPECT_EQ(Unwrapped(PanelLines()), PlayByPlay(model().record, Viewer::kPlayer));
        // The log opens scrolled to its end: the line aimed for at the top is the last one that
        // still fills the panel. It must be above zero, or the arrow pressed next would have
        // nowhere to scroll.
        EXPECT_EQ(column.targetLine(), column.lastFirstLine());
        EXPECT_GT(column.lastFirstLine(), 0) << "most of a deal is longer than the panel";
        run->Tap(*FindChild(*run->ui().DealLogPanel, "btnUp"));
        run->Frames(2);
        EXPECT_LT(column.targetLine(), column.lastFirstLine()) << "the arrow scrolls back";
        // The back key must be used up by the log. If it reached the table as well, the pause
        // panel would open and the deal would stop here.
        run->Back();
        run->Frames(kSettle);
        EXPECT_FALSE(Showing(run->ui().DealLogPanel)) << "the back key closes it";
        EXPECT_FALSE(run->scene().navigation->IsShowing("Overlay"));
        EXPECT_FALSE(Showing(run->ui().PausedPanel));
      }
    }
    ASSERT_TRUE(DealEnded(model().record)) << "the deal ended";
    EXPECT_TRUE(logOpened);
    // 600 frames are ten seconds at sixty a second, far more than a few chance gaps between two
    // moves.
    EXPECT_GT(restingFrames, 600);
    EXPECT_TRUE(said.contains("Lượt bạn: đánh một lá"));
    EXPECT_TRUE(said.contains("Lượt bạn: bốc một lá") || said.contains("Lượt bạn: bốc hoặc ăn"));
    for (int seat = 1; seat < kSeatCount; ++seat) {
      EXPECT_TRUE(said.contains("Lượt Máy " + std::to_string(seat)));
    }
    // The loop ends on the frame in which the record closes; one more step lets the labels follow.
    Step();
    EXPECT_EQ(turn.text->text(), "Ván đã xong");
    EXPECT_FALSE(log().box->activeInHierarchy()) << "the open hands have the felt at the end";

    // The result opens by itself and each seat's lines add up to the chips it won or lost.
    ASSERT_TRUE(StepUntil([&] { return result().showing(); }, 600));
    // Painted frames until the panel has finished opening, as its bounds are measured next and
    // would be too small halfway.
    run->Frames(kSettle);
    run->Save("result_panel_" + screen.Name());
    const engine::Bounds frame = resultPanel().GetComponent<engine::SpriteRenderer>()->bounds();
    const engine::Camera& camera = run->engine().camera();
    // The orthographic size is half the visible height, and times the aspect half the width: at
    // 1280x720 the aspect is about 1.78, at 1000x700 about 1.43, so the second window leaves the
    // panel less room at the sides.
    const float halfHeight = camera.orthographicSize();
    EXPECT_LE(frame.max().y, halfHeight);
    EXPECT_LE(frame.max().x, halfHeight * camera.aspect());
    // The table's badges, by where they stand.
    const GameSetting& setting = *GameSetting::Instance;
    // The table shows its badges as pictures and the panel as words, so the pictures' names are
    // mapped to the words the panel should use.
    std::map<std::string, std::string> badgeOfPicture = {{setting.sprMom.name, "Móm"},
                                                         {setting.sprDenLang.name, "Đền làng"}};
    const std::array<const char*, 4> places = {"Nhất", "Nhì", "Ba", "Bét"};
    for (std::size_t i = 0; i < places.size(); ++i)
      badgeOfPicture[setting.sprRank[i].name] = places[i];
    const std::array<const char*, 3> wins = {"Ù tròn", "Ù", "Ù khan"};
    for (std::size_t i = 0; i < wins.size(); ++i) badgeOfPicture[setting.sprWinU[i].name] = wins[i];
    std::array<std::string, kSeatCount> onTable{};
    // A badge does not say whose it is, so it is given to the seat whose rank place it stands on
    // exactly. References to objects already gone and pictures that are no badge are passed over.
    for (const engine::ObjectRef& ref : table.listQuanLyRank) {
      const GameObject* badge = ref.get();
      const auto* picture =
          badge != nullptr ? badge->GetComponent<engine::SpriteRenderer>() : nullptr;
      if (picture == nullptr || !picture->sprite() ||
          !badgeOfPicture.contains(picture->sprite()->name))
        continue;
      for (int seat = 0; seat < kSeatCount; ++seat) {
        if (table.listRank[static_cast<std::size_t>(seat)]->position() == badge->position()) {
          onTable[static_cast<std::size_t>(seat)] = badgeOfPicture[picture->sprite()->name];
        }
      }
    }
    // The ledger is worked out from the record, apart from the panel, so the panel's lines are
    // checked against the events of the deal and not against themselves.
    const std::vector<Payment> ledger = LedgerOf(model().record);
    for (int seat = 0; seat < kSeatCount; ++seat) {
      SCOPED_TRACE(seat);
      const PlayerModel& player = *model().listPlayer[static_cast<std::size_t>(seat)];
      const GameObject& row = *FindChild(resultPanel(), "Seat" + std::to_string(seat));
      EXPECT_EQ(TextOf(FindChild(row, "Name")), SeatName(seat));
      const int change = AmountAtEnd(TextOf(FindChild(row, "Change")));
      EXPECT_EQ(change, player.score - before[static_cast<std::size_t>(seat)]);
      EXPECT_EQ(TextOf(FindChild(row, "Chips")), std::to_string(player.score) + " chip");
      std::vector<std::string> shown;
      int sum = 0;
      for (int k = 0; k < ResultPanel::kLineSlots; ++k) {
        const std::string line = TextOf(FindChild(row, "Line" + std::to_string(k)));
        if (line.empty()) continue;
        shown.push_back(line);
        sum += AmountAtEnd(line);
      }
      EXPECT_EQ(sum, change) << "the lines make the change";
      std::vector<std::string> paid;
      for (const Payment& payment : ledger) {
        // One payment appears in two rows, the payer's and the receiver's, each worded for its own
        // seat. Comparing the lists also fixes the order of the lines to the ledger's.
        if (payment.from == seat || payment.to == seat) paid.push_back(PaymentLine(payment, seat));
      }
      EXPECT_EQ(shown, paid) << "one line per payment to or from the seat";
      const GameObject& badge = *FindChild(row, "Badge");
      // A hidden badge counts as no words, whatever text its label still holds, and matches a seat
      // for which no badge was found on the table.
      EXPECT_EQ(badge.activeSelf() ? TextOf(FindChild(badge, "Text")) : "",
                onTable[static_cast<std::size_t>(seat)])
          << "the badge the table shows";
      // The cards left, face up, and their points.
      int points = 0;
      for (std::size_t k = 0; k < ResultPanel::kCardSlots; ++k) {
        const GameObject& card = *FindChild(row, "Card" + std::to_string(k));
        ASSERT_EQ(card.activeSelf(), k < player.list_hold.size());
        // The slots past the end of the hand have just been checked to be off; going on would read
        // beyond the list.
        if (k >= player.list_hold.size()) continue;
        const CardModel& held = *player.list_hold[k];
        points += held.number;
        EXPECT_EQ(card.GetComponent<engine::SpriteRenderer>()->sprite()->name,
                  setting.imgCards[BoardModel::BoardIndex(held.number, held.Suit())].name);
      }
      EXPECT_EQ(TextOf(FindChild(row, "Hand")),
                player.list_hold.empty() ? "Hết bài"
                                         : std::to_string(player.list_hold.size()) + " lá · " +
                                               std::to_string(points) + " điểm");
    }
    // From the result, the whole deal's log: the box has gone with the deal's end.
    Press(*FindChild(resultPanel(), "btnDealLog"));
    EXPECT_FALSE(result().showing());
    ASSERT_TRUE(Showing(run->ui().DealLogPanel));
    EXPECT_EQ(Unwrapped(PanelLines()), PlayByPlay(model().record, Viewer::kPlayer));
    const std::vector<std::string> panel = PanelLines();
    for (const std::string& hidden : HiddenDraws(model().record)) {
      for (const std::string& line : Unwrapped(panel))
        EXPECT_EQ(line.find(hidden), std::string::npos);
    }
    Press(*FindChild(*run->ui().DealLogPanel, "btnClose"));
    EXPECT_FALSE(run->scene().navigation->IsShowing("Overlay"));
    // Closes this window and its store before the next size opens the same file.
    run.reset();
  }
}

// Follows one finished deal through every way to close and reopen its result. The arranged hand
// ends the deal without a turn, which keeps the test short and the expected words and points
// fixed.
TEST_F(GameResultTest, TheResultStaysUntilClosedReopensFromTheBarAndGoesWithTheNextDeal) {
  Open();
  run->table().SetNextDeck(HostDealtFirst(model().boardModel, kUKhanHand));
  // Read before the deal, so that the check further down sees one deal added whatever the store
  // held.
  const int deals = run->engine().prefs().GetInt("SoTran");
  StartDeal();
  // 600 frames are enough because nobody has to play: the hand wins as soon as it is dealt.
  ASSERT_TRUE(StepUntil([&] { return DealEnded(model().record); }, 600));
  ASSERT_EQ(run->table().loaiU, LoaiU::UKHAN);
  ASSERT_EQ(run->table().player_win->index, 0);
  GameObject& reopen = *FindChild(*run->ui().PlayingPanel, "btnResult");
  EXPECT_TRUE(reopen.activeInHierarchy()) << "a finished deal is on the table";
  ASSERT_TRUE(StepUntil([&] { return result().showing(); }, 600));
  EXPECT_TRUE(run->scene().navigation->IsShowing("Overlay"));
  // The deal ends as it did before the panel: the fireworks go, the replay control fades in, the
  // deal is counted and the winner hosts the next one.
  int fireworks = 0;
  // The fireworks are counted by the name of the prefab, which their copies in the scene carry.
  for (const GameObject* object : run->engine().scene().Objects()) {
    fireworks += object->name() == run->ui().fireWorkPrefab.name ? 1 : 0;
  }
  EXPECT_GT(fireworks, 0);
  ASSERT_TRUE(StepUntil([&] { return IsShown(run->ui().btnNewGame); }, 600));
  EXPECT_EQ(run->engine().prefs().GetInt("SoTran"), deals + 1);
  // The fallback of -1 tells a saved 0, the player's seat, from a key that was not written at all.
  EXPECT_EQ(run->engine().prefs().GetInt("FirstTurn", -1), 0);
  // It stays, for as long as the player reads it.
  for (int i = 0; i < 60 * 30; ++i) Step();
  // The steps before were not painted; these frames bring the screen up to date before the picture
  // is saved.
  run->Frames(kSettle);
  run->Save("result_u_khan");
  EXPECT_TRUE(result().showing());
  EXPECT_EQ(TextOf(FindChild(resultPanel(), "Headline")), "Bạn ù khan!");
  EXPECT_EQ(TextOf(FindChild(*FindChild(resultPanel(), "Seat0"), "Text")), "Ù khan");
  // The points are the sum of the card numbers: spades 1 + 4 + 7 + 10 + 13 = 35, diamonds 2 + 5 +
  // 8 + 11 = 26 and the 3 of clubs make 64.
  EXPECT_EQ(TextOf(FindChild(*FindChild(resultPanel(), "Seat0"), "Hand")), "10 lá · 64 điểm");

  struct Closing {
    const char* how;
    std::function<void()> close;
  };
  const std::vector<Closing> closings = {
      {"Đóng", [&] { run->Tap(*result().close); }},
      {"the back key", [&] { run->Back(); }},
  };
  // Each pass starts with the result open and ends by opening it again from the bar, so the next
  // way of closing, and the replay control after the loop, find it on screen.
  for (const Closing& closing : closings) {
    SCOPED_TRACE(closing.how);
    closing.close();
    run->Frames(kSettle);
    EXPECT_FALSE(result().showing());
    EXPECT_FALSE(run->scene().navigation->IsShowing("Overlay"));
    EXPECT_FALSE(Showing(run->ui().PausedPanel)) << "the back key closed the panel only";
    for (int i = 0; i < 60 * 5; ++i) Step();
    EXPECT_FALSE(result().showing()) << "closed stays closed";
    ASSERT_TRUE(reopen.activeInHierarchy());
    Press(reopen);
    EXPECT_TRUE(result().showing()) << "the bar opens it again";
  }
  // Its own replay control starts the next deal, and the result goes with the deal.
  Press(*FindChild(resultPanel(), "btnResultNewGame"));
  EXPECT_FALSE(result().showing());
  EXPECT_FALSE(run->scene().navigation->IsShowing("Overlay"));
  EXPECT_FALSE(reopen.activeInHierarchy()) << "no finished deal on the table";
  // The kept result itself must be gone and not just the panel hidden, or the bar could bring up
  // the old deal during the new one.
  EXPECT_FALSE(result().result().has_value());
  ASSERT_TRUE(StepUntil([&] { return run->table().awaitingHuman() == Step::kDanh; }, 600));
  EXPECT_FALSE(DealEnded(model().record));
  // The host is dealt one card more than the others, so ten cards at the first discard show who
  // hosts.
  EXPECT_EQ(model().listPlayer[0]->list_hold.size(), 10u) << "the winner hosts the new deal";
  EXPECT_FALSE(reopen.activeInHierarchy());
}

// The same outcome as through the panel's own replay control, reached by the other road: the
// result is closed first and the next deal started from the table.
TEST_F(GameResultTest, TheTablesReplayControlAlsoTakesTheResultAway) {
  Open();
  run->table().SetNextDeck(HostDealtFirst(model().boardModel, kUKhanHand));
  StartDeal();
  ASSERT_TRUE(StepUntil([&] { return result().showing(); }, 600));
  run->Frames(kSettle);
  Press(*result().close);
  // The control comes in a while after the deal's end, so it is waited for and given time to
  // settle before it is tapped.
  ASSERT_TRUE(StepUntil([&] { return IsShown(run->ui().btnNewGame); }, 600));
  run->Frames(kSettle);
  Press(*run->ui().btnNewGame);
  EXPECT_FALSE(FindChild(*run->ui().PlayingPanel, "btnResult")->activeInHierarchy());
  // Five seconds of the new deal, so that an opening of the old result still on its way would have
  // time to show.
  for (int i = 0; i < 60 * 5; ++i) Step();
  EXPECT_FALSE(result().showing()) << "the new deal's table opens no old result";
}

// The counterpart of the test in which the result stays for thirty seconds: with no one to close
// it, it has to go within ten, or the demo would stand still after its first deal.
TEST_F(GameResultTest, UnderAutoplayTheResultClosesByItselfAndTheDemoGoesOn) {
  run = std::make_unique<GameRun>(dir / "prefs.sqlite", GameSessionOptions{.autoplay = true});
  ASSERT_TRUE(run->ok());
  run->Frames(kSettle);
  run->table().SetNextDeck(HostDealtFirst(model().boardModel, kUKhanHand));
  StartDeal();
  ASSERT_TRUE(StepUntil([&] { return result().showing(); }, 600));
  // Taken while the result shows, so the count going up by one can only come from the deal that
  // follows.
  const int deal = run->table().sotran;
  ASSERT_TRUE(StepUntil([&] { return !result().showing(); }, 60 * 10)) << "closed by itself";
  EXPECT_TRUE(StepUntil([&] { return run->table().sotran == deal + 1; }, 60 * 10))
      << "and the next deal started";
}

TEST_F(GameResultTest, ThePanelsFitAShortNarrowWindow) {
  Open({}, {800, 600});
  run->table().SetNextDeck(HostDealtFirst(model().boardModel, kUKhanHand));
  StartDeal();
  ASSERT_TRUE(StepUntil([&] { return result().showing(); }, 600));
  run->Frames(kSettle);
  run->Save("result_800x600");
  const engine::Camera& camera = run->engine().camera();
  // The log panel is measured without being opened: its frame has its bounds from the layout
  // whether or not it shows.
  for (GameObject* panel : {&resultPanel(), run->ui().DealLogPanel}) {
    SCOPED_TRACE(panel->name());
    const engine::Bounds frame = panel->GetComponent<engine::SpriteRenderer>()->bounds();
    // At 800x600 the aspect is about 1.33, so the width is the tighter limit; the frame is held to
    // both side edges and the top.
    EXPECT_LE(frame.max().y, camera.orthographicSize());
    EXPECT_LE(frame.max().x, camera.orthographicSize() * camera.aspect());
    EXPECT_GE(frame.min().x, -camera.orthographicSize() * camera.aspect());
  }
}

}  // namespace
}  // namespace phom::scene::testing
