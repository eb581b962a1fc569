/*
 * Tells the current deal in sentences at two places: a small box over the table with the latest
 * lines, and a scrolling panel with the whole log. LateUpdate compares the model's record with the
 * size and last event it drew before; on a difference Refresh turns the record into sentences and
 * wraps them separately for box and panel. BuildDealLog makes the widgets and connects them to the
 * DealLog, and its shape callback lays the panel out for a wide or tall table, which also changes
 * the wrapping width and so calls for a refresh.
 */
#include "scene/deal_log.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui_anchor.h"
#include "engine/ui_canvas.h"
#include "engine/ui_widgets.h"
#include "presentation/play_by_play.h"
#include "presentation/ui_controller.h"
#include "scene/dialog_frame.h"
#include "scene/game_layout.h"
#include "scene/rules_text.h"
#include "scene/shape_watch.h"
#include "scene/turn_status.h"
#include "scene/ui_style.h"

namespace phom::scene {

namespace {

using engine::Vector2;
using engine::Vector3;

// Over the table's cards, badges and effects, under the in-game bar and the name plates.
constexpr int kBoxOrder = 600;
constexpr Vector2 kBoxSize = kLogBoxSize;
constexpr float kBoxFont = 0.26f;
constexpr float kBoxStep = 0.41f;
// The newest line is fully drawn, each older one this much fainter.
constexpr float kFade = 0.16f;

// The panel's lines are drawn at 1022 and its buttons at 1023, above the box, whose lines are at
// 602.
constexpr int kPanelOrder = 1020;
constexpr Vector2 kPanelSize{17.6f, 12.4f};
constexpr Vector2 kTallPanelSize{12.6f, 20.0f};
constexpr float kPanelStep = 0.5f;
constexpr int kIndent = 2;

std::vector<std::string> Wrapped(const std::vector<std::string>& lines, int width) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    for (std::string& part : Wrap(line, width, kIndent)) out.push_back(std::move(part));
  }
  return out;
}

// The latest happenings whose wrapped lines fit in `room`, each whole: the top of the box never
// starts in the middle of a sentence.
std::vector<std::string> Latest(const std::vector<std::string>& lines, int width,
                                std::size_t room) {
  std::vector<std::vector<std::string>> kept;
  std::size_t used = 0;
  // Walks back from the newest line and stops at the first that does not fit, even if an older,
  // shorter one would, so the box never skips a happening. With room for 5 and wrapped sizes 2, 2,
  // 2 from the newest back, two are kept: the third would make 6.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    std::vector<std::string> parts = Wrap(*it, width, kIndent);
    if (used + parts.size() > room) break;
    used += parts.size();
    kept.push_back(std::move(parts));
  }
  std::vector<std::string> out;
  // The groups were gathered newest first, but the parts inside each are already in reading order,
  // so only the groups are reversed.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    out.insert(out.end(), it->begin(), it->end());
  return out;
}

}  // namespace

void DealLog::Open() {
  if (navigation == nullptr) return;
  navigation->Show("Overlay");
  navigation->Show("DealLogPanel");
  // Each opening starts at the latest lines, wherever the reader had left the column.
  if (column != nullptr) {
    column->ScrollTo(column->lastFirstLine());
    column->Settle();
  }
}

void DealLog::Close() {
  // With the panel already hidden nothing is touched, so a stray call does not take "Overlay"
  // away.
  if (navigation == nullptr || !engine::IsShowing(panel)) return;
  navigation->Hide("DealLogPanel");
  navigation->Hide("Overlay");
}

void DealLog::LateUpdate() {
  const GameModel* model = table != nullptr ? table->gameModel.get() : nullptr;
  if (model == nullptr || box == nullptr) return;
  const DealRecord& record = model->record;
  // The last event is compared too, since a new deal's record can have the same length as the one
  // drawn. The empty check guards back().
  if (record.size() != shownSize_ || (!record.empty() && record.back() != shownLast_)) {
    Refresh(record);
  }
  // While the cards are dealt, and once the deal is over, the hands lie open, wider than in
  // play: the box waits for play, and at the end the result panel leads to the whole log.
  box->SetActive(!record.empty() && PhaseOf(*model) == TablePhase::kPlaying && ui != nullptr &&
                 engine::IsShowing(ui->PlayingPanel));
}

void DealLog::Refresh(const DealRecord& record) {
  shownSize_ = record.size();
  shownLast_ = record.empty() ? DealEvent{} : record.back();
  const std::vector<std::string> lines = PlayByPlay(record, Viewer::kPlayer);
  FillBox(Latest(lines, kBoxWidth, boxLines.size()));
  FillColumn(Wrapped(lines, panelWidth_));
}

void DealLog::SetPanelWidth(int width) {
  if (width == panelWidth_) return;
  panelWidth_ = width;
  // LateUpdate looks only at the record and would not notice a new width, so the text is wrapped
  // again here. Without a model the width is just kept for the next Refresh.
  const GameModel* model = table != nullptr ? table->gameModel.get() : nullptr;
  if (model != nullptr) Refresh(model->record);
}

void DealLog::FillBox(const std::vector<std::string>& lines) {
  const std::size_t shown = std::min(lines.size(), boxLines.size());
  // Keeps the tail when there are more lines than labels. Refresh has already cut them to fit
  // through Latest, so there it is 0.
  const std::size_t first = lines.size() - shown;
  for (std::size_t k = 0; k < boxLines.size(); ++k) {
    engine::TextLabel* label = boxLines[k];
    if (label == nullptr) continue;
    label->SetText(k < shown ? lines[first + k] : "");
    // Counts lines up from the newest. With five shown, the top one has age 4 and alpha 1 - 0.16 *
    // 4 = 0.36, the bottom one age 0 and alpha 1.
    const float age = k < shown ? static_cast<float>(shown - 1 - k) : 0;
    engine::Color color = label->color();
    color.a = 1 - kFade * age;
    label->SetColor(color);
  }
}

void DealLog::FillColumn(const std::vector<std::string>& lines) {
  if (column == nullptr) return;
  // The rows are the children of the ScrollView's own object, child k showing line k, so nothing
  // else may be parented there.
  engine::GameObject& lines_root = column->gameObject();
  // A reader at the latest lines keeps following them; one who scrolled back stays put.
  const bool following = column->targetLine() >= column->lastFirstLine();
  while (lines_root.childCount() > static_cast<int>(lines.size())) {
    engine::GameObject& extra = *lines_root.child(lines_root.childCount() - 1);
    // Detaching lowers childCount at once; the loop's end depends on that, not on when Destroy
    // takes effect.
    extra.SetParent(nullptr, false);
    scene().Destroy(extra);
  }
  engine::TextStyle style = BodyText(0.32f, kInkLight, {0, 0.5f});
  // Existing rows are given new text and only missing ones are made: going from 12 lines to 15
  // creates three.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (static_cast<int>(k) >= lines_root.childCount()) {
      engine::MakeText(scene(), &lines_root, "Line", "", style, {}, kPanelOrder + 2);
    }
    lines_root.child(static_cast<int>(k))->GetComponent<engine::TextLabel>()->SetText(lines[k]);
  }
  if (following) column->ScrollTo(column->lastFirstLine());
  column->Layout();
}

// The table, ui and navigation of `built` must be set before this call; ui and navigation are
// dereferenced here. It fills in the log box's anchor, ui's DealLogPanel and `built.log`.
void BuildDealLog(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  UiArt& art = content.ui;
  // The component sits on an object of its own, apart from the box that its LateUpdate switches on
  // and off.
  DealLog& log = scene.Create("DealLog").AddComponent<DealLog>();
  log.table = built.table.controller;
  log.ui = built.ui;
  log.navigation = built.navigation;

  engine::Button& box =
      engine::MakeButton(scene, nullptr, "DealLogBox",
                         art.Box(kBoxSize, {0.01f, 0.07f, 0.04f, 0.55f}, 0.25f, {1, 1, 1, 0.18f}),
                         "", ButtonText(0.3f), {}, kBoxOrder, [&log] { log.Open(); });
  // The pressed look would darken the whole box for a tap that only opens the log.
  box.pressedTint = engine::kWhite;
  built.anchors.logBox = &box.gameObject().AddComponent<engine::ScreenAnchor>(Vector2{0.5f, 0.5f});
  const float top = kBoxSize.y / 2 - 0.3f;
  for (int k = 0; k < DealLog::kBoxLines; ++k) {
    log.boxLines[static_cast<std::size_t>(k)] = &engine::MakeText(
        scene, &box.gameObject(), "Line" + std::to_string(k), "",
        BodyText(kBoxFont, kInkLight, {0, 0.5f}),
        {-kBoxSize.x / 2 + 0.22f, top - kBoxStep * static_cast<float>(k), 0}, kBoxOrder + 2);
  }
  // Stays hidden until LateUpdate finds a deal in play with something to tell.
  box.gameObject().SetActive(false);
  log.box = &box.gameObject();

  engine::GameObject& panel = MakeDialog(scene, art, *built.navigation, "DealLogPanel", kPanelSize,
                                         "Diễn biến ván", kPanelOrder, TableShape::kWide);
  built.ui->DealLogPanel = &panel;
  log.panel = &panel;
  engine::GameObject& lines = scene.Create("LogLines", &panel);
  log.column = &lines.AddComponent<engine::ScrollView>(kPanelStep, DealLog::kPanelLines);
  // A page keeps a few lines of the one before in sight.
  const auto page = [&log] { return log.column->visibleLines() - 3; };
  // The panel's buttons are made without a position; the shape callback below places them. The
  // page length is worked out at each press, because the number of visible lines changes with the
  // shape.
  engine::GameObject& up =
      engine::MakeButton(scene, &panel, "btnUp", art.SymbolButton(Symbol::kUp, 0.9f), "",
                         ButtonText(0.3f), {}, kPanelOrder + 3,
                         [&log, page] { log.column->Scroll(-page()); })
          .gameObject();
  engine::GameObject& down =
      engine::MakeButton(scene, &panel, "btnDown", art.SymbolButton(Symbol::kDown, 0.9f), "",
                         ButtonText(0.3f), {}, kPanelOrder + 3,
                         [&log, page] { log.column->Scroll(page()); })
          .gameObject();
  engine::GameObject& close =
      engine::MakeButton(scene, &panel, "btnClose", art.Button(ButtonStyle::kGreen, {3.2f, 0.9f}),
                         "Đóng", ButtonText(0.42f), {}, kPanelOrder + 3, [&log] { log.Close(); })
          .gameObject();
  // Both frames are made up front, so a change of shape only picks one.
  const std::array<engine::Sprite, 2> frames = {
      art.Panel(kPanelSize, kDialogTitleBand, TableShape::kWide),
      art.Panel(kTallPanelSize, kDialogTitleBand, TableShape::kTall)};
  // The captured references name scene objects rather than locals, so they outlast this function;
  // the local `frames` is captured by copy.
  scene.Create("DealLogShape")
      .AddComponent<ShapeWatch>([&log, &panel, &lines, &up, &down, &close,
                                 frames](TableShape shape) {
        const bool tall = shape == TableShape::kTall;
        const Vector2 size = tall ? kTallPanelSize : kPanelSize;
        const int visible = tall ? DealLog::kTallPanelLines : DealLog::kPanelLines;
        ReshapeDialog(panel, frames[tall ? 1 : 0], size);
        // Under the gold rule that closes the title band, as the rules panel has it.
        const float first = size.y / 2 - kDialogTitleBand - 0.85f;
        lines.SetLocalPosition({-size.x / 2 + 0.7f, first, 0});
        // The visible lines and the wrapping width come before the scroll, since the last first
        // line follows from both. A change of shape thus brings the reader back to the latest
        // lines.
        log.column->SetVisibleLines(visible);
        log.SetPanelWidth(tall ? DealLog::kTallPanelWidth : DealLog::kPanelWidth);
        log.column->ScrollTo(log.column->lastFirstLine());
        log.column->Settle();
        const float x = size.x / 2 - 0.65f;
        up.SetLocalPosition({x, first - 0.2f, 0});
        // Level with the last visible line, moved 0.2 inward as the up button is: with ten lines
        // visible, that line lies 9 * 0.5 = 4.5 below the first.
        down.SetLocalPosition({x, first - kPanelStep * static_cast<float>(visible - 1) + 0.2f, 0});
        close.SetLocalPosition({0, -size.y / 2 + 1.25f, 0});
      })
      .Check();
  built.log = &log;
}

}  // namespace phom::scene
