#include "scene/game_session.h"

#include "scene/last_deal_keeper.h"
#include "scene/scene_director.h"

namespace phom::scene {

GameSession::GameSession(engine::Engine& engine, engine::TextRasterizer* text,
                         GameSessionOptions options)
    : engine_(engine),
      text_(text),
      options_(std::move(options)),
      content_(MakeGameSceneContent({options_.feedUrl})) {}

void GameSession::Load() {
  engine_.LoadFirstScene([this](engine::Scene& scene) { Build(scene); });
}

void GameSession::Build(engine::Scene& scene) {
  built_ = BuildGameScene(scene, content_);
  built_.ui->applyDeckColours = [this](bool fourColours) { SetDeckColours(fourColours); };
  SceneDirector& director = scene.Create("SceneDirector").AddComponent<SceneDirector>();
  director.built = &built_;
  // Only the first scene of a run starts its deal by itself: a reload comes back to the menu.
  director.startDeal = options_.start && firstBuild_;
  director.autoplay = options_.autoplay;
  scene.Create("LastDealKeeper").AddComponent<LastDealKeeper>().table = built_.table.controller;
  // The camera takes the size the UI controller will give it, so the art is painted for it, and
  // the faces the colours the store asks for, so the art is painted once, as the first frame
  // shows it.
  FitGameToScreen(built_, content_, engine_.camera());
  if (firstBuild_) {
    content_.deckColours =
        built_.ui->IsFourColourDeck() ? art::DeckColours::kFour : art::DeckColours::kTwo;
    Paint();
  }
  firstBuild_ = false;
}

void GameSession::Paint() { PaintGameArt(content_, engine_.camera(), text_, engine_.images()); }

void GameSession::SetDeckColours(bool fourColours) {
  const art::DeckColours colours = fourColours ? art::DeckColours::kFour : art::DeckColours::kTwo;
  if (colours == content_.deckColours) return;
  content_.deckColours = colours;
  art::RepaintRecolouredFaces(content_.look, engine_.camera(), text_, colours, engine_.images());
}

void GameSession::Close() {
  for (int i = 0; i < kClosingFrames; ++i) engine_.Step(0);
  engine_.prefs().Commit();
}

void GameSession::OnResize() {
  FitGameToScreen(built_, content_, engine_.camera());
  Paint();
}

}  // namespace phom::scene
