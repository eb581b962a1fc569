// The game's controls under a mouse and a keyboard, driven by SDL's own events through the
// window loop and read back from the window: the rules panel scrolled by the wheel, a drag and
// the keys, its arrows greyed at the ends, and paged from its first page to its last; the hover
// look of the buttons; the chip changes that rise past the name plates.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/temp_dir.h"
#include "engine/text_label.h"
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_scroll_view.h"
#include "game_fixture.h"
#include "presentation/player_view.h"
#include "presentation/ui_controller.h"
#include "scene/rules_text.h"

namespace phom::scene::testing {
namespace {

using engine::Vector3;

// Long enough for any panel animation and any scroll to end.
constexpr int kDealFrames = 400;

int Brightness(engine::Rgba c) { return c.r + c.g + c.b; }

class GameControlsTest : public ::testing::Test {
 protected:
  void Open(GameSessionOptions options = {}) {
    run = std::make_unique<GameRun>(dir / "prefs.sqlite", std::move(options));
    ASSERT_TRUE(run->ok());
    run->Frames(kSettle);
  }
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* found = run->engine().scene().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  static engine::GameObject* FindChild(engine::GameObject& parent, const std::string& name) {
    for (int i = 0; i < parent.childCount(); ++i) {
      if (parent.child(i)->name() == name) return parent.child(i);
      if (engine::GameObject* found = FindChild(*parent.child(i), name)) return found;
    }
    return nullptr;
  }

  // SDL's events, pushed for the window loop to turn into engine input at the next frame.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void MouseTo(Vector3 world) {
    const auto [x, y] = run->PixelOf(world);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
  }
  void Button(Uint32 type, Vector3 world) {
    const auto [x, y] = run->PixelOf(world);
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
  void Click(Vector3 world) {
    MouseTo(world);
    Button(SDL_MOUSEBUTTONDOWN, world);
    Button(SDL_MOUSEBUTTONUP, world);
  }
  // Pressed at one point, moved to another over a few frames, released there.
  void Drag(Vector3 from, Vector3 to) {
    MouseTo(from);
    Button(SDL_MOUSEBUTTONDOWN, from);
    for (int i = 1; i <= 4; ++i) {
      MouseTo(engine::Lerp(from, to, static_cast<float>(i) / 4));
      run->Frame();
    }
    Button(SDL_MOUSEBUTTONUP, to);
  }
  static void Wheel(float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    Push(event);
  }
  static void Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    Push(event);
  }
  static void MouseLeaves() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_LEAVE;
    Push(event);
  }

  engine::testing::TempDir dir;
  std::unique_ptr<GameRun> run;
};

TEST_F(GameControlsTest, TheRulesScrollByWheelDragAndKeysAndAnArrowGreysAtItsEnd) {
  Open();
  run->Tap(*FindChild(*run->ui().StartPanel, "btnRules"));
  run->Frames(kSettle);
  engine::GameObject& panel = *run->ui().RulePanel;
  ASSERT_TRUE(engine::IsShowing(&panel));
  const engine::ScrollView& view = *run->scene().rules->GetComponent<engine::ScrollView>();
  engine::GameObject& upArrow = *FindChild(panel, "btnUp");
  engine::GameObject& downArrow = *FindChild(panel, "btnDown");
  const auto& up = *upArrow.GetComponent<engine::Button>();
  const auto& down = *downArrow.GetComponent<engine::Button>();
  const int page = view.visibleLines();  // every page padded to a whole window
  const int last = view.lastFirstLine();
  ASSERT_GT(last, 2 * page) << "a text long enough to scroll by pages";
  // Where the text lies: the middle of the panel, left of the arrows.
  const Vector3 text = panel.position() + Vector3{-2, 0, 0};
  const float line = view.lineHeight();

  // An arrow's light symbol shows on its dark disc; greyed, it is dim.
  const auto lit = [&](const engine::GameObject& arrow) {
    return Brightness(run->At(arrow.position())) > 450;
  };
  EXPECT_FALSE(up.interactable()) << "at the top";
  EXPECT_TRUE(down.interactable());
  EXPECT_FALSE(lit(upArrow));
  EXPECT_TRUE(lit(downArrow));
  run->Save("rules_top");

  struct Step {
    const char* what;
    std::function<void()> act;
    int line;
  };
  const Step steps[] = {
      {"a notch of the wheel towards the user", [] { Wheel(-1); }, 3},
      {"the text dragged up four lines",
       [&] {
         Drag(text, text + Vector3{0, 4 * line, 0});
       },
       7},
      {"a drag that starts beside the panel",
       [&] {
         Drag({-12, 0, 0}, {-12, 4, 0});
       },
       7},
      {"a drag that starts on an arrow", [&] { Drag(downArrow.position(), text); }, 7},
      {"Page Down: the next page", [] { Key(SDLK_PAGEDOWN); }, page},
      {"Down", [] { Key(SDLK_DOWN); }, page + 1},
      {"Up", [] { Key(SDLK_UP); }, page},
      {"the text dragged down two lines",
       [&] {
         Drag(text, text - Vector3{0, 2 * line, 0});
       },
       page - 2},
      {"a notch away from the user", [] { Wheel(1); }, page - 5},
      {"Page Up: the start of the page at the top", [] { Key(SDLK_PAGEUP); }, 0},
      {"Page Down from the top", [] { Key(SDLK_PAGEDOWN); }, page},
      {"Page Down again", [] { Key(SDLK_PAGEDOWN); }, 2 * page},
      {"Page Up at a page's start: the page before", [] { Key(SDLK_PAGEUP); }, page},
      {"End", [] { Key(SDLK_END); }, last},
      {"Down at the end", [] { Key(SDLK_DOWN); }, last},
      {"the wheel at the end", [] { Wheel(-2); }, last},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    run->Frames(kSettle);
    EXPECT_EQ(view.targetLine(), step.line);
    EXPECT_FLOAT_EQ(view.position(), static_cast<float>(step.line)) << "and the text is there";
  }
  run->Save("rules_end");
  EXPECT_TRUE(up.interactable());
  EXPECT_FALSE(down.interactable()) << "at the last page";
  EXPECT_TRUE(lit(upArrow));
  EXPECT_FALSE(lit(downArrow));

  // A greyed arrow does nothing, not even its click; a live one scrolls and clicks.
  const std::size_t sounds = run->platform().sounds().size();
  Click(downArrow.position());
  run->Frames(kSettle);
  EXPECT_EQ(view.targetLine(), last);
  EXPECT_EQ(run->platform().sounds().size(), sounds);
  Click(upArrow.position());
  run->Frames(kSettle);
  EXPECT_EQ(view.targetLine(), last - page);
  EXPECT_EQ(run->platform().sounds().size(), sounds + 1);

  Key(SDLK_HOME);
  run->Frames(kSettle);
  EXPECT_EQ(view.targetLine(), 0);
  EXPECT_FALSE(up.interactable());
  EXPECT_TRUE(down.interactable());
  Click(downArrow.position());
  run->Frames(kSettle);
  EXPECT_EQ(view.targetLine(), page);

  // Closed, the panel takes no more of the keys, and it is back at its top for the next opening.
  run->Back();
  run->Frames(kSettle);
  ASSERT_FALSE(engine::IsShowing(&panel));
  Key(SDLK_END);
  run->Frames(2);
  EXPECT_EQ(view.targetLine(), 0);
}

TEST_F(GameControlsTest, TheRulesOpenAtTheirTopAndEachPageEndsAtAWholeSentenceNeverAtAHeading) {
  Open();
  engine::GameObject& panel = *run->ui().RulePanel;
  engine::GameObject& column = *run->scene().rules;
  const engine::ScrollView& view = *column.GetComponent<engine::ScrollView>();
  const auto& down = *FindChild(panel, "btnDown")->GetComponent<engine::Button>();
  const auto& indicator = *FindChild(panel, "PageIndicator")->GetComponent<engine::TextLabel>();
  const std::vector<std::string> headings = RulesHeadings();
  const auto is_heading = [&](const std::string& text) {
    return std::find(headings.begin(), headings.end(), text) != headings.end();
  };
  const auto text_at = [&](int i) {
    return column.child(i)->GetComponent<engine::TextLabel>()->text();
  };
  const int page = view.visibleLines();
  const int pages = view.lineCount() / page;
  ASSERT_EQ(view.lineCount() % page, 0) << "every page fills the window";
  ASSERT_GE(pages, 3);
  std::string total = "/";
  total += std::to_string(pages);

  run->Tap(*FindChild(*run->ui().StartPanel, "btnRules"));
  run->Frames(kSettle);
  ASSERT_TRUE(engine::IsShowing(&panel));
  int seenHeadings = 0;
  for (int k = 0; k < pages; ++k) {
    SCOPED_TRACE("page " + std::to_string(k + 1));
    ASSERT_EQ(view.targetLine(), k * page);
    EXPECT_EQ(indicator.text(), "Trang " + std::to_string(k + 1) + total);
    run->Save("rules_page_" + std::to_string(k + 1));
    int lastText = -1;
    for (int i = k * page; i < (k + 1) * page; ++i) {
      if (!text_at(i).empty()) lastText = i;
      if (is_heading(text_at(i))) ++seenHeadings;
    }
    EXPECT_FALSE(text_at(k * page).empty()) << "a page starts with its text, not a gap";
    const std::string end = text_at(lastText);
    EXPECT_FALSE(is_heading(end)) << "a heading alone at the bottom: " << end;
    EXPECT_TRUE(end.ends_with(".") || end.ends_with(".)") || end.ends_with(".”"))
        << "a sentence cut at the page's end: " << end;
    EXPECT_EQ(down.interactable(), k + 1 < pages);
    Click(FindChild(panel, "btnDown")->position());
    run->Frames(kSettle);
  }
  EXPECT_EQ(seenHeadings, static_cast<int>(headings.size())) << "every section is on a page";
  EXPECT_EQ(view.targetLine(), (pages - 1) * page) << "the last page stays";

  // Closed on its last page, it opens again at its first.
  run->Back();
  run->Frames(kSettle);
  ASSERT_FALSE(engine::IsShowing(&panel));
  run->Tap(*FindChild(*run->ui().StartPanel, "btnRules"));
  run->Frames(1);
  EXPECT_EQ(view.targetLine(), 0);
  EXPECT_FLOAT_EQ(view.position(), 0) << "with no scroll back from where it was";
  EXPECT_EQ(indicator.text(), "Trang 1" + total);
}

TEST_F(GameControlsTest, AButtonUnderTheMouseLooksLighterUntilTheMouseLeavesIt) {
  Open();
  UIController& ui = run->ui();
  const Vector3 nowhere{0, 4.5f, 0};  // the start menu's title: no button
  for (const char* name : {"btnPlay", "btnSettings", "btnRules", "btnLeaderboard", "btnQuit"}) {
    SCOPED_TRACE(name);
    engine::GameObject& object = *FindChild(*ui.StartPanel, name);
    const engine::Bounds box = object.GetComponent<engine::SpriteRenderer>()->bounds();
    // Left of the label and below the shine, on the button's own colour.
    const Vector3 body{box.min().x + box.size.x * 0.15f, box.center.y - box.size.y * 0.2f, 0};
    const engine::Rgba normal = run->At(body);
    MouseTo(object.position());
    run->Frames(2);
    const engine::Rgba hovered = run->At(body);
    EXPECT_TRUE(object.GetComponent<engine::Button>()->hovered());
    EXPECT_GE(hovered.r, normal.r);
    EXPECT_GE(hovered.g, normal.g);
    EXPECT_GE(hovered.b, normal.b);
    EXPECT_GT(Brightness(hovered), Brightness(normal) + 30) << "lighter, as a whole";
    if (std::string(name) == "btnPlay") run->Save("hover_play");
    MouseTo(nowhere);
    run->Frames(2);
    EXPECT_EQ(run->At(body), normal);
  }

  // The in-game bar's round buttons too, and nothing lights once the mouse leaves the window.
  run->Tap(*FindChild(*ui.StartPanel, "btnPlay"));
  run->Frames(kSettle);
  run->Tap(Find("btnStartNewGame"));
  ASSERT_TRUE(run->FramesUntil(
      [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
      kDealFrames));
  run->Frames(kSettle);
  engine::GameObject& pause = *FindChild(*ui.PlayingPanel, "btnPause");
  // The dark disc of the round button, between the two bars of its symbol.
  const Vector3 disc = pause.position();
  const engine::Rgba normal = run->At(disc);
  MouseTo(pause.position());
  run->Frames(2);
  EXPECT_GT(Brightness(run->At(disc)), Brightness(normal) + 30);
  run->Save("hover_pause");
  MouseLeaves();
  run->Frames(2);
  EXPECT_EQ(run->At(disc), normal);
  EXPECT_FALSE(pause.GetComponent<engine::Button>()->hovered());

  // Under an open dialog a button is not what the mouse is over: it stays as it is.
  ui.onClickPause();
  run->Frames(kSettle);
  const engine::Rgba dimmed = run->At(disc);
  MouseTo(pause.position());
  run->Frames(2);
  EXPECT_FALSE(pause.GetComponent<engine::Button>()->hovered());
  EXPECT_EQ(run->At(disc), dimmed);
}

TEST_F(GameControlsTest, ChipChangesRiseOverTheNamePlatesAndStayWhollyOnScreen) {
  Open({.start = true});
  ASSERT_TRUE(run->FramesUntil(
      [&] { return run->table().awaitingHuman() != GameController::HumanStep::kNone; },
      kDealFrames));
  GameController& table = run->table();
  const engine::Camera& camera = run->engine().camera();
  const float halfHeight = camera.orthographicSize();
  const float halfWidth = halfHeight * camera.aspect();
  const int changes[] = {-1000, 1000, -250, 40};
  for (int seat = 0; seat < 4; ++seat) {
    table.OnChangeScore(*table.playerViews[static_cast<std::size_t>(seat)], changes[seat]);
  }
  // The label's box: a bold digit or sign is at most 0.7 em wide, a line 1.2 em high.
  const auto inside = [&](const engine::TextLabel& label) {
    const Vector3 at = label.gameObject().position() - camera.position();
    const float halfW = 0.35f * label.fontSize() * static_cast<float>(label.text().size());
    const float halfH = 0.6f * label.fontSize();
    return std::abs(at.x) + halfW <= halfWidth && std::abs(at.y) + halfH <= halfHeight;
  };
  for (int frame = 0; frame < 85; ++frame) {
    run->Frame();
    if (frame == 30) run->Save("chip_changes_rising");
    for (int seat = 0; seat < 4; ++seat) {
      SCOPED_TRACE("seat " + std::to_string(seat) + ", frame " + std::to_string(frame));
      engine::GameObject& anchor = *table.listChangeScore[static_cast<std::size_t>(seat)];
      ASSERT_EQ(anchor.childCount(), 1);
      const auto& label = *anchor.child(0)->GetComponent<engine::TextLabel>();
      const auto& plate =
          *Find("Plate" + std::to_string(seat)).GetComponent<engine::SpriteRenderer>();
      EXPECT_GT(label.sortingOrder(), plate.sortingOrder() + 1) << "over the plate and its name";
      EXPECT_TRUE(inside(label)) << label.gameObject().position().x << ", "
                                 << label.gameObject().position().y;
    }
  }
  run->Save("chip_changes_risen");
}

}  // namespace
}  // namespace phom::scene::testing
