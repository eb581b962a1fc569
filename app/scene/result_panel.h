// The result panel ("ResultPanel"): a moment after a deal ends, once the table has shown its
// badges and no other dialog is open, a dialog over the dimmed table says how the deal ended and,
// per seat, its badge, the cards left in its hand with their points, its chip change and the
// payment lines that make it (deal_result.h). It stays until "Đóng", the back key or the next deal
// ("Ván mới" on it starts one, as the table's replay control does; "Diễn biến" opens the whole
// deal's log instead); "Kết quả", under the in-game bar's buttons, opens it again until the next
// deal starts, and is hidden while no finished deal is on the table.
//
// Conventions: the panel is laid out for the table's shape of screen (game_layout.h), again
// whenever the screen takes the other shape: wide, each seat's row reads across (name, chips,
// cards, payments); tall, each row holds its name and chips over its cards, its payments under
// them. The panel reads the table's model on the main thread and never changes it; it
// reads the deal when the record first holds its end (the hands and standings are the model's at
// that moment) and keeps that reading until the record loses its end, which a new deal does.
// The opening delay runs in game time, so a pause holds it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_label.h"
#include "engine/ui_navigation.h"
#include "presentation/deal_result.h"
#include "scene/game_layout.h"
#include "scene/game_scene.h"

namespace phom::scene {

class ResultPanel : public engine::Component {
 public:
  // Game seconds from the end of the deal to the panel: the badges and chip changes on the table
  // show first.
  static constexpr double kOpenDelay = 1.5;
  static constexpr int kCardSlots = 10;
  static constexpr int kLineSlots = 12;

  struct SeatRow {
    engine::SpriteRenderer* box = nullptr;
    // The row's picture in the wide layout and in the tall one.
    std::array<engine::Sprite, 2> boxes{};
    engine::TextLabel* name = nullptr;
    engine::SpriteRenderer* badge = nullptr;
    engine::TextLabel* badgeText = nullptr;
    engine::TextLabel* change = nullptr;
    engine::TextLabel* chips = nullptr;
    engine::TextLabel* hand = nullptr;
    std::array<engine::SpriteRenderer*, kCardSlots> cards{};
    std::array<engine::TextLabel*, kLineSlots> lines{};
  };

  const GameController* table = nullptr;
  const UIController* ui = nullptr;
  engine::UINavigation* navigation = nullptr;
  engine::GameObject* panel = nullptr;
  // "Kết quả", which opens the panel again.
  engine::GameObject* reopen = nullptr;
  engine::GameObject* close = nullptr;
  // "Diễn biến" (when there is a log), "Ván mới", "Đóng".
  std::array<engine::GameObject*, 3> buttons{};
  // The frame in the wide layout and in the tall one.
  std::array<engine::Sprite, 2> frames{};
  engine::TextLabel* headline = nullptr;
  std::array<SeatRow, kSeatCount> rows{};
  // Card faces in board order, and badge pictures by ResultBadge.
  std::array<engine::Sprite, BoardModel::kCardCount> faces{};
  std::vector<engine::Sprite> badges;

  void Open();
  void Close();
  bool showing() const;
  // The reading of the finished deal on the table, if any.
  const std::optional<DealResult>& result() const { return result_; }

 protected:
  void LateUpdate() override;

 private:
  void Read();
  void Fill();
  void LayOut(TableShape shape);

  std::optional<DealResult> result_;
  std::optional<TableShape> shape_;
  double endedAt_ = 0;
  bool opened_ = false;
};

// The panel, its "Kết quả" control on the in-game bar, and the component that runs them.
void BuildResultPanel(engine::Scene& scene, GameSceneContent& content, GameScene& built);

}  // namespace phom::scene
