/*
 * Gives the built table its looks: pictures and captions for the controls, a thicker deck pile, a
 * box for the score board, a plate for the refusal note and name plates for the seats. DressTable
 * needs the controller and the UI in place and calls the Dress functions in turn; they store
 * anchors in built.anchors, through which the layout can place the pieces. Two components then
 * keep changing looks current in LateUpdate: DeckPileLook copies the chosen card back onto the
 * pile, and TurnIndicator lights the plate of the seat whose turn it is.
 */
#include "scene/table_dressing.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui_anchor.h"
#include "engine/ui_widgets.h"
#include "match/game_model.h"
#include "presentation/game_setting.h"
#include "presentation/refusal_toast.h"
#include "presentation/ui_controller.h"
#include "scene/game_layout.h"
#include "scene/ui_style.h"

namespace phom::scene {

namespace {

// Only for a control that has no sprite renderer; the others keep the order they came with.
constexpr int kControlOrder = 500;
// From low to high: plates at 630 with names at 631, the board's box at 640 with its text at 641,
// chip changes at 645, the note's plate at 660 with its words at 661.
constexpr int kBoardOrder = 640;
constexpr int kPlateOrder = 630;
// The chip changes rise past the name plates and end near the score board: over both, under
// the in-game bar (650).
constexpr int kChipChangeOrder = kBoardOrder + 5;
// Over the hand, the controls and the score board: a note is read at once.
constexpr int kToastOrder = 660;

// Kept to the view's middle until the layout gives it its place (FitGameToScreen).
engine::ScreenAnchor* Anchor(engine::GameObject& object) {
  auto& anchor = object.AddComponent<engine::ScreenAnchor>(engine::Vector2{0.5f, 0.5f});
  // Now too: a control shown in the middle of a frame is drawn before its anchor starts.
  anchor.Place();
  return &anchor;
}

// Returns the anchor for the caller to keep, or null for a control that is null, so an anchor slot
// filled from here can be null.
engine::ScreenAnchor* Style(engine::Scene& scene, engine::GameObject* control, engine::Sprite image,
                            const char* label, engine::TextStyle text) {
  if (control == nullptr) return nullptr;
  auto* renderer = control->GetComponent<engine::SpriteRenderer>();
  if (renderer != nullptr) renderer->SetSprite(std::move(image));
  // The caption goes one above the button's own order, so it draws over the picture.
  const int order = renderer != nullptr ? renderer->sortingOrder() : kControlOrder;
  engine::MakeText(scene, control, "Label", label, text, {}, order + 1)
      .gameObject()
      .AddComponent<engine::AlphaFollower>();
  return Anchor(*control);
}

void DressControls(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  UIController& ui = *built.ui;
  UiArt& art = content.ui;
  PlacedAnchors& places = built.anchors;
  // Dark ink goes on the gold buttons; the green, blue and dark ones take ButtonText's default
  // ink.
  const engine::TextStyle light = ButtonText(0.42f);
  const engine::TextStyle dark = ButtonText(0.42f, kInkDark);
  places.mainAction = {
      Style(scene, ui.btnGetCardFromBoard, art.Button(ButtonStyle::kGreen, kActionSize), "Bốc",
            light),
      Style(scene, ui.btnDanh, art.Button(ButtonStyle::kGold, kActionSize), "Đánh", dark),
      Style(scene, ui.btnDownCard, art.Button(ButtonStyle::kGold, kActionSize), "Hạ", dark),
      Style(scene, ui.btnGiveCard, art.Button(ButtonStyle::kGold, kActionSize), "Gửi", dark)};
  places.secondAction = {
      Style(scene, ui.btnEat, art.Button(ButtonStyle::kGold, kActionSize), "Ăn", dark),
      // Shown and hidden with the send control, beside it.
      Style(scene, ui.btnKetThucGuiBai, art.Button(ButtonStyle::kDark, kActionSize), "Bỏ qua",
            light)};
  places.sort = Style(scene, ui.btnXep, art.Button(ButtonStyle::kBlue, kActionSize), "Xếp", light);
  places.hint = Style(scene, ui.btnHint, art.Button(ButtonStyle::kDark, kActionSize),
                      UIController::kHintName, ButtonText(0.32f));
  places.replay = Style(scene, ui.btnNewGame, art.Button(ButtonStyle::kGold, kReplaySize),
                        "Ván mới", ButtonText(0.5f, kInkDark));
  // No scene control leads to the out slot; it stays hidden.
  SetShown(ui.btnOut, false);
  built.btnSkipSend = ui.btnKetThucGuiBai;
}

void DressDeck(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  engine::GameObject* deck = built.table.views.Deck;
  if (deck == nullptr) return;
  // The list of backs must not be empty. This is only the starting picture, as DeckPileLook sets
  // the chosen one.
  const engine::Sprite back = content.look.backs.front();
  // Stack2 is shifted by 0.1 right and down at order -2, Stack1 by 0.05 at order -1, so the card
  // shifted further lies deeper. DeckPileLook finds both by the "Stack" prefix.
  for (int i = 2; i >= 1; --i) {
    const float step = 0.05f * static_cast<float>(i);
    engine::MakeImage(scene, deck, "Stack" + std::to_string(i), back, {step, -step, 0.01f}, -i);
  }
  deck->AddComponent<DeckPileLook>().setting = built.table.views.gameSetting;
  UIController& ui = *built.ui;
  // Without a counter there is no disc either; the pile above is dressed all the same.
  if (ui.txtSoBai == nullptr) return;
  engine::TextLabel& counter = *ui.txtSoBai;
  counter.SetFontSize(0.56f);
  counter.SetBold(true);
  counter.SetColor(kInkLight);
  // A square of side 1 with corners of radius 0.5 comes out as a circle. It takes the order just
  // under the counter's, so the digits stay readable on it.
  engine::MakeImage(scene, deck, "CounterDisc",
                    content.ui.Box({1.0f, 1.0f}, {0, 0, 0, 0.6f}, 0.5f, {1, 1, 1, 0.5f}), {},
                    counter.sortingOrder() - 1);
}

void DressScoreBoard(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  engine::GameObject* board = built.ui->scoreBoard;
  if (board == nullptr) return;
  const engine::Vector2 size = kScoreBoardSize;
  engine::SpriteRenderer& box = engine::MakeImage(
      scene, nullptr, "ScoreBoardBox",
      content.ui.Box(size, {0.02f, 0.1f, 0.06f, 0.72f}, 0.3f, {0.89f, 0.74f, 0.38f, 0.9f}), {},
      kBoardOrder);
  // The box carries the anchor and the board becomes its child below, so moving the box moves the
  // rows with it.
  built.anchors.scoreBoard = Anchor(box.gameObject());
  engine::TextStyle title = BodyText(0.32f, kGold);
  engine::MakeText(scene, &box.gameObject(), "Title", "BẢNG CHIP", title, {0, 0.93f, 0},
                   kBoardOrder + 1);
  board->SetParent(&box.gameObject(), false);
  board->SetLocalPosition({});
  // A row's child index is taken as its seat: seat 0, the player, gets gold ink and a bold name.
  // Children past the fourth are left as they are.
  for (int seat = 0; seat < board->childCount() && seat < 4; ++seat) {
    engine::GameObject& row = *board->child(seat);
    // Rows stand at 0.45, 0, -0.45 and -0.9, under the title at 0.93.
    row.SetLocalPosition({-1.85f, 0.45f - 0.45f * static_cast<float>(seat), 0});
    const engine::Color ink = seat == 0 ? kGold : kInkLight;
    if (auto* name = row.GetComponent<engine::TextLabel>()) {
      name->SetFontSize(0.36f);
      name->SetPivot({0, 0.5f});
      name->SetColor(ink);
      name->SetBold(seat == 0);
      name->SetSortingOrder(kBoardOrder + 1);
    }
    if (row.childCount() == 0) continue;
    engine::GameObject& chips = *row.child(0);
    // Relative to the row, so the chips end at -1.85 + 3.7 = 1.85 in the box, as far right of its
    // middle as the names start left of it.
    chips.SetLocalPosition({3.7f, 0, 0});
    if (auto* label = chips.GetComponent<engine::TextLabel>()) {
      label->SetFontSize(0.36f);
      label->SetPivot({1, 0.5f});
      label->SetColor(ink);
      label->SetBold(true);
      // These labels existed before the box and have orders of their own; one above the box keeps
      // them from being drawn under it.
      label->SetSortingOrder(kBoardOrder + 1);
    }
  }
}

void DressToast(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  RefusalToast* toast = built.ui->toast;
  if (toast == nullptr || toast->note == nullptr) return;
  constexpr float kHeight = RefusalToast::kPlateHeight;
  // Opaque, so the band and the round ends that overlap it draw as one pill.
  constexpr engine::Color kPlate{0.06f, 0.07f, 0.05f, 1};
  toast->band = &engine::MakeImage(scene, toast->note, "Band",
                                   content.ui.Box({1, kHeight}, kPlate, 0), {}, kToastOrder);
  // A square of side kHeight with corners of half that is a circle as tall as the band, which has
  // square corners.
  for (std::size_t i = 0; i < toast->ends.size(); ++i) {
    toast->ends[i] =
        &engine::MakeImage(scene, toast->note, "End" + std::to_string(i),
                           content.ui.Box({kHeight, kHeight}, kPlate, kHeight / 2), {}, kToastOrder)
             .gameObject();
  }
  if (engine::TextLabel* words = toast->words) {
    words->SetFontSize(0.36f);
    words->SetBold(true);
    words->SetColor(kInkLight);
    words->SetSortingOrder(kToastOrder + 1);
  }
}

void DressNamePlates(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  const GameController& table = *built.table.controller;
  engine::GameObject& root = scene.Create("NamePlates");
  TurnIndicator& indicator = root.AddComponent<TurnIndicator>();
  // The indicator keeps a plain pointer, so the controller has to outlive it.
  indicator.table = &table;
  for (int seat = 0; seat < 4; ++seat) {
    // An opponent's plate also counts its cards ("Máy 1 · 10 lá").
    const engine::Vector2 size = seat == 0 ? kPlayerPlateSize : kSeatPlateSize;
    // Both looks are made once here and kept in the indicator, which then only swaps them.
    const engine::Sprite idle = content.ui.Box(size, {0, 0, 0, 0.5f}, 0.31f, {1, 1, 1, 0.25f});
    const engine::Sprite lit =
        content.ui.Box(size, {0.96f, 0.74f, 0.2f, 0.95f}, 0.31f, {1, 0.95f, 0.7f, 1});
    engine::SpriteRenderer& box =
        engine::MakeImage(scene, &root, "Plate" + std::to_string(seat), idle, {}, kPlateOrder);
    built.anchors.namePlates[static_cast<std::size_t>(seat)] = Anchor(box.gameObject());
    engine::TextLabel& name = engine::MakeText(
        scene, &box.gameObject(), "Name", seat == 0 ? "Bạn" : "Máy " + std::to_string(seat),
        BodyText(seat == 0 ? 0.34f : 0.3f), {}, kPlateOrder + 1);
    name.SetBold(true);
    // The values follow the order of Plate's fields: the box, the name, the idle picture, the lit
    // one.
    indicator.plates[seat] = {&box, &name, idle, lit};
  }
}

}  // namespace

// Copies the setting every frame instead of waiting for word of a change, so a newly chosen back
// needs no call from the code that sets it.
void DeckPileLook::LateUpdate() {
  if (setting == nullptr) return;
  engine::GameObject& deck = gameObject();
  if (auto* pile = deck.GetComponent<engine::SpriteRenderer>()) pile->SetSprite(setting->typeCard);
  for (int i = 0; i < deck.childCount(); ++i) {
    engine::GameObject& child = *deck.child(i);
    // Other children, such as CounterDisc, have to keep their own picture. Renaming the stack
    // cards in DressDeck without changing this prefix would leave them with their first back.
    if (!child.name().starts_with("Stack")) continue;
    if (auto* card = child.GetComponent<engine::SpriteRenderer>())
      card->SetSprite(setting->typeCard);
  }
}

void TurnIndicator::LateUpdate() {
  const GameModel* game = table != nullptr ? table->gameModel.get() : nullptr;
  // A paused deal counts too, so the plate of the seat to play stays lit through a pause. With no
  // model this is false, which also keeps the loop below from dereferencing null.
  const bool dealing = game != nullptr && (game->gameState == GameModel::GameState::PLAYING ||
                                           game->gameState == GameModel::GameState::PAUSED);
  for (int seat = 0; seat < 4; ++seat) {
    const Plate& plate = plates[seat];
    if (plate.box == nullptr) continue;
    const bool on = dealing && game->currentTurn == seat;
    // Both looks are set outright each frame, so the plate left by the turn goes dark without the
    // last seat being remembered. The ink changes with it, dark on the lit plate and light on the
    // idle one.
    plate.box->SetSprite(on ? plate.lit : plate.idle);
    if (plate.name != nullptr) plate.name->SetColor(on ? kInkDark : kInkLight);
  }
}

// Has to run before cards are made from the prefab: one made earlier would not pass through the
// wrapped build and would keep its scale.
void DressTable(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  GameController& controller = *built.table.controller;
  // Cards stay unseen until the deal's layouts grow them out of the deck.
  controller.cardPrefab.build =
      [build = std::move(controller.cardPrefab.build)](engine::GameObject& card) {
        // The earlier build was moved into this lambda and may be empty, and calling an empty
        // std::function throws. It runs before the scale is set, so a scale it gives the card
        // cannot undo the zero.
        if (build) build(card);
        card.SetLocalScale({0, 0, 0});
      };
  // Handed to the controller because the chip changes are not made here.
  controller.chipChangeOrder = kChipChangeOrder;
  DressControls(scene, content, built);
  DressDeck(scene, content, built);
  DressScoreBoard(scene, content, built);
  DressToast(scene, content, built);
  DressNamePlates(scene, content, built);
}

}  // namespace phom::scene
