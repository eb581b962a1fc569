/*
 * Sends each key press of the frame to the UI handler that fits what is on screen, and wires the
 * keyboard's parts into a scene. Update picks one of three routes: the open dialog, the table or
 * the start menu. The table route drives the HandCursor with the arrows and calls the controller's
 * click handlers for the rest. BuildKeyboardPlay creates the cursor, its ring, the key handler and
 * the hand drag on one root object, then adds the keycaps that show the same keys.
 */
#include "scene/keyboard_play.h"

#include <string_view>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_canvas.h"
#include "engine/ui_widgets.h"
#include "presentation/table_look.h"
#include "presentation/ui_button.h"
#include "scene/hand_reorder.h"
#include "scene/key_hints.h"
#include "scene/result_panel.h"
#include "scene/ui_style.h"

namespace phom::scene {

namespace {

// The result is dereferenced unchecked, so pass only characters that KeyOfCharacter maps to a key.
constexpr engine::Key Letter(char c) { return *engine::KeyOfCharacter(c); }

// The ring stands this far out of the card all round.
constexpr float kRingMargin = 0.09f;

// Looks at direct children only. A null parent or an unknown name gives nullptr, which AddKeyHint
// accepts by adding nothing.
engine::GameObject* FindChild(engine::GameObject* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  for (int i = 0; i < parent->childCount(); ++i) {
    if (parent->child(i)->name() == name) return parent->child(i);
  }
  return nullptr;
}

// The object of that name, shown or not.
engine::GameObject* Named(const engine::Scene& scene, std::string_view name) {
  for (engine::GameObject* object : scene.Objects()) {
    if (object->name() == name) return object;
  }
  return nullptr;
}

}  // namespace

// The overlay is tested first because the table's panel may still be showing beneath a dialog, and
// its keys must not act then. Auto-repeats pass on to the table alone, where AtTable sorts them
// out.
void KeyboardPlay::Update() {
  if (ui == nullptr || navigation == nullptr) return;
  for (const engine::KeyPress& press : engine().input().keyPresses()) {
    // Asked again for every key: a key may open a dialog or leave the table for the next one.
    if (navigation->IsShowing("Overlay")) {
      if (!press.repeat) UnderDialog(press.key);
    } else if (engine::IsShowing(ui->PlayingPanel)) {
      AtTable(press);
    } else if (engine::IsShowing(ui->StartPanel) && !press.repeat) {
      OnStartMenu(press.key);
    }
  }
}

// The arrows are handled before the repeat test, so holding Right walks along the hand, while a
// held Space or Enter acts once.
void KeyboardPlay::AtTable(const engine::KeyPress& press) {
  switch (press.key) {
    case engine::Key::kLeft:
      if (cursor != nullptr) cursor->Step(-1);
      return;
    case engine::Key::kRight:
      if (cursor != nullptr) cursor->Step(1);
      return;
    case engine::Key::kUp:
    case engine::Key::kDown:
      if (cursor != nullptr) cursor->Lift(press.key == engine::Key::kUp);
      return;
    default:
      break;
  }
  if (press.repeat) return;
  switch (press.key) {
    case engine::Key::kEnter:
      // Enter serves two buttons: the lay-down button's being shown chooses that action, and
      // otherwise the key discards.
      if (IsShown(ui->btnDownCard)) {
        ui->onClickHa();
      } else {
        ui->onClickDanh();
      }
      return;
    case engine::Key::kSpace:
      ui->onClickBoc();
      return;
    case engine::Key::kF1:
      OpenRules();
      return;
    default:
      break;
  }
  if (press.key == Letter('e')) {
    ui->onClickAn();
  } else if (press.key == Letter('s')) {
    ui->onClickXep();
  } else if (press.key == Letter('g')) {
    ui->onClickGuiBai();
  } else if (press.key == Letter('b')) {
    ui->onClickKetThucGuiBai();
  } else if (press.key == Letter('h')) {
    ui->onClickHint();
  } else if (press.key == Letter('n')) {
    // Only once the deal is over, as the replay control: a deal in play is never thrown away.
    if (IsShown(ui->btnNewGame)) ui->onClickNewGame();
  } else if (press.key == Letter('p')) {
    ui->onClickPause();
  }
}

void KeyboardPlay::OnStartMenu(engine::Key key) {
  if (key == Letter('n')) {
    // One key never gives up a deal the player could go on with.
    if (table != nullptr && table->CanResume()) {
      ui->onClickStartMenu();
    } else {
      ui->onClickStartNewGame();
    }
  } else if (key == engine::Key::kF1) {
    OpenRules();
  }
}

// N means something different in each dialog, so the branches test which panel is showing; the
// first match wins and a key with no match does nothing.
void KeyboardPlay::UnderDialog(engine::Key key) {
  if (key == Letter('p') && engine::IsShowing(ui->PausedPanel)) {
    ui->onClickResume();
  } else if (key == Letter('n') && engine::IsShowing(ui->ResumePanel)) {
    ui->onClickVanMoiPanelResume();
  } else if (key == Letter('n') && navigation->IsShowing("OptionPanel")) {
    ui->onClickStartNewGame();
  } else if (key == Letter('n') && result != nullptr && result->showing()) {
    result->Close();
    ui->onClickNewGame();
  }
}

void KeyboardPlay::OpenRules() {
  // The overlay has to be shown along with the panel: Update reads it to route the following keys
  // to UnderDialog instead of the table or menu.
  navigation->Show("Overlay");
  navigation->Show("RulePanel");
}

// Call it once built holds the UI, navigation, table controller and result panel, since their
// pointers are copied here, and once the buttons exist, since a control not found gets no keycap.
void BuildKeyboardPlay(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  UIController& ui = *built.ui;
  engine::GameObject& root = scene.Create("KeyboardPlay");

  HandCursor& cursor = root.AddComponent<HandCursor>();
  cursor.ui = &ui;
  // The margin counts on both sides: 0.09 each way makes the ring 0.18 wider and taller than a
  // card.
  const engine::Vector2 around{kCardSize.x + 2 * kRingMargin, kCardSize.y + 2 * kRingMargin};
  cursor.ring = &engine::MakeImage(scene, &root, "CursorRing",
                                   content.ui.Ring(around, kGold, 0.2f, 0.1f), {}, 0);
  // Only the ring's own child object is switched off; the cursor sits on the root, so its
  // LateUpdate keeps running and can show the ring again.
  cursor.ring->gameObject().SetActive(false);
  built.cursor = &cursor;

  KeyboardPlay& keys = root.AddComponent<KeyboardPlay>();
  keys.ui = &ui;
  keys.table = built.table.controller;
  keys.navigation = built.navigation;
  keys.cursor = &cursor;
  keys.result = built.result;

  root.AddComponent<HandReorder>().table = built.table.controller;

  UiArt& art = content.ui;
  AddKeyHint(scene, art, ui.btnGetCardFromBoard, "Space");
  AddKeyHint(scene, art, ui.btnEat, "E");
  // Both of these carry Enter, matching the choice AtTable makes between them.
  AddKeyHint(scene, art, ui.btnDanh, "Enter");
  AddKeyHint(scene, art, ui.btnDownCard, "Enter");
  AddKeyHint(scene, art, ui.btnGiveCard, "G");
  AddKeyHint(scene, art, ui.btnKetThucGuiBai, "B");
  AddKeyHint(scene, art, ui.btnXep, "S");
  // The hint's label makes room beside the keycap for its longer words while it thinks.
  ui.SetHintThinking(true);
  AddKeyHint(scene, art, ui.btnHint, "H");
  // AddKeyHint measures the label once, when called, so the shift made for the longer words stays
  // after the text goes back.
  ui.SetHintThinking(false);
  AddKeyHint(scene, art, ui.btnNewGame, "N");
  AddKeyHint(scene, art, FindChild(ui.PlayingPanel, "btnPause"), "P");
  AddKeyHint(scene, art, FindChild(ui.PlayingPanel, "btnRules"), "F1");
  AddKeyHint(scene, art, FindChild(ui.ResultPanel, "btnResultNewGame"), "N");
  AddKeyHint(scene, art, FindChild(ui.ResumePanel, "btnVanMoi"), "N");
  AddKeyHint(scene, art, FindChild(Named(scene, "OptionPanel"), "btnStartNewGame"), "N");
}

}  // namespace phom::scene
