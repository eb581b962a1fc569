/*
 * Builds the start menu, the bar over the table, the dialogs and the save notice as scene objects,
 * and joins their controls to the UI controller. The builders share one helper, and panels the
 * controller works with are handed to it as pointers while they are built. Panels open and close
 * by object name through the navigation, and the name is used only at the tap, so a button may be
 * built before the panel it opens. Dialogs lie over one common backdrop, and fixed draw orders
 * settle what covers what.
 */
#include "scene/panels.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_anchor.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_widgets.h"
#include "presentation/card_view.h"
#include "presentation/ui_controller.h"
#include "scene/dialog_frame.h"
#include "scene/leaderboard_dialog.h"
#include "scene/rules_scroll.h"
#include "scene/rules_text.h"
#include "scene/save_notice.h"
#include "scene/shape_watch.h"
#include "scene/ui_style.h"
#include "services/vela_sdk.h"

namespace phom::scene {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kTitleBand = kDialogTitleBand;
constexpr float kCloseSize = 0.8f;
constexpr Vector2 kWide{3.8f, 1.0f};
// The view of a 16:9 screen, which the backdrops are made for.
constexpr Vector2 kView{25.6f, 14.4f};
// App slots per box: the more-apps list fills at most this many.
constexpr int kSlots = more_apps::MoreAppsController::kLinkCount;

// Draw-order bands, one per panel.
constexpr int kStartOrder = 900;
// Below the start menu's 900, so the menu covers the bar when both are shown.
constexpr int kPlayingOrder = 650;
// Above the start menu (900 to 920) and the playing bar (650), below every dialog: the one
// backdrop serves the dialogs opened from either.
constexpr int kOverlayOrder = 1000;
constexpr int kOptionOrder = 1100;
constexpr int kResumeOrder = 1200;
constexpr int kPausedOrder = 1300;
constexpr int kSettingsOrder = 1400;
constexpr int kRuleOrder = 1500;
constexpr int kMoreAppOrder = 1600;
// Half a step is room enough: a dialog's own parts here go no higher than its order + 3.
constexpr int kLeaderboardOrder = 1650;
// Shared by the quit and the reset questions. The reset one opens over the settings, so this must
// stay above kSettingsOrder.
constexpr int kQuitOrder = 1700;
// Over everything: the game not being saved matters whatever is open.
constexpr int kSaveNoticeOrder = 1800;

// The rules panel, by shape of table: its size, lines this many characters wide and this many
// seen at once, this far apart.
struct RulesShape {
  // In view units, the same as the positions below; the shape callback in BuildRulePanel works out
  // every place from it.
  Vector2 size;
  int width;
  int visibleLines;
};
// Size, width and line count belong together: 20 lines span 19 × 0.47 = 8.93 of the 12.9 height,
// and the rest holds the title, the margins and the page indicator.
constexpr RulesShape kWideRules{{18.4f, 12.9f}, 90, 20};
// 40 lines span 39 × 0.47 = 18.33 of 22.4. A change to the line count or the line height has to
// leave about 4 units free here as well.
constexpr RulesShape kTallRules{{12.6f, 22.4f}, 56, 40};
// Used twice, for the scroll view's step and for finding the last line's place, so that the lower
// arrow and the indicator follow the text.
constexpr float kRulesLineHeight = 0.47f;

// The parts the builders are made of. It holds references only and lives no longer than
// BuildPanels, so a click handler must capture the controller or the navigation themselves, never
// the Kit.
class Kit {
 public:
  Kit(engine::Scene& into, GameSceneContent& art, UIController& controller,
      engine::UINavigation& panels)
      : scene(into), content(art), ui(controller), navigation(panels) {}

  // A dialog in the middle of the view: its frame takes the taps that miss its buttons.
  GameObject& Dialog(const char* name, Vector2 size, const char* title, int order,
                     std::optional<TableShape> only = std::nullopt) {
    // Without `only`, the dialog is left to MakeDialog for any table shape; the rules panel passes
    // one because it changes its own frame and contents when the shape changes.
    return MakeDialog(scene, content.ui, navigation, name, size, title, order, only);
  }

  engine::Button& Button(GameObject& parent, const char* name, ButtonStyle style, Vector2 size,
                         const char* label, Vector3 at, int order, std::function<void()> click,
                         float fontSize = 0.42f) {
    // Gold is the one light button face here: it takes dark ink, the other styles light ink.
    const engine::Color ink = style == ButtonStyle::kGold ? kInkDark : kInkLight;
    return engine::MakeButton(scene, &parent, name, content.ui.Button(style, size), label,
                              ButtonText(fontSize, ink), at, order, std::move(click));
  }

  engine::Button& SymbolButton(GameObject& parent, const char* name, Symbol symbol, float size,
                               Vector3 at, int order, std::function<void()> click) {
    // The symbol is part of the sprite, so the label is empty and its font size has nothing to
    // draw.
    return engine::MakeButton(scene, &parent, name, content.ui.SymbolButton(symbol, size), "",
                              ButtonText(0.3f), at, order, std::move(click));
  }

  engine::Button& Close(GameObject& dialog, Vector2 size, int order, std::function<void()> click) {
    // One above the order + 2 that dialog contents use, so that the cross stays on top of them.
    return SymbolButton(dialog, "Close", Symbol::kClose, kCloseSize, ClosePlace(size), order + 3,
                        std::move(click));
  }

  engine::TextLabel& Text(GameObject& parent, const char* name, const std::string& text,
                          const engine::TextStyle& style, Vector3 at, int order) {
    // Text is placed relative to its parent, so moving or hiding the panel takes it along.
    return engine::MakeText(scene, &parent, name, text, style, at, order);
  }

  // A question in the middle of the view: two lines of text over a red button that does it and a
  // green one that does not, each named by its object's name and its label.
  struct Answer {
    // Object name of the button, as against the label, which is what the player reads.
    const char* name;
    const char* label;
    // What the tap does, closing the dialog included: Ask adds no hiding of its own.
    std::function<void()> click;
  };
  struct Question {
    GameObject* dialog;
    // Kept so that a caller can write the lines later, as the quit question does each time it
    // opens.
    std::array<engine::TextLabel*, 2> lines;
  };
  // Builds the dialog hidden behind no button of its own: a caller opens it by `name`. There is no
  // cross, so the two answers are the ways out it offers. The answers come by value because their
  // handlers are moved into the buttons.
  Question Ask(const char* name, const char* title, const std::array<std::string, 2>& lines,
               Answer yes, Answer no) {
    constexpr Vector2 kSize{9.6f, 5.6f};
    constexpr Vector2 kAnswer{3.4f, 1.0f};
    const int order = kQuitOrder;
    GameObject& dialog = Dialog(name, kSize, title, order);
    Question asked{&dialog, {}};
    // The lines sit at y = 1.15 and 0.6, above the answers at -0.9.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      asked.lines[i] = &Text(dialog, i == 0 ? "Line0" : "Line1", lines[i], BodyText(0.38f),
                             {0, 1.15f - 0.55f * static_cast<float>(i), 0}, order + 2);
    }
    Button(dialog, yes.name, ButtonStyle::kRed, kAnswer, yes.label, {-2.0f, -0.9f, 0}, order + 2,
           std::move(yes.click), 0.46f);
    Button(dialog, no.name, ButtonStyle::kGreen, kAnswer, no.label, {2.0f, -0.9f, 0}, order + 2,
           std::move(no.click), 0.46f);
    return asked;
  }

  // Hides this element and the backdrop behind it.
  std::function<void()> Dismiss(const char* name) const {
    // The navigation's address and the name pointer are copied, so the handler outlives the Kit;
    // `name` must be a string literal or live as long. Since the backdrop goes too, this suits a
    // dialog opened straight from a screen, not one lying over another dialog.
    return [nav = &navigation, name] {
      nav->Hide(name);
      nav->Hide("Overlay");
    };
  }
  // Shows the backdrop, then this element.
  std::function<void()> Open(const char* name) const {
    // The name must match the object name given when the panel was built; nothing checks this at
    // compile time.
    return [nav = &navigation, name] {
      nav->Show("Overlay");
      nav->Show(name);
    };
  }

  // None of these is owned: all four must outlive the building, and the controller and the
  // navigation must outlive the buttons, whose handlers keep reaching them.
  engine::Scene& scene;
  GameSceneContent& content;
  UIController& ui;
  engine::UINavigation& navigation;
};

// Ties an object to a fraction of the screen, {0, 1} being the top left corner and {0.5, 0.5} the
// middle, plus an offset in view units. Place is called at once so that the object does not wait
// for a later update to be in position.
void Anchor(GameObject& object, Vector2 fraction, Vector2 offset = {}, bool fill = false) {
  object.AddComponent<engine::ScreenAnchor>(fraction, offset, fill).Place();
}

// A strip or grid of app slots: inactive until their icons arrive; a slot's child 0 is its name.
GameObject& AppBox(Kit& kit, GameObject& parent, const char* name, Vector3 at, int columns,
                   Vector2 spacing, float icon, float fontSize, int order) {
  GameObject& box = kit.scene.Create(name, &parent);
  box.SetLocalPosition(at);
  // Whole division: the slot count should be a multiple of `columns`, or the rows are no longer
  // centred on the box.
  const int rows = kSlots / columns;
  for (int k = 0; k < kSlots; ++k) {
    // Slots fill row by row from the top left. With 4 columns 3.0 apart, column 0 lies at (0 -
    // 1.5) × 3.0 = -4.5 and column 3 at 4.5.
    const int column = k % columns, row = k / columns;
    const Vector3 place{
        (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * spacing.x,
        (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * spacing.y, 0};
    // Both boxes send the same slot number to onClickApp, so slot k must stand for the same app in
    // the strip and in the dialog.
    engine::Button& slot = engine::MakeButton(
        kit.scene, &box, "Slot" + std::to_string(k), {"more_apps_placeholder", {icon, icon}}, "",
        BodyText(fontSize), place, order, [&ui = kit.ui, k] { ui.onClickApp(k); });
    // Moves the name under the icon: for a 1.9 icon and 0.32 text, 0.95 + 0.256 = 1.206 below the
    // slot's middle. The start menu's strip passes a text size of 0 and so shows icons alone.
    if (engine::TextLabel* label = engine::ButtonLabel(slot)) {
      label->gameObject().SetLocalPosition({0, -icon / 2 - fontSize * 0.8f, 0});
    }
    slot.gameObject().SetActive(false);
  }
  return box;
}

// The start menu is a full screen, not a dialog: it is created and registered by hand, has no
// frame, and opens without the backdrop.
void BuildStartPanel(Kit& kit) {
  engine::Scene& scene = kit.scene;
  UIController& ui = kit.ui;
  const int order = kStartOrder;
  GameObject& panel = scene.Create("StartPanel");
  kit.navigation.Register(panel);
  ui.StartPanel = &panel;

  GameObject& shade =
      engine::MakeImage(scene, &panel, "Shade",
                        kit.content.ui.Backdrop(kView, {0.05f, 0.2f, 0.12f, 1}, true), {}, order)
          .gameObject();
  // Takes the taps that miss the menu's buttons, which would otherwise reach the table drawn
  // beneath.
  shade.AddComponent<engine::TouchArea>();
  Anchor(shade, {0.5f, 0.5f}, {}, true);

  // A fan of five cards over the title.
  const int faces[] = {0, 51, 46, 41, 39};  // A♠, K♥, Q♦, J♣, 10♥
  // The cards lie on a circle of radius 4.2 about (0, -0.2), turned 28, 14, 0, -14 and -28
  // degrees. The first has x = -4.2 × sin 28° = -1.97 and y = 4 + 4.2 × (cos 28° - 1) = 3.51; the
  // middle one is at (0, 4). The rising draw order lays each card over the one to its left.
  for (int i = 0; i < 5; ++i) {
    const float degrees = 14.0f * static_cast<float>(2 - i);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float radius = 4.2f;
    engine::SpriteRenderer& card = engine::MakeImage(
        scene, &panel, "FanCard" + std::to_string(i),
        kit.content.look.faces[static_cast<std::size_t>(faces[i])],
        {-radius * std::sin(radians), 4.0f + radius * (std::cos(radians) - 1), 0}, order + 1 + i);
    card.gameObject().SetLocalEulerAngles({0, 0, degrees});
  }
  kit.Text(panel, "Title", "PHỎM", ButtonText(1.25f, kGold), {0, 1.45f, 0}, order + 10);
  kit.Text(panel, "Subtitle", "Tá lả · bạn và ba máy", BodyText(0.42f, kInkLight), {0, 0.55f, 0},
           order + 10);

  // Play on its own, then two rows of two, and quitting under them.
  const float top = -0.5f, step = 1.05f, side = 1.5f;
  // Two of these side by side, 1.5 either side of the middle, leave a gap of 0.2: the left one
  // ends at -1.5 + 1.4 = -0.1.
  const Vector2 half{2.8f, 0.9f};
  kit.Button(
      panel, "btnPlay", ButtonStyle::kGold, kWide, "Chơi", {0, top, 0}, order + 20,
      [&ui] { ui.onClickStartMenu(); }, 0.5f);
  kit.Button(panel, "btnSettings", ButtonStyle::kGreen, half, "Cài đặt", {-side, top - step, 0},
             order + 20, kit.Open("SettingsPanel"));
  kit.Button(panel, "btnRules", ButtonStyle::kGreen, half, "Luật chơi", {side, top - step, 0},
             order + 20, kit.Open("RulePanel"));
  kit.Button(panel, "btnLeaderboard", ButtonStyle::kBlue, half, "Xếp hạng",
             {-side, top - 2 * step, 0}, order + 20, [] {
               // Checked at the tap, not while building: with no games service there, the button
               // does nothing.
               if (VelaSDK::instance != nullptr) VelaSDK::instance->ShowLeaderboard();
             });
  kit.Button(panel, "btnStatistics", ButtonStyle::kBlue, half, "Thống kê",
             {side, top - 2 * step, 0}, order + 20, kit.Open("StatisticsPanel"));
  kit.Button(panel, "btnQuit", ButtonStyle::kRed, half, "Thoát", {0, top - 3 * step, 0}, order + 20,
             [&ui] { ui.onClickButtonQuit(); });

  // The other-games strip: hidden with its caption when the feed cannot be had.
  GameObject& caption = scene.Create("txtGameKhac", &panel);
  // The strip and its button are children of the caption, so their places count from here and
  // hiding the caption hides all of them.
  caption.SetLocalPosition({0, -5.15f, 0});
  kit.Text(caption, "Caption", "Game khác", BodyText(0.34f, kMuted), {-4.4f, 0, 0}, order + 10);
  ui.boxMoreApps2 = &AppBox(kit, caption, "boxMoreApps2", {-0.4f, -0.95f, 0}, 8, {1.1f, 0}, 0.9f,
                            0.0f, order + 20);
  kit.Button(
      caption, "btnMoreApps", ButtonStyle::kBlue, {1.9f, 0.7f}, "Xem thêm", {5.0f, -0.95f, 0},
      order + 20, [&ui] { ui.onClickMoreApp(); }, 0.32f);
}

void BuildOverlay(Kit& kit) {
  // It has no parent, so hiding the start menu or the bar leaves it as it is; Open and Dismiss
  // reach it by the name "Overlay".
  engine::SpriteRenderer& backdrop =
      engine::MakeImage(kit.scene, nullptr, "Overlay",
                        kit.content.ui.Backdrop(kView, {0, 0, 0, 0.58f}), {}, kOverlayOrder);
  // Makes the dialogs modal to touch: a tap beside a dialog stops here instead of pressing a
  // button of the screen beneath.
  backdrop.gameObject().AddComponent<engine::TouchArea>();
  Anchor(backdrop.gameObject(), {0.5f, 0.5f}, {}, true);
  kit.navigation.Register(backdrop.gameObject(), engine::UINavigation::Animation::kFade);
}

// The new-deal dialog. Dealing and closing both go through the controller rather than Dismiss,
// which leaves it to decide what happens next.
void BuildOptionPanel(Kit& kit) {
  UIController& ui = kit.ui;
  const Vector2 size{10.5f, 6.2f};
  const int order = kOptionOrder;
  GameObject& panel = kit.Dialog("OptionPanel", size, "Ván mới", order);
  const engine::TextStyle body = BodyText(0.38f);
  kit.Text(panel, "Line0", "Bạn ngồi phía dưới, chơi cùng ba máy.", body, {0, 1.25f, 0}, order + 2);
  kit.Text(panel, "Line1", "Cái được chia 10 lá, mỗi người khác 9 lá.", body, {0, 0.65f, 0},
           order + 2);
  kit.Text(panel, "Line2", "Ai thắng ván sẽ cầm cái ván sau.", body, {0, 0.05f, 0}, order + 2);
  kit.Button(
      panel, "btnStartNewGame", ButtonStyle::kGold, kWide, "Bắt đầu", {0, -1.55f, 0}, order + 2,
      [&ui] { ui.onClickStartNewGame(); }, 0.5f);
  kit.Close(panel, size, order, [&ui] { ui.onClickCloseOptionPanel(); });
}

// Offers an unfinished deal. All three ways out, the cross included, are the controller's
// handlers, so this panel changes no saved state itself.
void BuildResumePanel(Kit& kit) {
  UIController& ui = kit.ui;
  const Vector2 size{11.0f, 5.8f};
  const int order = kResumeOrder;
  GameObject& panel = kit.Dialog("ResumePanel", size, "Chơi tiếp?", order);
  ui.ResumePanel = &panel;
  const engine::TextStyle body = BodyText(0.38f);
  kit.Text(panel, "Line0", "Bạn còn một ván dở.", body, {0, 1.05f, 0}, order + 2);
  kit.Text(panel, "Line1", "Chơi tiếp ván dở, hay bỏ nó để chơi ván mới?", body, {0, 0.45f, 0},
           order + 2);
  kit.Button(
      panel, "btnResumeLastGame", ButtonStyle::kGold, kWide, "Chơi tiếp", {-2.2f, -0.95f, 0},
      order + 2, [&ui] { ui.onClickResumeLastGame(); }, 0.46f);
  // One way to a new deal: the old one is given up when the new one is dealt, not before, so
  // closing the new-game panel still leaves it to resume.
  kit.Button(
      panel, "btnVanMoi", ButtonStyle::kGreen, kWide, "Ván mới", {2.2f, -0.95f, 0}, order + 2,
      [&ui] { ui.onClickVanMoiPanelResume(); }, 0.46f);
  kit.Close(panel, size, order, [&ui] { ui.onClickExitPanelResume(); });
}

// The bar of round buttons over the table. They are made at the origin, and their anchors then
// give them their real places.
void BuildPlayingPanel(Kit& kit) {
  UIController& ui = kit.ui;
  GameObject& bar = kit.scene.Create("PlayingPanel");
  kit.navigation.Register(bar);
  ui.PlayingPanel = &bar;
  const float size = 1.05f;
  // Each button is tied to the top left corner on its own, so the bar keeps its distance from the
  // corner on any screen shape. Steps of 1.25 between buttons 1.05 wide leave gaps of 0.2.
  const auto place = [&](engine::Button& button, float x) {
    Anchor(button.gameObject(), {0, 1}, {x, -0.78f});
  };
  place(kit.SymbolButton(bar, "btnPause", Symbol::kPause, size, {}, kPlayingOrder,
                         [&ui] { ui.onClickPause(); }),
        0.78f);
  place(kit.SymbolButton(bar, "btnSettings", Symbol::kSettings, size, {}, kPlayingOrder,
                         kit.Open("SettingsPanel")),
        2.03f);
  place(kit.SymbolButton(bar, "btnRules", Symbol::kRules, size, {}, kPlayingOrder,
                         kit.Open("RulePanel")),
        3.28f);
  place(kit.SymbolButton(bar, "btnStatistics", Symbol::kStatistics, size, {}, kPlayingOrder,
                         kit.Open("StatisticsPanel")),
        4.53f);
}

// The table's reset hides every card at once, but a card paused in the middle of a move would
// finish it once time runs again and grow back under the menu: each is held unseen for as long
// as a move lasts.
void BackToMenu(UIController& ui, const GameController& table) {
  // Comes first: it resets the table, and the tweens below must start after that to hold the cards
  // in the state it leaves.
  ui.onClickMenu();
  engine::Tweens& tweens = ui.engine().tweens();
  for (CardView* card : table.arrCardViews) {
    // The hold lasts that card's own moveSeconds. Slots without a view are skipped.
    if (card != nullptr) tweens.Scale(card->gameObject(), 0, card->moveSeconds());
  }
}

// The pause dialog has no cross: going on and leaving for the menu are its two ways out. The
// table's pointer is copied here for the menu button, so built.table.controller has to be set
// before the panels are built.
void BuildPausedPanel(Kit& kit, const GameScene& built) {
  UIController& ui = kit.ui;
  const Vector2 size{8.4f, 5.8f};
  const int order = kPausedOrder;
  GameObject& panel = kit.Dialog("PausedPanel", size, "Tạm dừng", order);
  ui.PausedPanel = &panel;
  kit.Text(panel, "Line0", "Ván chơi đang tạm dừng.", BodyText(0.38f), {0, 1.05f, 0}, order + 2);
  kit.Button(
      panel, "btnResume", ButtonStyle::kGold, {4.6f, 1.0f}, "Tiếp tục", {0, -0.15f, 0}, order + 2,
      [&ui] { ui.onClickResume(); }, 0.48f);
  kit.Button(
      panel, "btnMenu", ButtonStyle::kGreen, {4.6f, 0.9f}, "Về màn hình chính", {0, -1.45f, 0},
      order + 2, [&ui, table = built.table.controller] { BackToMenu(ui, *table); }, 0.38f);
}

// A row of choices side by side, ending at `right`, the chosen one showing ui.spriteSpeeds[1].
GameObject& ChoiceRow(Kit& kit, GameObject& panel, const char* name, const char* child,
                      const Vector2& choice, const std::vector<const char*>& labels,
                      const Vector3& right, int order, const std::function<void(int)>& chosen) {
  GameObject& row = kit.scene.Create(name, &panel);
  // The row's origin is the middle of its last button, so the right edge of that button falls on
  // `right`.
  row.SetLocalPosition({right.x - choice.x / 2, right.y, 0});
  const int count = static_cast<int>(labels.size());
  for (int i = 0; i < count; ++i) {
    // Counts back from the last choice. Three choices 1.7 wide lie at -3.6, -1.8 and 0, so a
    // longer row grows to the left and the right edge stays put.
    const float x = -static_cast<float>(count - 1 - i) * (choice.x + 0.1f);
    // Buttons start with the unchosen look, spriteSpeeds[0], so those sprites must be set before
    // this is called. `chosen` is copied into each handler, as the caller's function object is
    // gone once the row is built.
    engine::MakeButton(kit.scene, &row, std::string(child) + std::to_string(i),
                       kit.ui.spriteSpeeds[0], labels[static_cast<std::size_t>(i)],
                       ButtonText(0.34f), {x, 0, 0}, order, [chosen, i] { chosen(i); });
  }
  return row;
}

// Each row is a label on the left and a control on the right, 1.05 apart. The controls are left in
// the controller, which is also told of each tap; the panel itself keeps no setting.
void BuildSettingsPanel(Kit& kit) {
  UIController& ui = kit.ui;
  const Vector2 size{11.5f, 12.0f};
  const int order = kSettingsOrder;
  GameObject& panel = kit.Dialog("SettingsPanel", size, "Cài đặt", order);
  ui.SettingsPanel = &panel;
  const engine::TextStyle row = BodyText(0.42f, kInkLight, {0, 0.5f});
  const float left = -4.9f, toggleX = 3.9f;
  const Vector2 toggle{1.7f, 0.8f};
  // Index 0 is off and 1 is on, for all three toggles. Set before the buttons below, which take
  // their first look from it.
  ui.spriteSounds = {kit.content.ui.Toggle(false, toggle), kit.content.ui.Toggle(true, toggle)};

  kit.Text(panel, "SoundLabel", "Âm thanh", row, {left, 4.0f, 0}, order + 2);
  ui.btnSound =
      &engine::MakeButton(kit.scene, &panel, "btnSound", ui.spriteSounds[1], "", ButtonText(0.3f),
                          {toggleX, 4.0f, 0}, order + 2, [&ui] { ui.onClickBtnSound(); })
           .gameObject();
  kit.Text(panel, "GuiBaiLabel", "Gửi bài sau khi hạ", row, {left, 2.95f, 0}, order + 2);
  ui.btnGuiBai =
      &engine::MakeButton(kit.scene, &panel, "btnGuiBai", ui.spriteSounds[1], "", ButtonText(0.3f),
                          {toggleX, 2.95f, 0}, order + 2, [&ui] { ui.onClickOptionGuiBai(); })
           .gameObject();
  kit.Text(panel, "BonMauLabel", "Bộ bài bốn màu", row, {left, 1.9f, 0}, order + 2);
  ui.btnBonMau =
      &engine::MakeButton(kit.scene, &panel, "btnBonMau", ui.spriteSounds[0], "", ButtonText(0.3f),
                          {toggleX, 1.9f, 0}, order + 2, [&ui] { ui.onClickOptionBonMau(); })
           .gameObject();

  // The pace and the level: choices side by side, ending where the toggles end.
  const Vector2 choice{1.7f, 0.75f};
  // Index 0 is the plain look and 1 the chosen one. Both choice rows share them, and ChoiceRow
  // reads them, so this has to come first.
  ui.spriteSpeeds = {kit.content.ui.Button(ButtonStyle::kDark, choice),
                     kit.content.ui.Button(ButtonStyle::kGreen, choice)};
  // 3.9 + 0.85 = 4.75, the right edge of the toggles, which both rows of choices end at.
  const float right = toggleX + toggle.x / 2;
  kit.Text(panel, "SpeedLabel", "Tốc độ", row, {left, 0.85f, 0}, order + 2);
  ui.speedChoices =
      &ChoiceRow(kit, panel, "speedChoices", "Speed", choice, {"Chậm", "Vừa", "Nhanh"},
                 {right, 0.85f, 0}, order + 2, [&ui](int i) { ui.onChangeSpeed(i); });
  kit.Text(panel, "DifficultyLabel", "Độ khó", row, {left, -0.2f, 0}, order + 2);
  ui.difficultyChoices = &ChoiceRow(kit, panel, "difficultyChoices", "Difficulty", choice,
                                    {"Dễ", "Vừa", "Khó", "Cao thủ"}, {right, -0.2f, 0}, order + 2,
                                    [&ui](int i) { ui.onChangeDifficulty(i); });

  kit.Text(panel, "BackLabel", "Mặt sau lá bài", row, {left, -1.25f, 0}, order + 2);
  GameObject& samples = kit.scene.Create("tableChooseCards", &panel);
  samples.SetLocalPosition({0, -2.6f, 0});
  const std::vector<engine::Sprite>& backs = kit.content.look.backs;
  const float spacing = 2.2f;
  // One sample per back, centred on the panel whatever their number: three would lie at -2.2, 0
  // and 2.2. The index goes to onChangeTypeCards, so the samples must keep the order of `backs`.
  for (int i = 0; i < static_cast<int>(backs.size()); ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(backs.size() - 1) / 2) * spacing;
    engine::Button& sample = engine::MakeButton(
        kit.scene, &samples, "Back" + std::to_string(i), backs[static_cast<std::size_t>(i)], "",
        ButtonText(0.3f), {x, 0, 0}, order + 2, [&ui, i] { ui.onChangeTypeCards(i); });
    // Scales the whole button, so the card-back sprite is used as it is instead of a smaller one
    // being made.
    sample.gameObject().SetLocalScale({0.7f, 0.7f, 1});
  }
  ui.tableChooseCards = &samples;

  // One tap wipes the chips, the records, the statistics and the deal: it asks first.
  kit.Button(
      panel, "btnReset", ButtonStyle::kRed, {3.6f, 0.8f}, "Đặt lại tất cả", {-2.9f, -4.9f, 0},
      order + 2, [nav = &kit.navigation] { nav->Show("ResetPanel"); }, 0.36f);
  kit.Text(panel, "ResetNote", "Xoá ván dở, chip, thống kê và cài đặt",
           BodyText(0.3f, kMuted, {0, 0.5f}), {-0.7f, -4.9f, 0}, order + 2);
  // Closing the settings takes the backdrop with it, whether they were opened from the start menu
  // or from the table.
  kit.Close(panel, size, order, kit.Dismiss("SettingsPanel"));
}

// The rules' lines, wrapped at `width` characters, as the column's lines: each page padded to
// a whole window, so that page k begins at line k of a whole window's lines.
void FillRules(engine::Scene& scene, GameObject& column, const RulesShape& rules, int order) {
  // Empties the column from its end. Detaching a line is what lowers childCount, so the loop ends
  // and the new lines start from index 0 even if a destroyed object lingers for a while.
  while (column.childCount() > 0) {
    GameObject& line = *column.child(column.childCount() - 1);
    line.SetParent(nullptr, false);
    scene.Destroy(line);
  }
  for (const std::vector<RulesLine>& page :
       RulesPages(RulesLines(rules.width), rules.visibleLines)) {
    for (int i = 0; i < rules.visibleLines; ++i) {
      const RulesLine* line = i < static_cast<int>(page.size()) ? &page[i] : nullptr;
      const bool heading = line != nullptr && line->kind == RulesLine::Kind::kHeading;
      engine::TextStyle style = heading ? ButtonText(0.4f, kGold) : BodyText(0.33f, kInkLight);
      // Pivot at the left edge, so lines of any length start at the same x.
      style.pivot = {0, 0.5f};
      // Every line is made at the column's origin; their order as children is the order of the
      // text, and the scroll view spaces them.
      engine::MakeText(scene, &column, "Line", line != nullptr ? line->text : "", style, {},
                       order + 2);
    }
  }
}

// The rules are one column of text lines in a scroll view, turned by page with two arrows.
// Everything that depends on the table's shape is left to the callback at the end, which runs
// again when the shape changes.
void BuildRulePanel(Kit& kit, GameScene& built) {
  UIController& ui = kit.ui;
  const int order = kRuleOrder;
  GameObject& panel =
      kit.Dialog("RulePanel", kWideRules.size, "Luật chơi", order, TableShape::kWide);
  ui.RulePanel = &panel;
  GameObject& column = kit.scene.Create("RulesText", &panel);
  // Starts with the wide shape's window; the callback sets the count anew for the shape in use.
  auto& scroll = column.AddComponent<engine::ScrollView>(kRulesLineHeight, kWideRules.visibleLines);
  built.rules = &column;
  RulesScroll& scrolling = panel.AddComponent<RulesScroll>();
  scrolling.view = &scroll;
  // Each arrow greys at once when it reaches its end, before its own pressed look.
  scrolling.up = &kit.SymbolButton(panel, "btnUp", Symbol::kUp, 0.9f, {}, order + 3, [&scrolling] {
    scrolling.PreviousPage();
    scrolling.Refresh();
  });
  // Like the upper arrow, made at the origin and placed by the shape callback.
  scrolling.down =
      &kit.SymbolButton(panel, "btnDown", Symbol::kDown, 0.9f, {}, order + 3, [&scrolling] {
        scrolling.NextPage();
        scrolling.Refresh();
      });
  scrolling.indicator =
      &kit.Text(panel, "PageIndicator", "", BodyText(0.3f, kMuted), {}, order + 2);
  kit.Close(panel, kWideRules.size, order, [&ui] { ui.onClickExitRulePanel(); });
  // Both frames are made once and copied into the callback, so a change of shape only swaps them.
  const std::array<engine::Sprite, 2> frames = {
      kit.content.ui.Panel(kWideRules.size, kTitleBand, TableShape::kWide),
      kit.content.ui.Panel(kTallRules.size, kTitleBand, TableShape::kTall)};
  // Upright, narrower lines and more of them on a page: the text keeps its size.
  kit.scene.Create("RulesShape")
      .AddComponent<ShapeWatch>([&scene = kit.scene, &panel, &column, &scrolling, frames,
                                 order](TableShape shape) {
        // Works from the new size down: frame, column, lines, window, then arrows and indicator,
        // which need `top` and the line count.
        const bool tall = shape == TableShape::kTall;
        const RulesShape& rules = tall ? kTallRules : kWideRules;
        ReshapeDialog(panel, frames[tall ? 1 : 0], rules.size);
        const float top = rules.size.y / 2 - kTitleBand - 0.8f;
        // The column's origin is its first line's left end: x = -9.2 + 0.75 = -8.45 when wide,
        // -6.3 + 0.75 = -5.55 when tall.
        column.SetLocalPosition({-rules.size.x / 2 + 0.75f, top, 0});
        // The text is wrapped anew, at 90 or 56 characters, so the old lines cannot be kept.
        FillRules(scene, column, rules, order);
        scrolling.view->SetVisibleLines(rules.visibleLines);
        scrolling.view->ScrollTo(0);
        scrolling.view->Settle();
        // The page step must equal the window FillRules padded to, or page turns would drift from
        // the page starts.
        scrolling.page = rules.visibleLines;
        const float x = rules.size.x / 2 - 0.65f;
        // The middle of the last visible line: n lines have n - 1 gaps between them.
        const float bottom = top - kRulesLineHeight * static_cast<float>(rules.visibleLines - 1);
        scrolling.up->gameObject().SetLocalPosition({x, top - 0.2f, 0});
        scrolling.down->gameObject().SetLocalPosition({x, bottom + 0.2f, 0});
        scrolling.indicator->gameObject().SetLocalPosition({0, bottom - 0.62f, 0});
        // Last, once the view, the step and the places are all new, so the arrows and the
        // indicator show the new paging.
        scrolling.Refresh();
      })
      .Check();
}

// The larger list of apps, four to a row with names under the icons. Its slots go through the same
// AppBox as the start menu's strip.
void BuildMoreAppPanel(Kit& kit) {
  UIController& ui = kit.ui;
  const Vector2 size{13.5f, 8.6f};
  const int order = kMoreAppOrder;
  GameObject& panel = kit.Dialog("MoreAppPanel", size, "Game khác", order);
  ui.MoreAppPanel = &panel;
  ui.boxMoreApps =
      &AppBox(kit, panel, "boxMoreApps", {0, -0.45f, 0}, 4, {3.0f, 3.3f}, 1.9f, 0.32f, order + 2);
  kit.Close(panel, size, order, [&ui] { ui.onClickExitMoreApp(); });
}

// The question before quitting. Staying hides the backdrop as well, because no other dialog is
// meant to remain beneath it.
void BuildQuitPanel(Kit& kit) {
  UIController& ui = kit.ui;
  // The lines are written when the dialog opens: they say whether a deal is kept.
  const Kit::Question asked = kit.Ask("QuitPanel", "Thoát game?", {"", ""},
                                      {"btnQuitYes", "Thoát", [&ui] { ui.onClickQuit(); }},
                                      {"btnQuitNo", "Ở lại", kit.Dismiss("QuitPanel")});
  ui.QuitPanel = asked.dialog;
  // Hands the two empty labels to the controller, which has the text to put in them.
  ui.quitNote = asked.lines;
}

// The question before wiping everything, opened from the settings without showing the backdrop
// again, since it is already up behind them.
void BuildResetPanel(Kit& kit) {
  UIController& ui = kit.ui;
  ui.ResetPanel =
      kit.Ask("ResetPanel", "Đặt lại tất cả?",
              {"Chip, thống kê, cài đặt và ván dở", "sẽ bị xoá, không lấy lại được."},
              {"btnResetYes", "Xoá hết",
               [&ui] {
                 // The wipe goes before the replay, so that the new start reads the emptied store
                 // and not the old one.
                 ui.onClickReset();
                 // Everything restarts from the fresh store: the chips the table holds too.
                 ui.OnReplay();
               }},
              // The settings stay open beneath: only the question goes.
              {"btnResetNo", "Thôi", [nav = &kit.navigation] { nav->Hide("ResetPanel"); }})
          .dialog;
}

// Builds the dialog's labels empty and hands them to a LeaderboardDialog on an object of its own,
// outside the panel; its Open fills them and shows the panel.
void BuildLeaderboardPanel(Kit& kit) {
  const Vector2 size{10.0f, 8.2f};
  const int order = kLeaderboardOrder;
  GameObject& panel = kit.Dialog("LeaderboardPanel", size, "Bảng xếp hạng", order);
  kit.ui.LeaderboardPanel = &panel;
  LeaderboardDialog& dialog = kit.scene.Create("Leaderboard").AddComponent<LeaderboardDialog>();
  dialog.navigation = &kit.navigation;
  kit.Text(panel, "Caption", "Số chip của bạn sau mỗi ván", BodyText(0.34f, kMuted),
           {0, size.y / 2 - kTitleBand - 0.6f, 0}, order + 2);
  // Exactly kRows rows, 0.58 apart, the number Open fills. Scores and dates have their pivot at
  // the right edge, so figures of different lengths line up at x = 0.9 and 4.2.
  for (int i = 0; i < LeaderboardDialog::kRows; ++i) {
    const float y = size.y / 2 - kTitleBand - 1.35f - 0.58f * static_cast<float>(i);
    LeaderboardDialog::Row row;
    row.rank = &kit.Text(panel, "Rank", "", ButtonText(0.38f, kGold), {-3.6f, y, 0}, order + 2);
    row.score = &kit.Text(panel, "Score", "", BodyText(0.38f, kInkLight, {1, 0.5f}), {0.9f, y, 0},
                          order + 2);
    row.date =
        &kit.Text(panel, "Date", "", BodyText(0.32f, kMuted, {1, 0.5f}), {4.2f, y, 0}, order + 2);
    dialog.rows.push_back(row);
  }
  // Lies over the area of the rows, for a board with nothing in them.
  dialog.none = &kit.Text(panel, "None", "Chưa có điểm nào: chơi hết một ván nhé.", BodyText(0.36f),
                          {0, 0.3f, 0}, order + 2);
  kit.Close(panel, size, order, kit.Dismiss("LeaderboardPanel"));
}

// A dark red note at the top of the screen, between the top seat's hand and the score board,
// clear of the start menu too; shown while the store fails to save.
void BuildSaveNotice(Kit& kit) {
  // Not registered with the navigation: the SaveNotice component watches over it, apart from the
  // panels that open and close.
  GameObject& notice = kit.scene.Create("SaveNotice");
  // A share of the width, not a distance: narrower screens bring the score board closer.
  Anchor(notice, {0.66f, 1}, {0, -0.72f});
  // With its middle 0.72 below the top edge, the plate reaches from 0.16 to 1.28 under it.
  const Vector2 size{6.0f, 1.12f};
  engine::MakeImage(kit.scene, &notice, "Plate",
                    kit.content.ui.Box(size, {0.42f, 0.07f, 0.05f, 0.94f}, 0.18f, kGold), {},
                    kSaveNoticeOrder);
  kit.Text(notice, "Title", "Không lưu được ván chơi", ButtonText(0.28f, kGold), {0, 0.23f, 0},
           kSaveNoticeOrder + 1);
  SaveNotice& watch = notice.AddComponent<SaveNotice>();
  // The reason is left empty here, for the component to fill in.
  watch.reason = &kit.Text(notice, "Reason", "", BodyText(0.26f, kInkLight), {0, -0.23f, 0},
                           kSaveNoticeOrder + 1);
}

}  // namespace

// Needs built.ui, built.navigation and built.table.controller set beforehand, and itself sets
// built.rules. The start menu is shown at the end, when every panel exists and is known to the
// navigation.
void BuildPanels(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  Kit kit(scene, content, *built.ui, *built.navigation);
  BuildStartPanel(kit);
  BuildPlayingPanel(kit);
  BuildOverlay(kit);
  BuildOptionPanel(kit);
  BuildResumePanel(kit);
  BuildPausedPanel(kit, built);
  BuildSettingsPanel(kit);
  BuildRulePanel(kit, built);
  BuildMoreAppPanel(kit);
  BuildLeaderboardPanel(kit);
  BuildResetPanel(kit);
  BuildQuitPanel(kit);
  BuildSaveNotice(kit);
  built.navigation->Show("StartPanel");
}

}  // namespace phom::scene
