// The deal's play-by-play on the table: a small translucent box ("DealLogBox"), left of the score
// board on a wide table and under the deck on an upright one, holds the last lines of
// PlayByPlay(record, Viewer::kPlayer), so never a card another seat drew, the older ones fainter; a
// tap on it opens the whole deal's log ("DealLogPanel") at its latest lines, scrolled with the
// arrow buttons and closed with "Đóng" or the back key.
//
// Conventions: the component reads the table's model on the main thread, once per change of the
// record (its size or its last event), and never changes it. Lines are wrapped at a count of
// characters (rules_text.h), continuation lines indented; the panel's lines are narrower and
// more of them show when the table is upright. The box shows while a deal is being played, not
// while it is dealt nor once it is over (the result panel leads to the log then).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cards/deal_record.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/text_label.h"
#include "engine/ui_navigation.h"
#include "engine/ui_scroll_view.h"
#include "scene/game_scene.h"

namespace phom::scene {

class DealLog : public engine::Component {
 public:
  static constexpr int kBoxLines = 5;
  static constexpr int kBoxWidth = 34;
  // The panel's lines: characters to a line, and lines seen at once, wide and upright.
  static constexpr int kPanelWidth = 84;
  static constexpr int kPanelLines = 17;
  static constexpr int kTallPanelWidth = 54;
  static constexpr int kTallPanelLines = 30;

  const GameController* table = nullptr;
  const UIController* ui = nullptr;
  engine::UINavigation* navigation = nullptr;
  engine::GameObject* box = nullptr;
  std::array<engine::TextLabel*, kBoxLines> boxLines{};
  engine::GameObject* panel = nullptr;
  engine::ScrollView* column = nullptr;

  void Open();
  void Close();
  // The panel's lines wrapped again at this many characters.
  void SetPanelWidth(int width);

 protected:
  void LateUpdate() override;

 private:
  void Refresh(const DealRecord& record);
  void FillBox(const std::vector<std::string>& lines);
  void FillColumn(const std::vector<std::string>& lines);

  std::size_t shownSize_ = 0;
  DealEvent shownLast_{};
  int panelWidth_ = kPanelWidth;
};

void BuildDealLog(engine::Scene& scene, GameSceneContent& content, GameScene& built);

}  // namespace phom::scene
