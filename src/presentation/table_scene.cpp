/*
 * Builds the table's object tree from a look and a layout and returns pointers to the parts other
 * code needs. World objects (background, arrow, seats with their rows, deck, rank and chip-change
 * objects) come first, then a parallel tree of UI markers that hold screen pixels. Both sets are
 * gathered in the screen targets, and FitTableToScreen later uses those to size the camera and
 * move the world objects to their markers. The templates are stored beside the pointers, so cards,
 * arrows and effects can be instantiated long after the build.
 */
#include "presentation/table_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "presentation/card_view.h"
#include "presentation/list_card_view.h"

namespace phom {

namespace {

// Both lie above the hand rows' base order of 100 in the default layout, and the effect covers the
// arrow.
constexpr int kArrowOrder = 300;
constexpr int kEffectOrder = 400;

// The sprite is moved into the lambda, so the template owns its copy and stays usable after the
// look it came from is gone.
engine::Template SpriteTemplate(std::string name, engine::Sprite sprite, int order) {
  return {std::move(name), [sprite = std::move(sprite), order](engine::GameObject& object) {
            auto& renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
            renderer.SetSortingOrder(order);
          }};
}

// A new card wears the back that was in use when the template was made; a later choice of back
// does not change the template.
engine::Template CardTemplate(const engine::Sprite& back) {
  return {"Card", [back](engine::GameObject& object) {
            object.AddComponent<engine::SpriteRenderer>(back);
            object.AddComponent<engine::TouchArea>();
            object.AddComponent<CardView>();
          }};
}

GameSetting& AddGameSetting(engine::Scene& scene, const TableLook& look) {
  GameSetting& setting = scene.Create("GameSetting").AddComponent<GameSetting>();
  setting.imgCards = look.faces;
  setting.colorTypeCardNotChoose = look.colorTypeCardNotChoose;
  setting.colorShadow = look.colorShadow;
  // The first back is read without a check, here and for the deck and the card template, so the
  // look must offer at least one.
  setting.typeCard = look.backs.front();
  setting.sprWinU = look.sprWinU;
  setting.sprMom = look.sprMom;
  setting.sprDenLang = look.sprDenLang;
  setting.sprRank = look.sprRank;
  setting.colorChangeScore = look.colorChangeScore;
  return setting;
}

// A marker of the UI layer: its position is the screen pixel of a fraction of the screen.
engine::GameObject& AddAnchor(engine::Scene& scene, engine::GameObject& parent, std::string name,
                              engine::Vector2 fraction) {
  // On a 1280 x 720 screen the default deck anchor (0.5, 0.5139) becomes pixel (640, 370).
  const engine::Camera& camera = scene.engine().camera();
  engine::GameObject& anchor = scene.Create(std::move(name), &parent);
  anchor.SetPosition({fraction.x * static_cast<float>(camera.screenWidth()),
                      fraction.y * static_cast<float>(camera.screenHeight()), 0});
  return anchor;
}

}  // namespace

TableScene BuildTableScene(engine::Scene& scene, const TableSceneConfig& config) {
  const TableLook& look = config.look;
  const TableLayout& layout = config.layout;
  scene.engine().camera().SetOrthographicSize(layout.orthographicSize);

  TableScene table;
  table.gameSetting = &AddGameSetting(scene, look);

  engine::GameObject& background = scene.Create("BackGround");
  // Meld rows start at draw order 0, so -100 keeps the background beneath them.
  background.AddComponent<engine::SpriteRenderer>(look.background).SetSortingOrder(-100);
  table.screen.backGround = &background;

  table.arrowGuidePrefab = SpriteTemplate("ArrowGuide", look.guideArrow, kArrowOrder);
  table.cardPrefab = CardTemplate(look.backs.front());
  table.effectHaPhom = SpriteTemplate("EffectHaPhom", look.effectHaPhom, kEffectOrder);

  // Made before the seats because each row is handed this one arrow's address.
  engine::GameObject& arrow = scene.Instantiate(table.arrowGuidePrefab, {});
  arrow.SetActive(false);
  table.imgArrowGuide = &arrow;

  const engine::Sprite slot{"card_slot", look.cardSize, {0.5f, 0.5f}};
  engine::GameObject& players = scene.Create("Players");
  for (int s = 0; s < TableLayout::kSeats; ++s) {
    // Creation order sets the sibling index that serves as the seat number, so seats and rows must
    // be created in ascending order with nothing else in between.
    engine::GameObject& seat = scene.Create("Player" + std::to_string(s), &players);
    for (int r = 0; r < TableLayout::kRowsPerSeat; ++r) {
      const RowPlacement& place =
          layout.rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(r)];
      engine::GameObject& row = scene.Create("List" + std::to_string(r), &seat);
      row.SetLocalScale({place.scale, place.scale, 1});
      auto& renderer = row.AddComponent<engine::SpriteRenderer>(slot);
      renderer.SetColor({1, 1, 1, 0});
      renderer.SetSortingOrder(place.drawOrder);
      row.AddComponent<ListCardView>().SetGuideArrow(&arrow);
    }
    PlayerView& view = seat.AddComponent<PlayerView>();
    view.SetEffectHaPhom(table.effectHaPhom);
    view.SetPostToMainThread(config.post);
    table.listPlayer[static_cast<std::size_t>(s)] = &seat;
    table.playerViews[static_cast<std::size_t>(s)] = &view;
  }

  engine::GameObject& deck = scene.Create("Deck");
  deck.AddComponent<engine::SpriteRenderer>(look.backs.front());
  deck.AddComponent<engine::TouchArea>();
  table.Deck = &deck;
  for (int s = 0; s < TableLayout::kSeats; ++s) {
    // These are created without a parent, in world space; the pixel markers they follow are made
    // further down with similar names.
    table.listRank[static_cast<std::size_t>(s)] = &scene.Create("Rank" + std::to_string(s));
    table.listChangeScore[static_cast<std::size_t>(s)] =
        &scene.Create("ChangeScore" + std::to_string(s));
  }

  engine::GameObject& ui = scene.Create("UI");
  engine::GameObject& seats = scene.Create("listPlayersResponsive", &ui);
  for (int s = 0; s < TableLayout::kSeats; ++s) {
    for (int r = 0; r < TableLayout::kRowsPerSeat; ++r) {
      // The markers of all seats lie flat under one parent, unlike the nested rows: seat s, row r
      // is child s * 6 + r, so seat 2's discard row is child 13.
      AddAnchor(scene, seats, "Player" + std::to_string(s) + "List" + std::to_string(r),
                layout.rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(r)].anchor);
    }
  }
  engine::GameObject& dealer = AddAnchor(scene, ui, "imgDealer", layout.deck);
  engine::GameObject& ranks = scene.Create("listRanksResponsive", &ui);
  engine::GameObject& scores = scene.Create("listScoresResponsive", &ui);
  for (int s = 0; s < TableLayout::kSeats; ++s) {
    AddAnchor(scene, ranks, "Rank" + std::to_string(s), layout.ranks[static_cast<std::size_t>(s)]);
    AddAnchor(scene, scores, "Score" + std::to_string(s),
              layout.scores[static_cast<std::size_t>(s)]);
  }

  table.screen.listPlayersResponsive = &seats;
  table.screen.imgDealer = &dealer;
  table.screen.listRanksResponsive = &ranks;
  table.screen.listScoresResponsive = &scores;
  // The arrays are copied by value, so this has to come after the loops that fill them; copied
  // earlier, they would hold nulls.
  table.screen.listPlayer = table.listPlayer;
  table.screen.Deck = &deck;
  table.screen.listRank = table.listRank;
  table.screen.listChangeScore = table.listChangeScore;
  table.screen.orthographicSize = layout.orthographicSize;
  return table;
}

void FitTableToScreen(const TableScene& table, engine::Camera& camera) {
  // The camera's size goes first because turning a pixel into a world point depends on it; the
  // other way round, objects would be placed for the old size.
  ScaleCamera(camera, table.screen);
  UpdatePositionResponsive(camera, table.screen);
}

}  // namespace phom
