/*
 * Builds the statistics dialog and keeps its figures, chart and axis labels current.
 * BuildStatisticsPanel makes the objects at the origin, hands their pointers to a StatisticsPanel
 * component and has a ShapeWatch run the first LayOut. LayOut places things and clears showing_,
 * which makes the next LateUpdate with the panel in view call Refresh. Refresh reads the stored
 * statistics, fills the texts, paints the chart and places the axis labels from the chart position
 * and scale LayOut left behind, so a layout has to come before the first refresh.
 */
#include "scene/statistics_panel.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "art/table_art.h"
#include "engine/engine.h"
#include "engine/ui_widgets.h"
#include "match/player_records.h"
#include "presentation/ui_controller.h"
#include "save/save_keys.h"
#include "scene/balance_chart.h"
#include "scene/dialog_frame.h"
#include "scene/shape_watch.h"
#include "scene/ui_style.h"

namespace phom::scene {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using statistics::Statistics;

// Above the rules and below the more-apps list: both can be asked for while it is open only
// through the menus it covers, so the band is free.
constexpr int kOrder = 1550;
// Both frames are drawn with this band, and LayOut starts the rows below it.
constexpr float kTitleBand = 1.05f;
constexpr float kRowStep = 0.5f;

// Where a layout puts the figures, the chart and the button.
struct Geometry {
  Vector2 size;
  int columns;
  // The first column's labels' left edge, and how far right of it its values end.
  float left;
  float valuesFrom;
  // The second column's labels' left edge, if any.
  float secondLeft;
  Vector3 chartAt;
  float chartScale;
};
// The first column runs from -7 to -7 + 6 = -1, the second from 1 to 7. The chart's left edge is
// at 0.8 - 6.4 = -5.6, which leaves room beside it for the balance labels.
constexpr Geometry kWide{{16.0f, 11.8f}, 2, -7.0f, 6.0f, 1.0f, {0.8f, -1.65f, 0}, 1};
// The one column runs from -5.6 to -5.6 + 11.2 = 5.6; secondLeft is not read, as every row falls
// in column 0. At 0.78 the chart is 9.984 units wide.
constexpr Geometry kTall{{12.6f, 14.0f}, 1, -5.6f, 11.2f, 0, {0.5f, -3.0f, 0}, 0.78f};
// Two axis labels closer than this would print over each other.
constexpr float kLabelsApart = 0.4f;

struct Row {
  // Names the value's object; the label's object adds "Label" to it, as in "DealsLabel".
  const char* name;
  const char* label;
  std::function<std::string(const Statistics&)> value;
};

std::string Count(int count) { return std::to_string(count); }
// An empty optional shows a dash, which keeps it apart from a real balance of zero, shown as "0
// chip".
std::string Balance(const std::optional<int>& balance) {
  return balance ? std::to_string(*balance) + " chip" : "–";
}

// Two columns of six: what was played and won, then the places and the balances.
const std::array<Row, StatisticsPanel::kRows>& Rows() {
  // Built at the first call and shared afterwards. The order decides where a row stands, and the
  // builder and Refresh match rows to the labels and values arrays by index.
  static const std::array<Row, StatisticsPanel::kRows> rows = {{
      {"Deals", "Ván đã chơi", [](const Statistics& s) { return Count(s.deals); }},
      {"UTron", "Ù tròn", [](const Statistics& s) { return Count(s.wins[0]); }},
      {"UThuong", "Ù thường", [](const Statistics& s) { return Count(s.wins[1]); }},
      {"UKhan", "Ù khan", [](const Statistics& s) { return Count(s.wins[2]); }},
      {"Eaten", "Quân đã ăn", [](const Statistics& s) { return Count(s.eaten); }},
      {"NoMeld", "Ván bị móm", [](const Statistics& s) { return Count(s.noMeld); }},
      {"First", "Về nhất", [](const Statistics& s) { return Count(s.places[0]); }},
      {"Second", "Về nhì", [](const Statistics& s) { return Count(s.places[1]); }},
      {"Third", "Về ba", [](const Statistics& s) { return Count(s.places[2]); }},
      {"Last", "Về bét", [](const Statistics& s) { return Count(s.places[3]); }},
      {"Best", "Chip cao nhất", [](const Statistics& s) { return Balance(s.best); }},
      {"Worst", "Chip thấp nhất", [](const Statistics& s) { return Balance(s.worst); }},
  }};
  return rows;
}

}  // namespace

void StatisticsPanel::LateUpdate() {
  const bool showing = engine::IsShowing(panel);
  const float density = art::ArtPixelsPerUnit(engine().camera());
  // While the panel is hidden the && stops before the store is read. The deal count stands in for
  // the whole record, so a change that leaves it alone waits for the next refresh.
  if (showing && (!showing_ || density != density_ ||
                  records::ReadCounter(engine().prefs(), save_keys::kThongKeSoTran, nullptr) !=
                      shown_.deals)) {
    Refresh();
  }
  showing_ = showing;
}

void StatisticsPanel::LayOut(TableShape shape) {
  const Geometry& at = shape == TableShape::kTall ? kTall : kWide;
  if (panel != nullptr) ReshapeDialog(*panel, frames[shape == TableShape::kTall ? 1 : 0], at.size);
  // The first row's height: 11.8 / 2 - 1.05 - 1 = 3.85 on the wide frame, 14 / 2 - 1.05 - 1 = 4.95
  // on the tall one.
  const float top = at.size.y / 2 - kTitleBand - 1.0f;
  const int perColumn = kRows / at.columns;
  for (int i = 0; i < kRows; ++i) {
    const int column = i / perColumn, line = i % perColumn;
    const float left = column == 0 ? at.left : at.secondLeft;
    const float y = top - kRowStep * static_cast<float>(line);
    if (labels[i] != nullptr) labels[i]->gameObject().SetLocalPosition({left, y, 0});
    if (values[i] != nullptr)
      values[i]->gameObject().SetLocalPosition({left + at.valuesFrom, y, 0});
  }
  // Kept for Refresh, which has no Geometry of its own to place the axis labels by.
  chartAt_ = at.chartAt;
  chartScale_ = at.chartScale;
  const Vector2 chartSize{kChartSize.x * chartScale_, kChartSize.y * chartScale_};
  if (chart != nullptr) {
    chart->gameObject().SetLocalPosition(chartAt_);
    chart->gameObject().SetLocalScale({chartScale_, chartScale_, 1});
  }
  if (caption != nullptr) {
    caption->gameObject().SetLocalPosition({chartAt_.x, chartAt_.y + chartSize.y / 2 + 0.4f, 0});
  }
  const float under = chartAt_.y - chartSize.y / 2 - 0.3f;
  if (oldest != nullptr)
    oldest->gameObject().SetLocalPosition({chartAt_.x - chartSize.x / 2, under, 0});
  if (newest != nullptr)
    newest->gameObject().SetLocalPosition({chartAt_.x + chartSize.x / 2, under, 0});
  if (none != nullptr) none->gameObject().SetLocalPosition(chartAt_);
  if (close != nullptr) close->SetLocalPosition({0, -at.size.y / 2 + 0.95f, 0});
  // The axis labels stand where the next refresh puts them: one comes at once if it shows.
  showing_ = false;
}

void StatisticsPanel::Refresh() {
  shown_ = statistics::Read(engine().prefs(), &engine().log());
  for (int i = 0; i < kRows; ++i) {
    if (values[i] != nullptr) values[i]->SetText(Rows()[i].value(shown_));
  }
  const BalanceChart plot(shown_.history);
  const Vector2 chartSize{kChartSize.x * chartScale_, kChartSize.y * chartScale_};
  // Recorded with the painting, so LateUpdate asks for no further refresh until the density
  // changes again.
  density_ = art::ArtPixelsPerUnit(engine().camera());
  // Painted for the unscaled chart size; in the tall layout the object's own scale shrinks it. The
  // chart's sprite refers to the picture by this name, so the sprite itself stays as built.
  engine().images().Add(kChartImage, plot.Paint(art::PicturePixels(kChartSize.x, density_),
                                                art::PicturePixels(kChartSize.y, density_)));
  const int count = static_cast<int>(shown_.history.size());
  if (none != nullptr) none->gameObject().SetActive(plot.empty());
  if (caption != nullptr) {
    caption->SetText("Số chip sau mỗi ván" +
                     (count == 0 ? "" : ": " + std::to_string(count) + " ván gần nhất"));
  }
  // Beside the chart at the heights of its two rules; the lowest only when it clears the highest.
  const auto beside = [&](engine::TextLabel* label, int balance, bool shown) {
    if (label == nullptr) return;
    label->gameObject().SetActive(shown);
    label->SetText(std::to_string(balance));
    // Height is used as a fraction of the chart, with 0.5 at its middle: a height of 0.9 puts the
    // label 0.4 * 3.8 = 1.52 above the middle in the wide layout.
    const float y = (plot.Height(balance) - 0.5f) * chartSize.y;
    label->gameObject().SetLocalPosition({chartAt_.x - chartSize.x / 2 - 0.15f, chartAt_.y + y, 0});
  };
  // Measured in units as laid out, so the same balances can keep both labels on the wide chart and
  // lose the lowest on the tall one: 0.4 is about 0.105 of the wide height, 3.8, and 0.135 of the
  // tall one, 2.964.
  const float apart = (plot.Height(plot.highest()) - plot.Height(plot.lowest())) * chartSize.y;
  beside(highest, plot.highest(), !plot.empty());
  beside(lowest, plot.lowest(), !plot.empty() && apart >= kLabelsApart);
  // The deal numbers of the chart's two ends: the newest is the last deal counted.
  const int last = std::max(shown_.deals, count);
  // With 57 deals counted and 20 in the history the ends read 57 - 20 + 1 = 38 and 57. The max
  // above keeps the oldest from falling below 1 when the counter is behind the history. With one
  // deal both ends would bear the same number, so only the newest shows.
  if (oldest != nullptr) {
    oldest->gameObject().SetActive(count > 1);
    oldest->SetText("Ván " + std::to_string(last - count + 1));
  }
  if (newest != nullptr) {
    newest->gameObject().SetActive(count > 0);
    newest->SetText("Ván " + std::to_string(last));
  }
}

// Needs built.navigation, which it dereferences at once; built.ui may be null.
void BuildStatisticsPanel(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  engine::UINavigation& navigation = *built.navigation;
  GameObject& panel =
      engine::MakeImage(scene, nullptr, "StatisticsPanel",
                        content.ui.Panel(kWide.size, kTitleBand, TableShape::kWide), {}, kOrder)
          .gameObject();
  panel.AddComponent<engine::TouchArea>();
  panel.AddComponent<FitToView>(kWide.size, kDialogMargin);
  engine::MakeText(scene, &panel, "Title", "Thống kê", ButtonText(0.56f, kGold), {}, kOrder + 2);
  navigation.Register(panel);
  if (built.ui != nullptr) built.ui->StatisticsPanel = &panel;

  // On an object of its own rather than on the panel: LateUpdate has to run while the panel is
  // hidden to notice it coming into view.
  StatisticsPanel& view = scene.Create("Statistics").AddComponent<StatisticsPanel>();
  view.panel = &panel;
  // Index 0 is the wide frame and 1 the tall one, the order LayOut picks by.
  view.frames = {content.ui.Panel(kWide.size, kTitleBand, TableShape::kWide),
                 content.ui.Panel(kTall.size, kTitleBand, TableShape::kTall)};
  const engine::TextStyle label = BodyText(0.36f, kMuted, {0, 0.5f});
  engine::TextStyle value = ButtonText(0.38f, kInkLight);
  // Pivoted at the right end, so values of different lengths end on one line, valuesFrom right of
  // where their labels start.
  value.pivot = {1, 0.5f};
  for (int i = 0; i < StatisticsPanel::kRows; ++i) {
    const Row& row = Rows()[static_cast<std::size_t>(i)];
    view.labels[static_cast<std::size_t>(i)] = &engine::MakeText(
        scene, &panel, std::string(row.name) + "Label", row.label, label, {}, kOrder + 2);
    view.values[static_cast<std::size_t>(i)] =
        &engine::MakeText(scene, &panel, row.name, "", value, {}, kOrder + 2);
  }

  view.caption =
      &engine::MakeText(scene, &panel, "ChartCaption", "", BodyText(0.34f, kGold), {}, kOrder + 2);
  view.chart = &engine::MakeImage(
      scene, &panel, "Chart",
      {StatisticsPanel::kChartImage, StatisticsPanel::kChartSize, {0.5f, 0.5f}}, {}, kOrder + 2);
  const engine::TextStyle axis = BodyText(0.3f, kMuted, {1, 0.5f});
  view.highest = &engine::MakeText(scene, &panel, "ChartHighest", "", axis, {}, kOrder + 3);
  view.lowest = &engine::MakeText(scene, &panel, "ChartLowest", "", axis, {}, kOrder + 3);
  view.oldest = &engine::MakeText(scene, &panel, "ChartOldest", "",
                                  BodyText(0.3f, kMuted, {0, 0.5f}), {}, kOrder + 3);
  view.newest = &engine::MakeText(scene, &panel, "ChartNewest", "", axis, {}, kOrder + 3);
  view.none =
      &engine::MakeText(scene, &panel, "ChartNone", "Chưa có ván nào: chơi hết một ván nhé.",
                        BodyText(0.36f), {}, kOrder + 3);

  view.close = &engine::MakeButton(scene, &panel, "btnClose",
                                   content.ui.Button(ButtonStyle::kGold, {3.4f, 0.9f}), "Đóng",
                                   ButtonText(0.46f, kInkDark), {}, kOrder + 2,
                                   [nav = &navigation] {
                                     // The backdrop is registered under a name of its own and has
                                     // to be hidden along with the dialog.
                                     nav->Hide("StatisticsPanel");
                                     nav->Hide("Overlay");
                                   })
                    .gameObject();
  // Comes last, once the view's fields are set: Check lays out at once and LayOut skips null
  // fields, so a widget assigned later would stay at the origin until the shape changes. The
  // lambda holds the view by reference, so the view has to outlive the watch.
  scene.Create("StatisticsShape")
      .AddComponent<ShapeWatch>([&view](TableShape shape) { view.LayOut(shape); })
      .Check();
}

}  // namespace phom::scene
