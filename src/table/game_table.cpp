#include "table/game_table.h"

#include <memory>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/text_label.h"
#include "table/main_thread_queue.h"

namespace phom {

namespace {

constexpr double kEffectSeconds = 1.5;

// The views and the UI are built before the controller they post through: they are given this
// table's slot, which names the controller once it exists. Until then (nothing posts before the
// first frame) a post goes to the engine's queue unbound; once the controller is gone, with the
// views it drives, a post is dropped.
PostToMainThread PostThrough(std::shared_ptr<GameController::PostSlot> slot,
                             MainThreadQueue& queue) {
  return [slot = std::move(slot), &queue](std::function<void()> action) {
    if (slot->controller != nullptr) {
      slot->controller->PostForDeal(std::move(action));
    } else if (!slot->gone) {
      queue.PostInFrame(std::move(action));
    }
  };
}

engine::Template SpriteTemplate(std::string name, engine::Vector2 size) {
  return {name, [name, size](engine::GameObject& object) {
            object.AddComponent<engine::SpriteRenderer>(engine::Sprite{name, size})
                .SetSortingOrder(GameController::kTextMeshOrder);
          }};
}

// An effect's own lifetime: nothing in the game removes the effects it shows.
engine::Template Fading(engine::Template effect, double seconds) {
  return {effect.name, [build = std::move(effect.build), seconds](engine::GameObject& object) {
            if (build) build(object);
            object.scene().Destroy(object, seconds);
          }};
}

}  // namespace

GameTable BuildGameTable(engine::Scene& scene, const GameTableConfig& config) {
  GameTable table;
  auto slot = std::make_shared<GameController::PostSlot>();
  const PostToMainThread post = PostThrough(slot, MainThreadQueue::Of(scene));
  table.views = BuildTableScene(scene, {config.look, config.layout, post});
  TableScene& views = table.views;
  views.effectHaPhom = Fading(views.effectHaPhom, kEffectSeconds);
  for (PlayerView* view : views.playerViews) view->SetEffectHaPhom(views.effectHaPhom);
  table.ui = BuildUIScene(scene, {views.screen, views.Deck, nullptr, post});
  table.ui.ui->setting = views.gameSetting;
  table.services = &scene.Create("VelaSDK").AddComponent<VelaSDK>();

  GameController& controller = scene.Create("GameController").AddComponent<GameController>();
  controller.SetPostSlot(slot);
  controller.SetContext({table.ui.ui, table.ui.sounds, views.gameSetting});
  controller.listPlayer = views.listPlayer;
  controller.listRank = views.listRank;
  controller.listChangeScore = views.listChangeScore;
  controller.Deck = views.Deck;
  controller.cardPrefab = views.cardPrefab;
  controller.imgArrowGuide = views.imgArrowGuide;
  controller.arrowGuidePrefab = views.arrowGuidePrefab;
  controller.effectHaPhom = views.effectHaPhom;
  controller.fireWorkRank = SpriteTemplate("fireWorkRank", {3, 3});
  controller.reportPrefab = SpriteTemplate("reportPrefab", {3, 1.5f});
  controller.textMeshPrefab = {"textMesh", [](engine::GameObject& label) {
                                 label.AddComponent<engine::TextLabel>("", 0.6f).SetBold(true);
                               }};
  table.controller = &controller;
  return table;
}

}  // namespace phom
