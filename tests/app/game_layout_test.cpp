// The table at every shape of window, from a phone held upright to 21:9, read from the
// rectangles of what is drawn (world bounds of sprites, and of text as the window's fonts set
// it): through a whole deal no two controls, plates, card rows, boxes or lines overlap and all
// lie in the window, each text inside what it labels; every panel, opened, lies in the window
// with its buttons apart; and a window resized there and back shows what a fresh start shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/temp_dir.h"
#include "engine/ui_canvas.h"
#include "engine/ui_widgets.h"
#include "game_fixture.h"
#include "presentation/card_view.h"
#include "presentation/list_card_view.h"
#include "presentation/ui_controller.h"
#include "scene/deal_log.h"
#include "scene/result_panel.h"
#include "scene/turn_status.h"
#include "table/auto_player.h"

namespace phom::scene::testing {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

constexpr int kDealFrames = 60 * 240;
// The autoplayer looks at the table once a second: each of the player's steps rests a while,
// its controls shown and its chosen cards raised.
constexpr int kLookFrames = 60;
constexpr int kDealsPerScreen = 2;

struct Screen {
  int width;
  int height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// From a tall phone to 21:9.
constexpr Screen kScreens[] = {{360, 640},  {720, 1280},  {800, 1280}, {1024, 768},
                               {1280, 720}, {1920, 1080}, {2560, 1080}};

struct Part {
  std::string name;
  Bounds box;
};

Bounds Union(const Bounds& a, const Bounds& b) {
  const Vector3 low{std::min(a.min().x, b.min().x), std::min(a.min().y, b.min().y), 0};
  const Vector3 high{std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y), 0};
  return {(low + high) * 0.5f, high - low};
}

// Rectangles may touch: only a shared strip wider than `touch` counts as an overlap.
bool Overlaps(const Bounds& a, const Bounds& b, float touch) {
  return a.min().x + touch < b.max().x && b.min().x + touch < a.max().x &&
         a.min().y + touch < b.max().y && b.min().y + touch < a.max().y;
}

bool Inside(const Bounds& inner, const Bounds& outer, float touch) {
  return inner.min().x >= outer.min().x - touch && inner.max().x <= outer.max().x + touch &&
         inner.min().y >= outer.min().y - touch && inner.max().y <= outer.max().y + touch;
}

std::string Describe(const Part& part) {
  std::ostringstream out;
  out << part.name << " [" << part.box.min().x << ", " << part.box.min().y << " .. "
      << part.box.max().x << ", " << part.box.max().y << "]";
  return out.str();
}

GameObject* FindChild(const GameObject& parent, const std::string& name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    if (parent.child(i)->name() == name) return parent.child(i);
    if (GameObject* found = FindChild(*parent.child(i), name)) return found;
  }
  return nullptr;
}

bool Drawn(const GameObject* object) {
  if (object == nullptr || !object->activeInHierarchy()) return false;
  const auto* image = object->GetComponent<engine::SpriteRenderer>();
  return image != nullptr && image->sprite() && image->color().a > 0;
}

class GameLayoutTest : public ::testing::Test {
 protected:
  void Open(Screen screen, std::uint64_t seed = 7) {
    run = std::make_unique<GameRun>(dir / ("prefs-" + screen.Name() + ".sqlite"),
                                    GameSessionOptions{}, seed, screen.width, screen.height);
    ASSERT_TRUE(run->ok());
    run->Frames(kSettle);
  }
  void Step() { run->engine().Step(GameRun::kFrame); }
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  void StartDeal() {
    run->ui().onClickStartNewGame();
    ASSERT_TRUE(StepUntil([&] { return !model().record.empty(); }, 600));
  }
  GameModel& model() const { return *run->table().gameModel; }
  bool Resting() { return run->engine().tweens().count() == 0; }

  // One pixel in world units: text is set in whole pixels, so its ink may stand out by one.
  float Pixel() const { return 1 / run->engine().camera().pixelsPerUnit(); }
  // The window's view in world units.
  Bounds View() const {
    const engine::Camera& camera = run->engine().camera();
    const float h = camera.orthographicSize();
    return {camera.position(), {2 * h * camera.aspect(), 2 * h, 0}};
  }
  // The box of a text's ink as the window's fonts set it at the size it is drawn.
  Bounds TextBox(const engine::TextLabel& label) const {
    const float scale = label.gameObject().lossyScale().y;
    const int em =
        std::max(1, static_cast<int>(std::lround(label.fontSize() * scale *
                                                 run->engine().camera().pixelsPerUnit())));
    const engine::Image line = run->text().Render(label.text(), em, label.bold());
    int left = line.width, right = -1, top = line.height, bottom = -1;
    for (int y = 0; y < line.height; ++y) {
      for (int x = 0; x < line.width; ++x) {
        if (line.At(x, y).a == 0) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    const float unit = label.fontSize() * scale / static_cast<float>(em);
    const Vector3 at = label.gameObject().position();
    // The line's box sits on the label's pivot; the ink is where it is in the line (y down).
    const float x0 = at.x - label.pivot().x * static_cast<float>(line.width) * unit;
    const float y0 = at.y + (1 - label.pivot().y) * static_cast<float>(line.height) * unit;
    if (right < 0) return {at, {}};
    const Vector3 low{x0 + static_cast<float>(left) * unit,
                      y0 - static_cast<float>(bottom + 1) * unit, 0};
    const Vector3 high{x0 + static_cast<float>(right + 1) * unit,
                       y0 - static_cast<float>(top) * unit, 0};
    return {(low + high) * 0.5f, high - low};
  }
  // Every text drawn in the object's tree; with `own`, only those not on a picture of their
  // own below it.
  std::vector<Part> Texts(const GameObject& root, bool own = false) const {
    std::vector<Part> texts;
    const std::function<void(const GameObject&)> walk = [&](const GameObject& object) {
      if (!object.activeInHierarchy()) return;
      if (own && &object != &root && Drawn(&object)) return;
      const auto* label = object.GetComponent<engine::TextLabel>();
      if (label != nullptr && !label->text().empty() && label->color().a > 0) {
        texts.push_back({"\"" + label->text() + "\"", TextBox(*label)});
      }
      for (int i = 0; i < object.childCount(); ++i) walk(*object.child(i));
    };
    walk(root);
    return texts;
  }

  // What the table shows at rest: the controls, the bar's buttons, the plates, each seat's card
  // rows (its three meld rows stacked as one), the deck, the score board, the play-by-play box
  // and the turn line. Each comes with what must fit inside it: its texts.
  struct Table {
    std::vector<Part> parts;
    std::vector<std::pair<Part, Part>> contained;  // text, its part
  };
  Table TableNow() const {
    Table table;
    UIController& ui = run->ui();
    const GameScene& built = run->scene();
    const auto add = [&](const std::string& name, GameObject* object) {
      if (!Drawn(object)) return;
      const Part part{name, object->GetComponent<engine::SpriteRenderer>()->bounds()};
      table.parts.push_back(part);
      for (const Part& text : Texts(*object, true)) table.contained.push_back({text, part});
    };
    const std::pair<const char*, GameObject*> controls[] = {
        {"Bốc", ui.btnGetCardFromBoard}, {"Ăn", ui.btnEat},          {"Đánh", ui.btnDanh},
        {"Hạ", ui.btnDownCard},          {"Gửi", ui.btnGiveCard},    {"Xếp", ui.btnXep},
        {"Bỏ qua", built.btnSkipSend},   {"Ván mới", ui.btnNewGame}, {"Gợi ý", ui.btnHint}};
    for (const auto& [name, control] : controls) add(name, control);
    for (const char* bar : {"btnPause", "btnSettings", "btnRules", "btnStatistics", "btnResult"}) {
      add(bar, FindChild(*ui.PlayingPanel, bar));
    }
    const TurnStatus& turn = *built.turn;
    for (int seat = 0; seat < 4; ++seat) {
      GameObject* plate = run->engine().scene().Find("Plate" + std::to_string(seat));
      add("plate " + std::to_string(seat), plate);
    }
    add("score board", run->engine().scene().Find("ScoreBoardBox"));
    add("play-by-play box", built.log->box);
    add("turn line", &turn.line->gameObject());

    for (int seat = 0; seat < 4; ++seat) {
      const PlayerView& view = *run->table().playerViews[static_cast<std::size_t>(seat)];
      std::map<std::string, std::vector<const ListCardView*>> rows;
      const std::string who = "seat " + std::to_string(seat) + " ";
      // The player's eaten cards are kept in the hand.
      rows[who + "hand"] = {view.listHold};
      (seat == 0 ? rows[who + "hand"] : rows[who + "eaten"]).push_back(view.listEat);
      rows[who + "discards"] = {view.listOut};
      rows[who + "melds"] = {view.listPhom.begin(), view.listPhom.end()};
      for (const auto& [name, lists] : rows) {
        std::optional<Bounds> box;
        for (const ListCardView* row : lists) {
          for (const CardView* card : row->listCardViews) {
            if (!card->gameObject().activeInHierarchy() || card->gameObject().lossyScale().x <= 0)
              continue;
            const Bounds b = card->renderer()->bounds();
            box = box ? Union(*box, b) : b;
          }
        }
        if (box) table.parts.push_back({name, *box});
      }
    }
    GameObject* deck = run->table().Deck;
    if (deck != nullptr && deck->activeInHierarchy()) {
      Bounds box = deck->GetComponent<engine::SpriteRenderer>()->bounds();
      for (int i = 0; i < deck->childCount(); ++i) {
        if (Drawn(deck->child(i)))
          box = Union(box, deck->child(i)->GetComponent<engine::SpriteRenderer>()->bounds());
      }
      table.parts.push_back({"deck", box});
    }
    // The host's tag sits on the edge of its plate, and over nothing else.
    for (int seat = 0; seat < 4; ++seat) {
      GameObject* tag = turn.hostTags[static_cast<std::size_t>(seat)];
      if (Drawn(tag)) {
        table.parts.push_back({"host tag " + std::to_string(seat),
                               tag->GetComponent<engine::SpriteRenderer>()->bounds()});
      }
    }
    return table;
  }

  // What is wrong with these parts: any two that overlap, any outside the window, any text
  // outside its part. Empty when nothing is.
  std::string Problems(const std::vector<Part>& parts,
                       const std::vector<std::pair<Part, Part>>& contained,
                       const Bounds& within) const {
    std::string problems;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!Inside(parts[i].box, within, Pixel())) problems += Describe(parts[i]) + " is cut off; ";
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        const bool ownTag = parts[i].name.starts_with("plate ") &&
                            parts[j].name == "host tag " + parts[i].name.substr(6);
        if (!ownTag && Overlaps(parts[i].box, parts[j].box, Pixel())) {
          problems += Describe(parts[i]) + " overlaps " + Describe(parts[j]) + "; ";
        }
      }
    }
    for (const auto& [text, part] : contained) {
      if (!Inside(text.box, part.box, Pixel()))
        problems += Describe(text) + " runs out of " + Describe(part) + "; ";
    }
    return problems;
  }
  std::string TableProblems() const {
    const Table table = TableNow();
    return Problems(table.parts, table.contained, View());
  }

  // An opened panel: its frame in the window, its buttons apart and inside it, its texts inside
  // it and apart from each other but for a button's own label.
  std::string PanelProblems(const GameObject& panel) const {
    const Bounds view = View();
    const auto* picture = panel.GetComponent<engine::SpriteRenderer>();
    std::vector<Part> buttons;
    std::vector<std::pair<Part, Part>> contained;
    const std::function<void(const GameObject&)> walk = [&](const GameObject& object) {
      if (!object.activeInHierarchy()) return;
      if (object.GetComponent<engine::Button>() != nullptr && Drawn(&object)) {
        buttons.push_back({object.name(), object.GetComponent<engine::SpriteRenderer>()->bounds()});
      }
      for (int i = 0; i < object.childCount(); ++i) walk(*object.child(i));
    };
    walk(panel);
    std::string problems;
    if (picture != nullptr && picture->sprite()) {
      const Part frame{panel.name(), picture->bounds()};
      if (!Inside(frame.box, view, Pixel())) problems += Describe(frame) + " is cut off; ";
      if (run->engine().images().Find(picture->sprite()->name) == nullptr) {
        problems += Describe(frame) + " has no picture painted; ";
      }
      for (const Part& button : buttons) contained.push_back({button, frame});
      for (const Part& text : Texts(panel)) contained.push_back({text, frame});
    }
    std::vector<Part> texts = Texts(panel);
    std::erase_if(texts, [&](const Part& text) {
      return std::any_of(buttons.begin(), buttons.end(),
                         [&](const Part& button) { return Inside(text.box, button.box, Pixel()); });
    });
    problems += Problems(buttons, contained, view);
    problems += Problems(texts, {}, view);
    return problems;
  }
  void OpenPanel(const char* name) {
    run->scene().navigation->Show("Overlay");
    run->scene().navigation->Show(name);
    for (int i = 0; i < kSettle; ++i) Step();
  }
  void ClosePanel(const char* name) {
    run->scene().navigation->Hide(name);
    run->scene().navigation->Hide("Overlay");
    for (int i = 0; i < kSettle; ++i) Step();
  }

  engine::testing::TempDir dir;
  std::unique_ptr<GameRun> run;
};

TEST_F(GameLayoutTest, AtEverySizeNothingOverlapsNothingIsCutOffAndEveryPanelFits) {
  std::uint64_t seed = 0;
  for (const Screen screen : kScreens) {
    SCOPED_TRACE(screen.Name());
    // Deals of their own at each size: more hands, eats, melds and sends are seen.
    Open(screen, ++seed);
    EXPECT_EQ(PanelProblems(*run->ui().StartPanel), "") << "the start menu";
    for (int deal = 0; deal < kDealsPerScreen; ++deal) {
      SCOPED_TRACE("deal " + std::to_string(deal));
      StartDeal();
      AutoPlayer autoplayer(run->engine(), run->table(), run->ui());
      int checked = 0;
      bool saved = deal > 0;
      std::string problems;
      for (int frame = 0; frame < kDealFrames && !DealEnded(model().record); ++frame) {
        if (frame % kLookFrames == 0) autoplayer.Act();
        Step();
        if (!Resting() || model().gameState != GameModel::GameState::PLAYING) continue;
        ++checked;
        problems = TableProblems();
        if (!problems.empty()) {
          run->Frame();
          run->Save("layout_fault_" + screen.Name());
          break;
        }
        // The player to discard, late in the deal: melds are on the table.
        if (!saved && model().record.size() >= 20 &&
            run->table().awaitingHuman() == GameController::HumanStep::kDanh) {
          saved = true;
          run->Frame();
          run->Save("layout_" + screen.Name());
        }
      }
      ASSERT_EQ(problems, "") << "event " << model().record.size();
      EXPECT_GT(checked, 300);
      // The open hands and the badges, before the result covers them.
      for (int i = 0; i < kSettle; ++i) Step();
      run->Frame();
      run->Save("layout_end_" + screen.Name() + "_" + std::to_string(deal));
      ASSERT_TRUE(StepUntil([&] { return run->scene().result->showing(); }, 600));
      for (int i = 0; i < kSettle; ++i) Step();
      run->Frame();
      run->Save("layout_result_" + screen.Name() + "_" + std::to_string(deal));
      EXPECT_EQ(PanelProblems(*run->ui().ResultPanel), "") << "the result";
      run->scene().result->Close();
      for (int i = 0; i < kSettle; ++i) Step();
    }
    run->scene().log->Open();
    for (int i = 0; i < kSettle; ++i) Step();
    EXPECT_EQ(PanelProblems(*run->ui().DealLogPanel), "") << "the deal's log";
    run->Frame();
    run->Save("layout_DealLogPanel_" + screen.Name());
    run->scene().log->Close();
    for (int i = 0; i < kSettle; ++i) Step();
    for (const char* name :
         {"OptionPanel", "ResumePanel", "PausedPanel", "SettingsPanel", "RulePanel",
          "StatisticsPanel", "MoreAppPanel", "LeaderboardPanel", "ResetPanel", "QuitPanel"}) {
      OpenPanel(name);
      GameObject* panel = run->engine().scene().Find(name);
      ASSERT_NE(panel, nullptr) << name;
      EXPECT_EQ(PanelProblems(*panel), "") << name;
      run->Frame();
      run->Save("layout_" + std::string(name) + "_" + screen.Name());
      ClosePanel(name);
    }
    run.reset();
  }
}

// Every part's place by name, the camera's size, and the pictures of the panels' frames.
struct Places {
  float cameraSize = 0;
  std::map<std::string, Bounds> parts;
  std::set<std::string> frames;
};

TEST_F(GameLayoutTest, AWindowResizedThereAndBackShowsWhatAFreshStartShows) {
  constexpr Screen kWide{1280, 720}, kSquare{1000, 900}, kUpright{720, 1280};
  // The same moment of the same deal: the player, host of the first deal, about to discard;
  // then each panel that lays itself out by the table's shape, opened over it: its frame, its
  // buttons and its texts.
  const auto placesNow = [&] {
    for (int i = 0; i < kSettle; ++i) run->Frame();
    Places places;
    places.cameraSize = run->engine().camera().orthographicSize();
    for (const Part& part : TableNow().parts) places.parts[part.name] = part.box;
    for (const char* name : {"SettingsPanel", "RulePanel", "StatisticsPanel", "DealLogPanel"}) {
      OpenPanel(name);
      const GameObject& panel = *run->engine().scene().Find(name);
      const auto& frame = *panel.GetComponent<engine::SpriteRenderer>();
      places.parts[name] = frame.bounds();
      places.frames.insert(frame.sprite()->name);
      EXPECT_NE(run->engine().images().Find(frame.sprite()->name), nullptr) << name;
      int k = 0;
      for (const Part& text : Texts(panel)) {
        places.parts[std::string(name) + " " + std::to_string(k++) + " " + text.name] = text.box;
      }
      ClosePanel(name);
    }
    return places;
  };
  const auto dealt = [&] {
    StartDeal();
    ASSERT_TRUE(StepUntil(
        [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; }, 600));
  };
  std::map<std::string, Places> fresh;
  for (const Screen screen : {kWide, kSquare, kUpright}) {
    Open(screen);
    dealt();
    fresh[screen.Name()] = placesNow();
    run.reset();
  }
  Open(kWide);
  dealt();
  std::set<std::string> framesBefore = fresh[kWide.Name()].frames;
  // Across the wide design's narrowest shapes, then to the tall design and back.
  for (const Screen screen : {kSquare, kWide, kUpright, kWide}) {
    SCOPED_TRACE("resized to " + screen.Name());
    run->Resize(screen.width, screen.height);
    const Places resized = placesNow();
    // The frames of the shape left behind are let go: a window holds one shape's frames.
    for (const std::string& name : framesBefore) {
      if (!resized.frames.contains(name)) {
        EXPECT_EQ(run->engine().images().Find(name), nullptr) << name;
      }
    }
    framesBefore = resized.frames;
    const Places& want = fresh[screen.Name()];
    EXPECT_FLOAT_EQ(resized.cameraSize, want.cameraSize);
    EXPECT_EQ(resized.parts.size(), want.parts.size());
    for (const auto& [name, box] : want.parts) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(resized.parts.contains(name));
      const Bounds& got = resized.parts.at(name);
      EXPECT_NEAR(got.center.x, box.center.x, 1e-3);
      EXPECT_NEAR(got.center.y, box.center.y, 1e-3);
      EXPECT_NEAR(got.size.x, box.size.x, 1e-3);
      EXPECT_NEAR(got.size.y, box.size.y, 1e-3);
    }
    run->Save("resized_to_" + screen.Name());
  }
}

TEST(LayoutForTest, EachScreenGetsTheDesignShownLargestWithAllOfItsViewInSight) {
  struct Design {
    TableShape shape;
    float width, height;  // the view it is drawn on
  };
  constexpr Design kDesigns[] = {{TableShape::kWide, 25.6f, 14.4f}, {TableShape::kTall, 13.5f, 24}};
  // From a tall phone to beyond 21:9, by small steps, and the shapes the window test uses.
  for (int height = 2000, width = 800; width <= 5200; width += 20) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const GameLayout layout = LayoutFor(width, height);
    EXPECT_NEAR(layout.view.x / layout.view.y, static_cast<float>(width) / height, 1e-4);
    EXPECT_FLOAT_EQ(layout.table.orthographicSize, layout.view.y / 2);
    // Its design's whole view is in sight, touching two edges of the window.
    const Design& mine = kDesigns[layout.shape == TableShape::kWide ? 0 : 1];
    EXPECT_GE(layout.view.x, mine.width - 1e-3);
    EXPECT_GE(layout.view.y, mine.height - 1e-3);
    EXPECT_TRUE(std::abs(layout.view.x - mine.width) < 1e-3 ||
                std::abs(layout.view.y - mine.height) < 1e-3);
    // The other design, shown whole, would be no larger.
    const Design& other = kDesigns[layout.shape == TableShape::kWide ? 1 : 0];
    const float scale = std::min(layout.view.x / mine.width, layout.view.y / mine.height);
    const float otherScale = std::min(layout.view.x / other.width, layout.view.y / other.height);
    EXPECT_LE(otherScale, scale + 1e-4);
    EXPECT_EQ(ShapeFor(width, height), layout.shape);
  }
  EXPECT_EQ(LayoutFor(720, 1280).shape, TableShape::kTall);
  EXPECT_EQ(LayoutFor(360, 780).shape, TableShape::kTall);
  EXPECT_EQ(LayoutFor(1000, 1000).shape, TableShape::kTall);
  EXPECT_EQ(LayoutFor(1000, 900).shape, TableShape::kWide);
  EXPECT_EQ(LayoutFor(1024, 768).shape, TableShape::kWide);
}

}  // namespace
}  // namespace phom::scene::testing
