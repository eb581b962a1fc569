// A headless engine with the table scene built on a 1920 x 1080 screen and fitted to it, the 52
// card sprites made from the card template, and sprite k bound to board card k. Frames are 1/60 s
// of game time, so a 0.5-second move ends after exactly 30 frames.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "presentation/card_view.h"
#include "presentation/list_card_view.h"
#include "presentation/table_scene.h"
#include "support/cards_fixture.h"

namespace phom::testing {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr int kMoveFrames = 30;
inline constexpr float kTolerance = 1e-4f;

// Stands in for the main-thread queue: posts from any thread, runs them when the test says.
class PostedActions {
 public:
  PostToMainThread Poster() {
    return [this](std::function<void()> action) {
      std::lock_guard held(lock_);
      actions_.push_back(std::move(action));
    };
  }
  int RunAll() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard held(lock_);
      batch.swap(actions_);
    }
    for (auto& action : batch) action();
    return static_cast<int>(batch.size());
  }

 private:
  std::mutex lock_;
  std::vector<std::function<void()>> actions_;
};

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected) {
  if (std::abs(actual.x - expected.x) <= kTolerance &&
      std::abs(actual.y - expected.y) <= kTolerance &&
      std::abs(actual.z - expected.z) <= kTolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class TableTest : public CardsTest {
 protected:
  TableTest() {
    engine.camera().SetScreenSize(1920, 1080);
    table =
        BuildTableScene(engine.scene(), {PlaceholderLook(), DefaultTableLayout(), posted.Poster()});
    FitTableToScreen(table, engine.camera());
    for (int k = 0; k < BoardModel::kCardCount; ++k) {
      engine::GameObject& card = engine.scene().Instantiate(table.cardPrefab, {});
      views[static_cast<std::size_t>(k)] = card.GetComponent<CardView>();
    }
    Frames(1);
  }

  void Frames(int count) { engine::RunFrames(engine, count, {.step = kFrame}); }
  // Long enough for every move, scale and turn of the views to end.
  void Settle() { Frames(kMoveFrames); }

  CardView& View(const std::string& code) {
    const CardModel* card = Card(code);
    return *views[static_cast<std::size_t>(BoardModel::BoardIndex(card->number, card->Suit()))];
  }
  std::vector<CardView*> Views(const std::string& codes) {
    std::vector<CardView*> out;
    for (const CardModel* card : Cards(codes)) {
      out.push_back(
          views[static_cast<std::size_t>(BoardModel::BoardIndex(card->number, card->Suit()))]);
    }
    return out;
  }

  // A row of its own: slot `slot` at scale 1, base draw order `order`, started.
  ListCardView& MakeRow(engine::Vector3 position, engine::Vector2 slot, int order) {
    engine::GameObject& row = engine.scene().Create("TestRow");
    row.SetPosition(position);
    auto& renderer =
        row.AddComponent<engine::SpriteRenderer>(engine::Sprite{"slot", slot, {0.5f, 0.5f}});
    renderer.SetSortingOrder(order);
    ListCardView& list = row.AddComponent<ListCardView>();
    list.SetGuideArrow(table.imgArrowGuide);
    Frames(1);
    return list;
  }

  void Fill(ListCardView& row, const std::vector<CardView*>& cards) {
    for (CardView* card : cards) row.AddCardView(*card);
  }

  // Taps the part of the card that the next card of a row laid out at half a card or more
  // does not cover.
  void Tap(const CardView& card) {
    const engine::Bounds bounds = card.renderer()->bounds();
    const engine::Vector3 point{bounds.center.x - bounds.size.x * 0.3f, bounds.center.y, 0};
    const engine::Vector3 screen = engine.camera().WorldToScreen(point);
    engine.input().Tap({screen.x, screen.y});
    Frames(1);
  }

  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
  PostedActions posted;
  TableScene table;
  std::array<CardView*, BoardModel::kCardCount> views{};
};

}  // namespace phom::testing
