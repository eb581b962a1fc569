/*
 * Builds the objects around the card table in one pass: sounds, the UI controller, its hidden
 * controls, the deck counter, the score board, the refusal note and the dealer. Helpers create
 * each object under its parent and store its pointer in a controller field, so later code reaches
 * it through the controller and not by searching the scene. A press travels from a button's
 * callback to a controller handler. The panels, settings widgets and table are not made here, and
 * the controller skips fields left null.
 */
#include "presentation/ui_scene.h"

#include <string>
#include <utility>

#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/text_label.h"
#include "presentation/refusal_toast.h"
#include "presentation/ui_button.h"

namespace phom {

namespace {

// Higher orders draw in front: controls at 500, the replay control at 600 over them, and the
// refusal words at 650 over both.
constexpr int kControlOrder = 500;
constexpr int kReplayOrder = 600;
constexpr int kToastOrder = 650;
constexpr engine::Vector2 kControlSize{1.4f, 0.7f};
// A firework's own lifetime: the routine that makes them never removes them.
constexpr double kFireWorkSeconds = 1.0;

// The name serves both the object and its sprite, so renaming a control also changes which picture
// it asks for.
engine::GameObject& AddControl(engine::Scene& scene, engine::GameObject& parent, std::string name,
                               engine::Vector3 position, int order, std::function<void()> click) {
  engine::GameObject& control = scene.Create(name, &parent);
  control.SetPosition(position);
  control.AddComponent<engine::SpriteRenderer>(engine::Sprite{name, kControlSize})
      .SetSortingOrder(order);
  control.AddComponent<engine::TouchArea>();
  control.AddComponent<UIButton>().onClick = std::move(click);
  // The active flag is the control's visibility, so it stays unseen until the controller shows it.
  control.SetActive(false);
  return control;
}

// The parent may be null, as it is for the deck counter when there is no deck.
engine::TextLabel& AddLabel(engine::Scene& scene, engine::GameObject* parent, std::string name,
                            engine::Vector3 position) {
  engine::GameObject& object = scene.Create(std::move(name), parent);
  object.SetPosition(position);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetSortingOrder(kControlOrder);
  return label;
}

// Rows run downwards in seat order, from y 6.6 for seat 0 to 5.1 for seat 3. The chips label must
// stay the first child of its row, because the controller finds it as child 0.
void AddScoreBoard(engine::Scene& scene, UIController& ui) {
  engine::GameObject& board = scene.Create("scoreBoard");
  for (int seat = 0; seat < 4; ++seat) {
    const float y = 6.6f - 0.5f * static_cast<float>(seat);
    engine::TextLabel& name = AddLabel(scene, &board, "Score" + std::to_string(seat), {9.5f, y, 0});
    AddLabel(scene, &name.gameObject(), "Chips", {11.5f, y, 0});
  }
  ui.scoreBoard = &board;
}

// The component sits on the outer object and only the inner note is switched off, so hiding the
// note leaves the component active.
void AddToast(engine::Scene& scene, UIController& ui) {
  engine::GameObject& object = scene.Create("RefusalToast", &ui.gameObject());
  RefusalToast& toast = object.AddComponent<RefusalToast>();
  toast.note = &scene.Create("Note", &object);
  toast.words = &AddLabel(scene, toast.note, "Words", {});
  // Replaces the order AddLabel gave, which would put the words behind the replay control.
  toast.words->SetSortingOrder(kToastOrder);
  toast.note->SetActive(false);
  ui.toast = &toast;
}

void AddSounds(engine::Scene& scene, UIScene& built, const PostToMainThread& post) {
  SoundController& sounds = scene.Create("SoundController").AddComponent<SoundController>();
  auto clip = [](const char* name) {
    engine::AudioClip named;
    named.name = name;
    return named;
  };
  sounds.clipGetCardFromBoard = clip("clipGetCardFromBoard");
  sounds.clipPlayCard = clip("clipPlayCard");
  sounds.clipWin = clip("clipWin");
  sounds.clipLose = clip("clipLose");
  sounds.clipDownCards = clip("clipDownCards");
  sounds.clipEatCards = clip("clipEatCards");
  sounds.clipButtonPress = clip("clipButtonPress");
  sounds.SetPostToMainThread(post);
  built.sounds = &sounds;
}

}  // namespace

UIScene BuildUIScene(engine::Scene& scene, const UISceneConfig& config) {
  UIScene built;
  // The sounds first: the UI controller's start sets the player's volume.
  AddSounds(scene, built, config.post);

  engine::GameObject& object = scene.Create("UIController");
  UIController& ui = object.AddComponent<UIController>();
  ui.SetPostToMainThread(config.post);
  // The controller's start uses the sounds and the screen targets, so both are set before it runs.
  ui.sounds = built.sounds;
  ui.screen = config.screen;
  ui.listHoldMainPlayer = config.listHoldMainPlayer;
  ui.chooseCardArrow = &scene.Create("chooseCardArrow", &object);
  ui.fireWorkPrefab = {
      "FireWork", [](engine::GameObject& firework) {
        firework.AddComponent<engine::SpriteRenderer>(engine::Sprite{"firework", {2, 2}});
        firework.scene().Destroy(firework, kFireWorkSeconds);
      }};

  engine::GameObject& controls = scene.Create("Controls", &object);
  // The handler pointer is captured by value because the parameter is gone once this call returns,
  // while the button keeps the callback for later presses.
  auto add = [&](const char* name, float x, float y, void (UIController::*handler)()) {
    return &AddControl(scene, controls, name, {x, y, 0}, kControlOrder,
                       [&ui, handler] { (ui.*handler)(); });
  };
  ui.btnGetCardFromBoard = add("btnGetCardFromBoard", 8.0f, -5.4f, &UIController::onClickBoc);
  ui.btnEat = add("btnEat", 9.6f, -5.4f, &UIController::onClickAn);
  ui.btnDanh = add("btnDanh", 8.0f, -6.4f, &UIController::onClickDanh);
  ui.btnDownCard = add("btnDownCard", 9.6f, -6.4f, &UIController::onClickHa);
  ui.btnGiveCard = add("btnGiveCard", 11.2f, -6.4f, &UIController::onClickGuiBai);
  ui.btnKetThucGuiBai = &AddControl(scene, *ui.btnGiveCard, "btnKetThucGuiBai", {9.6f, -4.4f, 0},
                                    kControlOrder, [&ui] { ui.onClickKetThucGuiBai(); });
  // Shown and hidden with the send control, its parent.
  ui.btnKetThucGuiBai->SetActive(true);
  ui.btnXep = add("btnXep", 11.2f, -5.4f, &UIController::onClickXep);
  ui.btnHint = add("btnHint", 11.2f, -3.4f, &UIController::onClickHint);
  ui.btnOut = add("btnOut", 11.2f, -4.4f, &UIController::onClickOutCard);
  // Made without the shorthand above because it needs the higher drawing order.
  ui.btnNewGame = &AddControl(scene, controls, "btnNewGame", {0, -1.6f, 0}, kReplayOrder,
                              [&ui] { ui.onClickNewGame(); });

  // Without a deck the counter is still made, at the origin and with no parent.
  const engine::Vector3 deck = config.Deck != nullptr ? config.Deck->position() : engine::Vector3{};
  ui.txtSoBai = &AddLabel(scene, config.Deck, "txtSoBai", deck);
  AddScoreBoard(scene, ui);
  AddToast(scene, ui);
  built.ui = &ui;

  // The dealer lives on the deck object, so a scene without a deck gets none.
  if (config.Deck != nullptr) {
    built.dealer = &config.Deck->AddComponent<DealerController>();
    built.dealer->ui = &ui;
  }
  return built;
}

}  // namespace phom
