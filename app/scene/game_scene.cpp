/*
 * Assembles the playable table scene and refits it when asked to. MakeGameSceneContent prepares
 * the looks, sounds and feed address; BuildGameScene works out the layout, builds the table,
 * connects the shared services and then lets each builder add its part of the UI. The content and
 * the GameScene carry the shared state: builders read the layout and the navigation from them, and
 * FitGameToScreen uses the recorded anchors to move everything for another screen size.
 * PaintGameArt draws the pictures separately from building.
 */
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
#include "presentation/list_card_view.h"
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
    // The name uses the count before the push, so a look that came with one back gains back_1,
    // back_2 and back_3.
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
  // Only buttons already in the scene are found, so this has to run after the last builder. The
  // listeners hold a reference to the UI controller, which must live as long as the buttons can be
  // pressed.
  for (engine::GameObject* object : scene.Objects()) {
    if (auto* button = object->GetComponent<engine::Button>()) {
      button->AddListener([&ui] { ui.onClickButton(); });
    }
  }
}

// Every anchor of the UI on its place in the view, about the view's middle.
void PlaceUi(const PlacedAnchors& anchors, const UiPlaces& places) {
  const auto set = [](engine::ScreenAnchor* anchor, engine::Vector2 point) {
    // UiPlaces are world offsets from the view's middle, hence the fixed fraction of one half each
    // way; the edge each place keeps to is already worked into the point by the layout. A control
    // that was not built has a null anchor and is skipped.
    if (anchor != nullptr) anchor->Set({0.5f, 0.5f}, point);
  };
  for (engine::ScreenAnchor* anchor : anchors.mainAction) set(anchor, places.mainAction);
  for (engine::ScreenAnchor* anchor : anchors.secondAction) set(anchor, places.secondAction);
  set(anchors.sort, places.sort);
  set(anchors.hint, places.hint);
  set(anchors.replay, places.replay);
  set(anchors.scoreBoard, places.scoreBoard);
  for (std::size_t s = 0; s < anchors.namePlates.size(); ++s)
    set(anchors.namePlates[s], places.namePlates[s]);
  set(anchors.logBox, places.logBox);
  set(anchors.turnLine, places.turnLine);
}

}  // namespace

GameSceneContent MakeGameSceneContent(const GameSceneSettings& settings) {
  GameSceneContent content;
  content.look = GameLook();
  content.fireworks = art::DefaultFireworkLook();
  content.sounds = art::SynthesizeSounds();
  content.feedUrl = settings.feedUrl;
  return content;
}

GameScene BuildGameScene(engine::Scene& scene, GameSceneContent& content) {
  const engine::Camera& camera = scene.engine().camera();
  // The layout comes first: the table is built from it, and the later builders receive it inside
  // the content.
  content.layout = LayoutFor(camera.screenWidth(), camera.screenHeight());
  GameScene built;
  built.table = BuildGameTable(scene, {content.look, content.layout.table});
  GameTable& table = built.table;
  // The UI controller and the game controller are used without a null check, so BuildGameTable has
  // to supply both; sounds and services may be absent.
  UIController& ui = *table.ui.ui;
  built.ui = &ui;
  if (table.ui.sounds != nullptr) GiveClips(*table.ui.sounds, content.sounds);

  // The services behind the facade (our local ads and games service, both kept across scene
  // loads by the facade) and usage tracking with its local hit file, both beside the store.
  if (table.services != nullptr) table.services->velaPrefab = MakeVelaTemplate({});
  scene.Create("TrackingManager").AddComponent<TrackingManager>().analyticsTemplate =
      AnalyticsTracker::MakeTemplate();

  GameController& controller = *table.controller;
  // Both firework templates share one look and differ only in sorting order, the rank effect's
  // being the lower.
  controller.fireWorkRank = art::FireworkTemplate(content.fireworks, kRankEffectOrder);
  ui.fireWorkPrefab = art::FireworkTemplate(content.fireworks, kFireworkOrder);

  engine::GameObject& uiRoot = scene.Create("UINavigation");
  engine::UINavigation& navigation = uiRoot.AddComponent<engine::UINavigation>();
  engine::UISoundPlayer& uiSound = uiRoot.AddComponent<engine::UISoundPlayer>();
  navigation.sound = &uiSound;
  navigation.showClip = content.sounds.clipButtonPress;
  ui.navigation = &navigation;
  // The navigation, like the UI controller and the more-apps controller, is recorded before the
  // builders below run, since they get their shared objects through this struct.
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
  // Kept last so that the buttons of every builder above get the click sound.
  AddClickSounds(scene, ui);
  return built;
}

void PaintGameArt(GameSceneContent& content, const engine::Camera& camera,
                  engine::TextRasterizer* text, engine::Images& images) {
  art::PaintTableArt(content.look, content.fireworks, camera, text, images, content.deckColours);
  content.ui.Paint(camera, images);
}

// Works out the layout again for the camera's present pixels and moves the existing objects
// instead of rebuilding them. The order matters: screen anchors and row scales first, then the
// table fit that uses them, then the UI anchors and the loose cards.
void FitGameToScreen(GameScene& built, GameSceneContent& content, engine::Camera& camera) {
  content.layout = LayoutFor(camera.screenWidth(), camera.screenHeight());
  const TableLayout& layout = content.layout.table;
  TableScene& views = built.table.views;
  ScreenFitTargets& screen = views.screen;
  const auto place = [&](engine::GameObject* anchor, engine::Vector2 fraction) {
    if (anchor == nullptr) return;
    // The table's anchors live in screen pixels, unlike the UI's world points. At 1280x720 the
    // deck's fraction, about (0.5, 0.514), becomes (640, 370).
    anchor->SetPosition({fraction.x * static_cast<float>(camera.screenWidth()),
                         fraction.y * static_cast<float>(camera.screenHeight()), 0});
  };
  if (screen.listPlayersResponsive != nullptr) {
    // The row anchors are one flat list, seat after seat and row after row, so k runs on across
    // seats: seat 1's first row follows seat 0's last. Changing the order of either list would
    // send rows to the wrong places.
    int k = 0;
    for (const auto& seat : layout.rows) {
      for (const RowPlacement& row : seat) {
        if (k < screen.listPlayersResponsive->childCount())
          place(screen.listPlayersResponsive->child(k), row.anchor);
        ++k;
      }
    }
  }
  // A row's cards scale with it, and their places in it are in its own units: they stay laid out
  // as a layout at the new scale would lay them.
  for (std::size_t s = 0; s < views.listPlayer.size(); ++s) {
    engine::GameObject* seat = views.listPlayer[s];
    // A null seat ends the loop before its first round, and rows beyond either the seat's children
    // or the layout's count are left alone.
    for (int r = 0; seat != nullptr && r < seat->childCount() && r < TableLayout::kRowsPerSeat;
         ++r) {
      const float scale = layout.rows[s][static_cast<std::size_t>(r)].scale;
      seat->child(r)->SetLocalScale({scale, scale, 1});
      // Measured only after the new scale is set, so the row works from the scale it will be shown
      // at.
      if (auto* row = seat->child(r)->GetComponent<ListCardView>()) row->Measure();
    }
  }
  place(screen.imgDealer, layout.deck);
  for (int s = 0; s < TableLayout::kSeats; ++s) {
    if (screen.listRanksResponsive != nullptr && s < screen.listRanksResponsive->childCount())
      place(screen.listRanksResponsive->child(s), layout.ranks[static_cast<std::size_t>(s)]);
    if (screen.listScoresResponsive != nullptr && s < screen.listScoresResponsive->childCount())
      place(screen.listScoresResponsive->child(s), layout.scores[static_cast<std::size_t>(s)]);
  }
  // The view size is stored twice, for the table and for the UI controller, and both copies must
  // agree or the two would fit the camera differently.
  screen.orthographicSize = layout.orthographicSize;
  if (built.ui != nullptr) built.ui->screen.orthographicSize = layout.orthographicSize;
  // Runs once the anchors and the size above are updated, because it receives them through the
  // views.
  FitTableToScreen(views, camera);
  PlaceUi(built.anchors, content.layout.ui);
  // The deck's position is read after the table fit, so the cards go to its place on the new
  // screen; without a deck there is nowhere to put them.
  if (views.Deck == nullptr) return;
  // The undealt cards wait on the deck, at its position and out of every row.
  for (const CardView* card : built.table.controller->arrCardViews) {
    // A card with a parent sits in a row and moves with it; only parentless ones need placing by
    // hand.
    if (card != nullptr && card->gameObject().parent() == nullptr) {
      card->gameObject().SetPosition(views.Deck->position());
    }
  }
}

}  // namespace phom::scene
