#include "scene/game_scene.h"

#include <string>
#include <utility>

#include "art/fireworks.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_anchor.h"
#include "engine/ui_sound.h"
#include "engine/ui_widgets.h"
#include "presentation/card_view.h"
#include "presentation/game_setting.h"
#include "presentation/sound_controller.h"
#include "presentation/ui_controller.h"
#include "scene/deal_log.h"
#include "scene/game_layout.h"
#include "scene/keyboard_play.h"
#include "scene/panels.h"
#include "scene/result_panel.h"
#include "scene/statistics_panel.h"
#include "scene/table_dressing.h"
#include "scene/turn_status.h"
#include "services/analytics_tracker.h"
#include "services/tracking_manager.h"
#include "services/vela_template.h"

namespace phom::scene {

namespace {

constexpr int kFireworkOrder = 700;
constexpr int kRankEffectOrder = 520;

TableLook GameLook() {
  TableLook look = PlaceholderLook();
  // Four backs to choose from in the settings, one for each design of the art.
  while (static_cast<int>(look.backs.size()) < 4) {
    look.backs.push_back(
        {"back_" + std::to_string(look.backs.size()), look.cardSize, {0.5f, 0.5f}});
  }
  return look;
}

void GiveClips(SoundController& sounds, const art::SoundClips& clips) {
  sounds.clipGetCardFromBoard = clips.clipGetCardFromBoard;
  sounds.clipPlayCard = clips.clipPlayCard;
  sounds.clipWin = clips.clipWin;
  sounds.clipLose = clips.clipLose;
  sounds.clipDownCards = clips.clipDownCards;
  sounds.clipEatCards = clips.clipEatCards;
  sounds.clipButtonPress = clips.clipButtonPress;
}

// Every button of the scene plays the click sound, whoever made it.
void AddClickSounds(engine::Scene& scene, UIController& ui) {
  for (engine::GameObject* object : scene.Objects()) {
    if (auto* button = object->GetComponent<engine::Button>()) {
      button->AddListener([&ui] { ui.onClickButton(); });
    }
  }
}

}  // namespace

GameSceneContent MakeGameSceneContent(const GameSceneSettings& settings) {
  GameSceneContent content;
  content.look = GameLook();
  content.layout = GameLayout();
  content.fireworks = art::DefaultFireworkLook();
  content.sounds = art::SynthesizeSounds();
  content.feedUrl = settings.feedUrl;
  return content;
}

GameScene BuildGameScene(engine::Scene& scene, GameSceneContent& content) {
  GameScene built;
  built.table = BuildGameTable(scene, {content.look, content.layout});
  GameTable& table = built.table;
  UIController& ui = *table.ui.ui;
  built.ui = &ui;
  if (table.ui.sounds != nullptr) GiveClips(*table.ui.sounds, content.sounds);

  // The services behind the facade (our local ads and games service, both kept across scene
  // loads by the facade) and usage tracking with its local hit file, both beside the store.
  if (table.services != nullptr) table.services->velaPrefab = MakeVelaTemplate({});
  scene.Create("TrackingManager").AddComponent<TrackingManager>().analyticsTemplate =
      AnalyticsTracker::MakeTemplate();

  GameController& controller = *table.controller;
  controller.fireWorkRank = art::FireworkTemplate(content.fireworks, kRankEffectOrder);
  ui.fireWorkPrefab = art::FireworkTemplate(content.fireworks, kFireworkOrder);

  engine::GameObject& uiRoot = scene.Create("UINavigation");
  engine::UINavigation& navigation = uiRoot.AddComponent<engine::UINavigation>();
  engine::UISoundPlayer& uiSound = uiRoot.AddComponent<engine::UISoundPlayer>();
  navigation.sound = &uiSound;
  navigation.showClip = content.sounds.clipButtonPress;
  ui.navigation = &navigation;
  built.navigation = &navigation;

  auto& moreApps = scene.Create("MoreApps").AddComponent<more_apps::MoreAppsController>();
  moreApps.feedUrl = content.feedUrl;
  ui.moreApps = &moreApps;
  built.moreApps = &moreApps;

  DressTable(scene, content, built);
  BuildPanels(scene, content, built);
  BuildStatisticsPanel(scene, content, built);
  BuildTurnStatus(scene, content, built);
  BuildDealLog(scene, content, built);
  BuildResultPanel(scene, content, built);
  BuildKeyboardPlay(scene, content, built);
  AddClickSounds(scene, ui);
  return built;
}

void PaintGameArt(GameSceneContent& content, const engine::Camera& camera,
                  engine::TextRasterizer* text, engine::Images& images) {
  art::PaintTableArt(content.look, content.fireworks, camera, text, images, content.deckColours);
  content.ui.Paint(camera, images);
}

void FitGameToScreen(const GameScene& built, const TableLayout& layout, engine::Camera& camera) {
  const TableScene& views = built.table.views;
  const ScreenFitTargets& screen = views.screen;
  const auto place = [&](engine::GameObject* anchor, engine::Vector2 fraction) {
    if (anchor == nullptr) return;
    anchor->SetPosition({fraction.x * static_cast<float>(camera.screenWidth()),
                         fraction.y * static_cast<float>(camera.screenHeight()), 0});
  };
  if (screen.listPlayersResponsive != nullptr) {
    int k = 0;
    for (const auto& seat : layout.rows) {
      for (const RowPlacement& row : seat) {
        if (k < screen.listPlayersResponsive->childCount())
          place(screen.listPlayersResponsive->child(k), row.anchor);
        ++k;
      }
    }
  }
  place(screen.imgDealer, layout.deck);
  for (int s = 0; s < TableLayout::kSeats; ++s) {
    if (screen.listRanksResponsive != nullptr && s < screen.listRanksResponsive->childCount())
      place(screen.listRanksResponsive->child(s), layout.ranks[static_cast<std::size_t>(s)]);
    if (screen.listScoresResponsive != nullptr && s < screen.listScoresResponsive->childCount())
      place(screen.listScoresResponsive->child(s), layout.scores[static_cast<std::size_t>(s)]);
  }
  FitTableToScreen(views, camera);
  if (views.Deck == nullptr) return;
  // The undealt cards wait on the deck, at its position and out of every row.
  for (const CardView* card : built.table.controller->arrCardViews) {
    if (card != nullptr && card->gameObject().parent() == nullptr) {
      card->gameObject().SetPosition(views.Deck->position());
    }
  }
}

}  // namespace phom::scene
