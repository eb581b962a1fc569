// The table scene builder: what the views, the fitting and the table controller find in it.
#include "presentation/table_scene.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "presentation/game_setting.h"
#include "table_fixture.h"

namespace phom::testing {
namespace {

using engine::Vector3;

// Compares the scene that BuildTableScene returns with the layout and look it was given: seats and
// rows, fitted positions, the card template and a second look. The inherited constructor has
// already built and fitted the table, made the 52 cards and run one frame, so the tests read table
// and views directly. The last test builds a second scene in the same engine, after which
// GameSetting::Instance points to the newer one.
class TableSceneTest : public TableTest {};

TEST_F(TableSceneTest, FourSeatsOfSixRowsWithCardSlotsAndBaseOrders) {
  const TableLayout layout = DefaultTableLayout();
  const TableLook look = PlaceholderLook();
  for (int s = 0; s < 4; ++s) {
    engine::GameObject& seat = *table.listPlayer[static_cast<std::size_t>(s)];
    EXPECT_EQ(table.playerViews[static_cast<std::size_t>(s)], seat.GetComponent<PlayerView>());
    EXPECT_EQ(seat.siblingIndex(), s);
    // Stops the test here on a wrong count, because the loop below dereferences child(r).
    ASSERT_EQ(seat.childCount(), 6);
    for (int r = 0; r < 6; ++r) {
      SCOPED_TRACE(::testing::Message() << "seat " << s << ", row " << r);
      // The layout is indexed by seat and then by row, in the same order as the seat's children.
      const RowPlacement& place =
          layout.rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(r)];
      const ListCardView& row = *seat.child(r)->GetComponent<ListCardView>();
      EXPECT_NEAR(row.width, look.cardSize.x * place.scale, kTolerance);
      EXPECT_NEAR(row.height, look.cardSize.y * place.scale, kTolerance);
      EXPECT_FLOAT_EQ(row.scale, place.scale);
      EXPECT_EQ(seat.child(r)->GetComponent<engine::SpriteRenderer>()->sortingOrder(),
                place.drawOrder);
    }
  }
}

TEST_F(TableSceneTest, FittedTableOnAWideScreenSitsWhereTheLayoutDrawsIt) {
  // 1920 x 1080 keeps the 25.6 x 14.4 view in which the default layout is drawn.
  EXPECT_TRUE(Near(table.playerViews[0]->listHold->gameObject().position(), {0, -5.5f, 0}));
  EXPECT_TRUE(Near(table.playerViews[1]->listHold->gameObject().position(), {11.3f, 0.5f, 0}));
  EXPECT_TRUE(Near(table.playerViews[3]->listPhom[2]->gameObject().position(), {-9.2f, -2.9f, 0}));
  EXPECT_TRUE(Near(table.Deck->position(), {0, 0.2f, 0}));
  EXPECT_TRUE(Near(table.listRank[1]->position(), {8.6f, 3.8f, 0}));
  EXPECT_TRUE(Near(table.listChangeScore[3]->position(), {-11.3f, 5.6f, 0}));
  // The 25.6 x 14.4 view divided by these scales is a background sprite of 20 x 12 units.
  EXPECT_TRUE(Near(table.screen.backGround->localScale(), {1.28f, 1.2f, 1}));
}

TEST_F(TableSceneTest, CardTemplateMakesATappableCardShowingTheBack) {
  const CardView& card = *views[0];
  EXPECT_NE(card.gameObject().GetComponent<engine::TouchArea>(), nullptr);
  // A new card shows the sprite chosen as the card back, not a face.
  EXPECT_EQ(*card.renderer()->sprite(), GameSetting::Instance->typeCard);
  EXPECT_EQ(GameSetting::Instance, table.gameSetting);
  // Index 51 is the last of the 52 faces, counted from zero.
  EXPECT_EQ(table.gameSetting->imgCards[51].name, "face_13_CO");
  EXPECT_NE(table.Deck->GetComponent<engine::TouchArea>(), nullptr);
  EXPECT_FALSE(table.imgArrowGuide->activeSelf());
}

TEST_F(TableSceneTest, AnotherLookChangesTheSlotsAndSprites) {
  TableLook look = PlaceholderLook();
  look.cardSize = {1, 1.4f};
  // The sprites are resized together with cardSize so that the look stays consistent.
  for (engine::Sprite& face : look.faces) face.size = look.cardSize;
  look.backs = {{"red_back", look.cardSize}};
  TableScene other = BuildTableScene(engine.scene(), {look, DefaultTableLayout(), posted.Poster()});
  // Lets the new objects start before their sizes are read, as the fixture does after its own
  // build.
  Frames(1);
  EXPECT_EQ(GameSetting::Instance, other.gameSetting);
  EXPECT_EQ(other.gameSetting->typeCard.name, "red_back");
  EXPECT_NEAR(other.playerViews[0]->listHold->width, 1, kTolerance);
  // A row's slot is the card size times the row's scale: the 0.6 of this row gives 1.4 * 0.6 =
  // 0.84, while the hand above stays at scale 1.
  EXPECT_NEAR(other.playerViews[2]->listOut->height, 1.4f * 0.6f, kTolerance);
}

}  // namespace
}  // namespace phom::testing
