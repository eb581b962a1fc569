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
constexpr Vector2 kSize{16.0f, 11.8f};
constexpr float kTitleBand = 1.05f;
constexpr Vector3 kChartAt{0.8f, -1.65f, 0};
// Two axis labels closer than this would print over each other.
constexpr float kLabelsApart = 0.4f;

struct Row {
  const char* name;
  const char* label;
  std::function<std::string(const Statistics&)> value;
};

std::string Count(int count) { return std::to_string(count); }
std::string Balance(const std::optional<int>& balance) {
  return balance ? std::to_string(*balance) + " chip" : "–";
}

// Two columns of six: what was played and won, then the places and the balances.
const std::array<Row, StatisticsPanel::kRows>& Rows() {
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
  if (showing && (!showing_ || density != density_ ||
                  records::ReadCounter(engine().prefs(), save_keys::kThongKeSoTran, nullptr) !=
                      shown_.deals)) {
    Refresh();
  }
  showing_ = showing;
}

void StatisticsPanel::Refresh() {
  shown_ = statistics::Read(engine().prefs(), &engine().log());
  for (int i = 0; i < kRows; ++i) {
    if (values[i] != nullptr) values[i]->SetText(Rows()[i].value(shown_));
  }
  const BalanceChart plot(shown_.history);
  density_ = art::ArtPixelsPerUnit(engine().camera());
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
    const float y = (plot.Height(balance) - 0.5f) * kChartSize.y;
    label->gameObject().SetLocalPosition(
        {kChartAt.x - kChartSize.x / 2 - 0.15f, kChartAt.y + y, 0});
  };
  const float apart = (plot.Height(plot.highest()) - plot.Height(plot.lowest())) * kChartSize.y;
  beside(highest, plot.highest(), !plot.empty());
  beside(lowest, plot.lowest(), !plot.empty() && apart >= kLabelsApart);
  // The deal numbers of the chart's two ends: the newest is the last deal counted.
  const int last = std::max(shown_.deals, count);
  if (oldest != nullptr) {
    oldest->gameObject().SetActive(count > 1);
    oldest->SetText("Ván " + std::to_string(last - count + 1));
  }
  if (newest != nullptr) {
    newest->gameObject().SetActive(count > 0);
    newest->SetText("Ván " + std::to_string(last));
  }
}

void BuildStatisticsPanel(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  engine::UINavigation& navigation = *built.navigation;
  GameObject& panel = engine::MakeImage(scene, nullptr, "StatisticsPanel",
                                        content.ui.Panel(kSize, kTitleBand), {}, kOrder)
                          .gameObject();
  panel.AddComponent<engine::TouchArea>();
  panel.AddComponent<FitToView>(kSize, kDialogMargin);
  engine::MakeText(scene, &panel, "Title", "Thống kê", ButtonText(0.56f, kGold),
                   {0, kSize.y / 2 - kTitleBand / 2 - 0.05f, 0}, kOrder + 2);
  navigation.Register(panel);
  if (built.ui != nullptr) built.ui->StatisticsPanel = &panel;

  StatisticsPanel& view = scene.Create("Statistics").AddComponent<StatisticsPanel>();
  view.panel = &panel;
  const engine::TextStyle label = BodyText(0.36f, kMuted, {0, 0.5f});
  const engine::TextStyle value = ButtonText(0.38f, kInkLight);
  const float top = kSize.y / 2 - kTitleBand - 1.0f, step = 0.5f;
  for (int i = 0; i < StatisticsPanel::kRows; ++i) {
    const int column = i / 6, line = i % 6;
    const float left = column == 0 ? -7.0f : 1.0f;
    const float y = top - step * static_cast<float>(line);
    const Row& row = Rows()[static_cast<std::size_t>(i)];
    engine::MakeText(scene, &panel, std::string(row.name) + "Label", row.label, label, {left, y, 0},
                     kOrder + 2);
    engine::TextStyle right = value;
    right.pivot = {1, 0.5f};
    view.values[static_cast<std::size_t>(i)] =
        &engine::MakeText(scene, &panel, row.name, "", right, {left + 6.0f, y, 0}, kOrder + 2);
  }

  const float chartTop = kChartAt.y + StatisticsPanel::kChartSize.y / 2;
  view.caption = &engine::MakeText(scene, &panel, "ChartCaption", "", BodyText(0.34f, kGold),
                                   {kChartAt.x, chartTop + 0.4f, 0}, kOrder + 2);
  view.chart =
      &engine::MakeImage(scene, &panel, "Chart",
                         {StatisticsPanel::kChartImage, StatisticsPanel::kChartSize, {0.5f, 0.5f}},
                         kChartAt, kOrder + 2);
  const engine::TextStyle axis = BodyText(0.3f, kMuted, {1, 0.5f});
  view.highest = &engine::MakeText(scene, &panel, "ChartHighest", "", axis, {}, kOrder + 3);
  view.lowest = &engine::MakeText(scene, &panel, "ChartLowest", "", axis, {}, kOrder + 3);
  const float under = kChartAt.y - StatisticsPanel::kChartSize.y / 2 - 0.3f;
  view.oldest =
      &engine::MakeText(scene, &panel, "ChartOldest", "", BodyText(0.3f, kMuted, {0, 0.5f}),
                        {kChartAt.x - StatisticsPanel::kChartSize.x / 2, under, 0}, kOrder + 3);
  view.newest =
      &engine::MakeText(scene, &panel, "ChartNewest", "", axis,
                        {kChartAt.x + StatisticsPanel::kChartSize.x / 2, under, 0}, kOrder + 3);
  view.none =
      &engine::MakeText(scene, &panel, "ChartNone", "Chưa có ván nào: chơi hết một ván nhé.",
                        BodyText(0.36f), kChartAt, kOrder + 3);

  engine::MakeButton(scene, &panel, "btnClose", content.ui.Button(ButtonStyle::kGold, {3.4f, 0.9f}),
                     "Đóng", ButtonText(0.46f, kInkDark), {0, -kSize.y / 2 + 0.95f, 0}, kOrder + 2,
                     [nav = &navigation] {
                       nav->Hide("StatisticsPanel");
                       nav->Hide("Overlay");
                     });
}

}  // namespace phom::scene
