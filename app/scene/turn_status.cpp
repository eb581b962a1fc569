/*
 * Keeps the table's status texts in step with the game: a line on a pill, a caption on each seat's
 * name plate and a tag on the host's plate. BuildTurnStatus creates the pill and tags hidden and
 * stores pointers to them in a TurnStatus component. Its LateUpdate then reduces the model and
 * controller to a phase and an ask, has TurnLine and PlateCaption word them, and sets text,
 * picture and visibility. The name plates are borrowed from TurnIndicator, which must already be
 * in the scene with its plates filled when BuildTurnStatus runs.
 */
#include "scene/turn_status.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/ui_anchor.h"
#include "engine/ui_canvas.h"
#include "engine/ui_widgets.h"
#include "presentation/ui_controller.h"
#include "scene/game_layout.h"
#include "scene/table_dressing.h"
#include "scene/ui_style.h"

namespace phom::scene {

namespace {

// Beside the deck, where the layout puts it. Each pill fits a length of line.
constexpr float kLineHeight = 0.52f;
constexpr std::array<float, 3> kLineWidths{3.0f, 4.2f, 5.2f};
// The most code points the first and second pill take; longer text gets the third, so this list
// stays one entry shorter than kLineWidths.
constexpr std::array<std::size_t, 2> kLineFits{12, 20};
constexpr int kLineOrder = 600;
constexpr engine::Vector2 kTagSize{0.86f, 0.36f};
constexpr int kTagOrder = 632;
constexpr float kTagGap = 0.05f;

// Counts the bytes that do not continue a UTF-8 sequence (those of the form 10xxxxxx), since
// size() would overrate Vietnamese text: "Lượt" is 4 code points but 7 bytes.
std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

bool HoldsCards(const GameModel& model) {
  return std::any_of(model.listPlayer.begin(), model.listPlayer.end(),
                     [](const auto& seat) { return !seat->list_hold.empty(); });
}

}  // namespace

TablePhase PhaseOf(const GameModel& model) {
  switch (model.gameState) {
    case GameModel::GameState::START:
      // START covers both the empty table and the dealing; the first card in any hand tells them
      // apart.
      return HoldsCards(model) ? TablePhase::kDealing : TablePhase::kNone;
    case GameModel::GameState::PLAYING:
    case GameModel::GameState::PAUSED:
      return TablePhase::kPlaying;
    case GameModel::GameState::OVER:
      return TablePhase::kOver;
  }
  return TablePhase::kNone;
}

TurnAsk AskOf(const GameController& table) {
  using Step = GameController::HumanStep;
  // Checked first, so a step is reported only during the human's own turn.
  if (!table.IsMainPlayerTurn()) return TurnAsk::kNone;
  switch (table.awaitingHuman()) {
    case Step::kNone:
      return TurnAsk::kNone;
    case Step::kBocHoacAn:
      return table.eatOffered() ? TurnAsk::kDrawOrEat : TurnAsk::kDraw;
    case Step::kDanh:
      return TurnAsk::kDiscard;
    case Step::kHa:
      return TurnAsk::kLay;
    case Step::kGui:
      return TurnAsk::kSend;
  }
  return TurnAsk::kNone;
}

void TurnStatus::LateUpdate() {
  const GameModel* model = table != nullptr ? table->gameModel.get() : nullptr;
  if (model == nullptr) return;
  const TablePhase phase = PhaseOf(*model);
  const bool onTable = ui != nullptr && engine::IsShowing(ui->PlayingPanel);
  // AskOf may dereference table here because a non-null model implies a non-null table.
  const std::string said =
      onTable ? TurnLine(phase, model->currentTurn, AskOf(*table)) : std::string();
  if (text != nullptr) text->SetText(said);
  if (line != nullptr) {
    line->gameObject().SetActive(!said.empty());
    const std::size_t length = CodePoints(said);
    // The number of limits the length exceeds is the pill's index: 12 code points give 0, 13 give
    // 1 and 21 give 2.
    const std::size_t fit = static_cast<std::size_t>(std::count_if(
        kLineFits.begin(), kLineFits.end(), [&](std::size_t most) { return length > most; }));
    line->SetSprite(pills[fit]);
  }
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const auto i = static_cast<std::size_t>(seat);
    if (plateNames[i] != nullptr) {
      // Seats and listPlayer share their index, so the list must hold at least kSeatCount players.
      const int held = static_cast<int>(model->listPlayer[i]->list_hold.size());
      plateNames[i]->SetText(PlateCaption(seat, phase, held));
    }
    if (hostTags[i] != nullptr) {
      const bool dealing = phase == TablePhase::kDealing || phase == TablePhase::kPlaying;
      hostTags[i]->SetActive(onTable && dealing && model->host == seat);
    }
  }
}

void BuildTurnStatus(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  UiArt& art = content.ui;
  TurnStatus& status = scene.Create("TurnStatus").AddComponent<TurnStatus>();
  status.table = built.table.controller;
  status.ui = built.ui;
  built.turn = &status;

  for (std::size_t k = 0; k < kLineWidths.size(); ++k) {
    // A radius of half the height makes the ends round. This only registers the pictures, so
    // UiArt::Paint has to run afterwards.
    status.pills[k] = art.Box({kLineWidths[k], kLineHeight}, {0, 0, 0, 0.42f}, kLineHeight / 2);
  }
  engine::SpriteRenderer& pill =
      engine::MakeImage(scene, nullptr, "TurnLine", status.pills.front(), {}, kLineOrder);
  built.anchors.turnLine =
      &pill.gameObject().AddComponent<engine::ScreenAnchor>(engine::Vector2{0.5f, 0.5f});
  status.line = &pill;
  status.text = &engine::MakeText(scene, &pill.gameObject(), "Text", "", ButtonText(0.28f, kGold),
                                  {}, kLineOrder + 1);
  // Hidden until LateUpdate has something to say. TurnStatus sits on another object, so hiding the
  // pill leaves it active.
  pill.gameObject().SetActive(false);

  const TurnIndicator* plates = engine::FindComponentInScene<TurnIndicator>(scene);
  // Without plates the line still works: plateNames and hostTags stay null and LateUpdate skips
  // them.
  if (plates == nullptr) return;
  const engine::Sprite tag = art.Box(kTagSize, kGold, kTagSize.y / 2, {0.2f, 0.11f, 0, 0.6f});
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const TurnIndicator::Plate& plate = plates->plates[seat];
    if (plate.box == nullptr) continue;
    status.plateNames[static_cast<std::size_t>(seat)] = plate.name;
    // Above the player's plate, which sits at the screen's bottom; below the others, clear of
    // the score board over the right-hand plate and of the screen's top.
    const float half = plate.box->sprite() ? plate.box->sprite()->size.y / 2 : 0;
    // Offset from the plate's centre to the tag's: a plate 0.6 high gives 0.3 + 0.05 + 0.18 =
    // 0.53, upwards for seat 0 and downwards for the others.
    const float y = (seat == 0 ? 1 : -1) * (half + kTagGap + kTagSize.y / 2);
    engine::SpriteRenderer& badge =
        engine::MakeImage(scene, &plate.box->gameObject(), "HostTag", tag, {0, y, 0}, kTagOrder);
    engine::MakeText(scene, &badge.gameObject(), "Text", "Cái", ButtonText(0.24f, kInkDark), {},
                     kTagOrder + 1);
    badge.gameObject().SetActive(false);
    status.hostTags[static_cast<std::size_t>(seat)] = &badge.gameObject();
  }
}

}  // namespace phom::scene
