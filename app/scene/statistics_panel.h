// The statistics dialog ("StatisticsPanel", Thống kê): what the human's deals add up to (deals
// played, wins by kind, places at the deck's end, cards eaten, deals without a meld, the best
// and worst balance) and a line chart of the balance over the last deals, with a "Đóng" button.
// It opens over the backdrop from the start menu and from the in-game bar; the back key closes it.
//
// Conventions: the panel reads the store (save/statistics.h) whenever it comes into view, and
// again while it stays in view when a deal ends beneath it or the screen's density changes (the
// chart is a picture painted at the art's density, like the rest of the UI's pictures). The
// values are text labels named after what they show ("Deals", "UTron", ... "Worst"). On a wide
// table the figures stand in two columns over the chart; upright, in one, over a smaller chart.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_label.h"
#include "engine/ui_navigation.h"
#include "save/statistics.h"
#include "scene/game_layout.h"
#include "scene/game_scene.h"

namespace phom::scene {

class StatisticsPanel : public engine::Component {
 public:
  static constexpr engine::Vector2 kChartSize{12.8f, 3.8f};
  static constexpr int kRows = 12;
  // The chart's picture in the engine's images, painted anew at each refresh.
  static constexpr const char* kChartImage = "ui_statistics_chart";

  engine::GameObject* panel = nullptr;
  std::array<engine::TextLabel*, kRows> labels{};
  std::array<engine::TextLabel*, kRows> values{};
  engine::GameObject* close = nullptr;
  // The frame in the wide layout and in the tall one.
  std::array<engine::Sprite, 2> frames{};
  engine::SpriteRenderer* chart = nullptr;
  engine::TextLabel* caption = nullptr;
  engine::TextLabel* highest = nullptr;  // beside the chart, at the heights of its rules
  engine::TextLabel* lowest = nullptr;
  engine::TextLabel* oldest = nullptr;  // under the chart, the deal numbers at its two ends
  engine::TextLabel* newest = nullptr;
  engine::TextLabel* none = nullptr;  // in the chart, before the first deal

  // What the panel showed at its latest refresh.
  const statistics::Statistics& shown() const { return shown_; }
  void LayOut(TableShape shape);

 protected:
  void LateUpdate() override;

 private:
  void Refresh();

  statistics::Statistics shown_;
  bool showing_ = false;
  // The chart's middle and scale in the layout in use.
  engine::Vector3 chartAt_{};
  float chartScale_ = 1;
  float density_ = 0;  // the art's pixels a unit the chart was painted at
};

void BuildStatisticsPanel(engine::Scene& scene, GameSceneContent& content, GameScene& built);

}  // namespace phom::scene
