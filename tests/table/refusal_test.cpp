// Every press of the human's controls that the table does not take: what the player is told, what
// shakes, and that the press changed nothing of the deal (the hands, the rows, the step, the
// chips, the saved store).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "presentation/refusal_toast.h"
#include "presentation/shake.h"
#include "save/save_keys.h"
#include "table/refusal_messages.h"
#include "table_fixture.h"

namespace phom {
namespace {

using HumanStep = GameController::HumanStep;
using TurnState = GameModel::TurnState;

// Seat 0 hosts and holds 5S 5C 5D; nobody's dealt hand wins at once.
const std::array<std::string, 4> kHostHands = {
    "5S 5C 5D 9H 10H 2C 7D KS QD 3H", "2S 3S 8S 9S 3C 4C 2D 4D 8H", "AS AC 4S 4H 7S 7H 8C 8D JC",
    "JS JD 10S 10C QH KH KD 9C 6H"};
// Seat 1 hosts; seat 0 holds 6S 6C, and KD and 6D are left in the deck.
const std::array<std::string, 4> kSeatOneHosts = {
    "6S 6C 5D 9H 10H 2C 7D KS QD", "5S 5C QC 10D 7C JH 2H 3H 4S 9D", "2S 3S 8S 9S 3C 4C 2D 4D 8H",
    "AS AC 4H 7S 7H 8C 8D JC JD"};

class RefusalTest : public testing::TableTest {
 protected:
  // The human hosts and stands at its first discard step.
  void AtHostsDiscard(const std::string& eaten = "") {
    DealAndOpen(0, kHostHands);
    controller().StopAllRoutines();
    Seat(0).list_eat = Cards(eaten);
    Frames(30);  // the hand's layout settles, so taps land where the cards are drawn
  }
  // Seat 1 hosts and is about to discard; nothing moves on.
  void AtOthersTurn() {
    DealAndOpen(1, kSeatOneHosts);
    controller().StopAllRoutines();
  }
  // Seat 3 has just discarded `discard` and the human is offered the draw, or the eat too.
  void AtDrawStep(const std::string& discard, const std::string& eaten = "") {
    DealAndOpen(1, kSeatOneHosts);
    controller().StopAllRoutines();
    Seat(0).list_eat = Cards(eaten);
    CardModel* card = Card(discard);
    std::erase(model().listCardOnTable, card);
    Seat(3).list_out = {card};
    Seat(3).SetViewListOut();
    model().currentTurn = 0;
    model().turnState = TurnState::BOCHOACAN;
    controller().BatDauLuot();
    ASSERT_TRUE(RunUntil([&] { return IsShown(ui().btnGetCardFromBoard); }));
    Frames(30);
  }
  // The human's lay-down step, its best arrangement raised.
  void AtLayDown(const std::string& eaten = "") {
    AtHostsDiscard(eaten);
    controller().SetHaBai();
    Frames(33);
  }
  // The human laid 5S 5C 5D and is at its send step; no card of its hand fits a meld.
  void AtSend() {
    AtLayDown();
    ASSERT_TRUE(Press(ui().btnDownCard));
    ASSERT_TRUE(RunUntil([&] { return controller().awaitingHuman() == HumanStep::kGui; }));
  }
  void Choose(const std::string& code) {
    Tap(*Card(code));
    Frames(1);
  }
  engine::GameObject& ViewOf(const std::string& code) const {
    return controller().ViewOf(*Card(code)).gameObject();
  }

  // Everything a press could change: every seat's lists and chips, the deck, the turn and its
  // step, the human's choices, and every key of the saved deal and the records.
  std::string Everything() {
    std::string all;
    const auto add = [&all](const std::string& name, const std::string& value) {
      all += name + "=" + value + "\n";
    };
    const engine::Preferences& prefs = engine.prefs();
    const auto stored = [&](const std::string& key) {
      add(key, prefs.GetString(key, "-") + "/" + std::to_string(prefs.GetInt(key, -1)));
    };
    for (int s = 0; s < kSeatCount; ++s) {
      const PlayerModel& seat = Seat(s);
      const std::string n = std::to_string(s);
      add("hold" + n, Codes(seat.list_hold));
      add("out" + n, Codes(seat.list_out));
      add("eat" + n, Codes(seat.list_eat));
      for (const CardListPtr& meld : seat.phom.list_phom) add("meld" + n, Codes(*meld));
      add("score" + n, std::to_string(seat.score));
      for (const std::string& key :
           {save_keys::ListHold(s), save_keys::ListOut(s), save_keys::ListEat(s),
            save_keys::CardVuaLay(s), save_keys::CountPhom(s), save_keys::SoQuanAnDuoc(s),
            save_keys::ScoreOfPlayer(s), save_keys::ListPhom(s, 0), save_keys::ListPhom(s, 1),
            save_keys::ListPhom(s, 2)}) {
        stored(key);
      }
    }
    add("deck", Codes(model().listCardOnTable));
    add("turn", std::to_string(model().currentTurn) + " " +
                    std::to_string(static_cast<int>(model().turnState)) + " " +
                    std::to_string(static_cast<int>(model().gameState)));
    add("awaiting", std::to_string(static_cast<int>(controller().awaitingHuman())));
    add("chosen",
        controller().currentChooseCard != nullptr ? Codes({controller().currentChooseCard}) : "");
    add("raised", Codes(controller().listChooseCard));
    for (std::string_view key :
         {save_keys::kGameState, save_keys::kCurrentTurn, save_keys::kTurnState,
          save_keys::kIndexPlayerHaDau, save_keys::kCanDownCards, save_keys::kListCardOnTable,
          save_keys::kFirstTurn, save_keys::kSoTran, save_keys::kSoTranThang}) {
      stored(std::string(key));
    }
    return all;
  }
};

TEST_F(RefusalTest, EachRefusedPressSaysWhyShakesWhatItIsAboutAndChangesNothing) {
  struct Row {
    const char* name;
    std::function<void()> position;
    std::function<void()> press;
    const char* message;
    // What shakes; nullptr when the control pressed is hidden (a key, or a press left over).
    std::function<engine::GameObject*()> shaken;
  };
  const auto control = [this](engine::GameObject* UIController::*field) {
    return [this, field] { return ui().*field; };
  };
  const auto card = [this](const char* code) { return [this, code] { return &ViewOf(code); }; };
  const std::vector<Row> rows = {
      {"discard with nothing chosen", [&] { AtHostsDiscard(); }, [&] { Press(ui().btnDanh); },
       "Chọn một lá để đánh", control(&UIController::btnDanh)},
      {"discard the eaten card",
       [&] {
         AtHostsDiscard("5S");
         Choose("5S");
       },
       [&] { Press(ui().btnDanh); }, "Không được đánh lá đã ăn", card("5S")},
      {"discard a card the eaten card's meld needs",
       [&] {
         AtHostsDiscard("5S");
         Choose("5C");
       },
       [&] { Press(ui().btnDanh); }, "Không được đánh 5♣: phá phỏm có lá đã ăn 5♠", card("5C")},
      {"draw at the discard step", [&] { AtHostsDiscard(); }, [&] { ui().onClickBoc(); },
       "Bây giờ bạn đánh một lá", nullptr},
      {"skip sending at the discard step", [&] { AtHostsDiscard(); },
       [&] { ui().onClickKetThucGuiBai(); }, "Bây giờ bạn đánh một lá", nullptr},
      {"draw in another seat's turn", [&] { AtOthersTurn(); }, [&] { ui().onClickBoc(); },
       "Chưa tới lượt bạn", nullptr},
      {"lay down in another seat's turn", [&] { AtOthersTurn(); }, [&] { ui().onClickHa(); },
       "Chưa tới lượt bạn", nullptr},
      {"discard before taking a card", [&] { AtDrawStep("KD"); }, [&] { ui().onClickDanh(); },
       "Bốc hoặc ăn một lá trước đã", nullptr},
      {"eat a card that makes no meld", [&] { AtDrawStep("KD"); }, [&] { ui().onClickAn(); },
       "K♦ không thành phỏm với bài của bạn", card("KD")},
      {"eat a card whose only meld holds the eaten card", [&] { AtDrawStep("6D", "6S"); },
       [&] { ui().onClickAn(); }, "Không ăn được 6♦: mỗi lá ăn phải ở một phỏm riêng", card("6D")},
      {"draw from an empty deck",
       [&] {
         AtDrawStep("KD");
         model().listCardOnTable.clear();
       },
       [&] { Press(ui().btnGetCardFromBoard); }, "Hết bài để bốc",
       control(&UIController::btnGetCardFromBoard)},
      {"sort while the take is being checked",
       [&] {
         AtDrawStep("KD");
         ASSERT_TRUE(Press(ui().btnGetCardFromBoard));  // taken; the win check answers later
       },
       [&] { Press(ui().btnXep); }, "Đợi một chút", control(&UIController::btnXep)},
      {"sort before play begins",
       [&] {
         StartDeal(0, kHostHands);
         ASSERT_TRUE(RunUntil([&] { return IsShown(ui().btnXep); }));
       },
       [&] { Press(ui().btnXep); }, "Ván chưa bắt đầu", control(&UIController::btnXep)},
      {"sort once the deal is over",
       [&] {
         AtHostsDiscard();
         model().gameState = GameModel::GameState::OVER;
       },
       [&] { Press(ui().btnXep); }, "Ván đã kết thúc", control(&UIController::btnXep)},
      {"draw while paused",
       [&] {
         AtDrawStep("KD");
         ui().onClickPause();
       },
       [&] { Press(ui().btnGetCardFromBoard); }, "Ván đang tạm dừng",
       control(&UIController::btnGetCardFromBoard)},
      {"lay down a card outside the melds",
       [&] {
         AtLayDown();
         Choose("9H");
       },
       [&] { Press(ui().btnDownCard); }, "9♥ không thành phỏm", card("9H")},
      {"lay down without the eaten card",
       [&] {
         AtLayDown("5S");
         Choose("5S");
       },
       [&] { Press(ui().btnDownCard); }, "Phải hạ cả lá đã ăn 5♠", card("5S")},
      {"send with nothing to send", [&] { AtSend(); }, [&] { Press(ui().btnGiveCard); },
       "Không có lá nào gửi được", control(&UIController::btnGiveCard)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.position();
    if (HasFatalFailure()) return;
    const std::string before = Everything();
    const int refused = controller().refusals();
    row.press();
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(controller().refusals(), refused + 1);
    EXPECT_EQ(controller().lastRefusal(), row.message);
    Frames(2);
    EXPECT_EQ(ui().toast->message(), row.message);
    if (row.shaken) {
      const Shake* shake = row.shaken()->GetComponent<Shake>();
      ASSERT_NE(shake, nullptr);
      EXPECT_TRUE(shake->shaking());
    }
    if (model().gameState == GameModel::GameState::PAUSED) ui().onClickResume();
  }
}

TEST_F(RefusalTest, ANewerNoteReplacesTheOlderAndEachGoesAfterAboutTwoSeconds) {
  AtHostsDiscard("5S");
  Press(ui().btnDanh);
  Frames(60);
  Choose("5S");
  Press(ui().btnDanh);
  EXPECT_EQ(ui().toast->message(), "Không được đánh lá đã ăn");
  // Two seconds from the second note, not the first.
  Frames(100);
  EXPECT_EQ(ui().toast->message(), "Không được đánh lá đã ăn");
  Frames(25);
  EXPECT_EQ(ui().toast->message(), "");
}

TEST_F(RefusalTest, AShakenCardEndsExactlyWhereItsRowPutsItEvenWhenTheRowMovesIt) {
  AtHostsDiscard("3H");
  Choose("3H");
  Frames(30);  // risen
  engine::GameObject& eaten = ViewOf("3H");
  const engine::Vector3 raised = eaten.localPosition();
  Press(ui().btnDanh);
  Frames(3);
  EXPECT_NE(eaten.localPosition().x, raised.x) << "it shakes";
  EXPECT_EQ(eaten.localPosition().y, raised.y);
  Frames(30);
  EXPECT_EQ(eaten.localPosition(), raised);

  // In the middle of a shake the hand is laid out again (a sort moves the card to its place):
  // the card ends where the layout sends it, and it stays raised.
  const float unsorted = eaten.position().x;
  Press(ui().btnDanh);
  Frames(3);
  ASSERT_TRUE(Press(ui().btnXep));
  Frames(60);
  const ListCardView& hand = *controller().playerViews[0]->listHold;
  const auto at = std::find(hand.listCardViews.begin(), hand.listCardViews.end(),
                            &controller().ViewOf(*Card("3H")));
  ASSERT_NE(at, hand.listCardViews.end());
  const float i = static_cast<float>(at - hand.listCardViews.begin());
  const float n = static_cast<float>(hand.listCardViews.size());
  const float x =
      hand.gameObject().position().x + (i - n / 2) * hand.width * 0.6f + 0.5f * hand.width * 0.6f;
  EXPECT_GT(std::abs(x - unsorted), 0.5f) << "the sort moves the card";
  EXPECT_NEAR(eaten.position().x, x, 1e-4f);
  EXPECT_NEAR(eaten.localPosition().y, CardView::kRaisedY, 1e-4f);
}

TEST_F(RefusalTest, EveryReasonHasWordsOfItsOwn) {
  std::set<std::string> seen;
  for (int r = static_cast<int>(RefusalReason::kDealNotStarted);
       r <= static_cast<int>(RefusalReason::kNothingToSend); ++r) {
    const Refusal refusal{static_cast<RefusalReason>(r), Cards("7H"), Cards("5S")};
    const std::string words = RefusalMessage(refusal);
    EXPECT_FALSE(words.empty()) << r;
    EXPECT_TRUE(seen.insert(words).second) << words;
  }
  EXPECT_EQ(RefusalMessage({}), "");
}

}  // namespace
}  // namespace phom
