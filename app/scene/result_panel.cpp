/*
 * Builds the dialog that sums up a finished deal, and the component that runs it. BuildResultPanel
 * creates both and gives the component raw pointers to the scene's parts; from then on LateUpdate
 * drives it. It lays the panel out when the screen's shape changes, takes one reading of the model
 * when the deal has ended, fills the rows from it and opens the dialog after a delay. Open does
 * nothing without a reading, and the reading is dropped once the model no longer holds an ended
 * deal.
 */
#include "scene/result_panel.h"

#include <string>

#include "cards/eating_rules.h"
#include "engine/engine.h"
#include "engine/ui_anchor.h"
#include "engine/ui_canvas.h"
#include "engine/ui_widgets.h"
#include "presentation/play_by_play.h"
#include "presentation/ui_controller.h"
#include "scene/deal_log.h"
#include "scene/dialog_frame.h"
#include "scene/ui_style.h"

namespace phom::scene {

namespace {

using engine::Vector2;
using engine::Vector3;

// Over the backdrop, under every other dialog: it opens only while none is open.
constexpr int kOrder = 1050;
// The draw order of the control on the in-game bar, well below kOrder, so that the opened dialog's
// parts, from 1050 up, cover it.
constexpr int kBarOrder = 650;
constexpr float kCardScale = 0.55f;
// The distance between the middles of neighbouring cards. Ten slots span 9 × 0.5 = 4.5 units: in
// the wide layout the middles run from -4.43 to 0.07, ahead of the payment lines at 0.9. Check
// both layouts before changing the step or the number of slots.
constexpr float kCardStep = 0.5f;
// One column of payment lines holds this many; more go into two columns of smaller text.
constexpr int kOneColumn = 5;
constexpr Vector2 kBadgeSize{1.9f, 0.56f};
constexpr Vector2 kButtonSize{3.2f, 0.9f};
constexpr engine::Color kGain{1, 0.85f, 0.25f, 1};
constexpr engine::Color kLoss{1, 0.47f, 0.42f, 1};

// Where a layout puts the panel's parts: the panel's size, its rows, and within a row (about its
// middle) each column.
struct Geometry {
  Vector2 size;
  Vector2 rowSize;
  float topRow;
  // A row's middle is topRow - rowStep × seat, so the step has to exceed the row's height or the
  // rows overlap: 2.2 against 2.12 when wide, 4.82 against 4.72 when tall. The fourth wide row is
  // centred at 3.42 - 3 × 2.2 = -3.18.
  float rowStep;
  Vector2 name;
  Vector2 badge;
  Vector2 change;
  // The point of the text that sits on its position. With x 0 the text grows to the right from
  // there, with x 1 to the left, which keeps a long number inside the tall row when it is placed
  // at 5.7, near the right edge.
  Vector2 changePivot;
  Vector2 chips;
  Vector2 chipsPivot;
  // The middle of the first card, and the line under or beside the cards.
  Vector2 firstCard;
  Vector2 hand;
  // The payment lines: the columns' left edges, the first line's height, the steps and the text
  // sizes, in one column and in two.
  float linesX;
  float secondColumnX;
  float linesTop;
  // The lines run down from their top and must end above the row's bottom, half its height below
  // the middle. Wide: five in one column end at 0.8 - 4 × 0.38 = -0.72, six in each of two columns
  // at 0.83 - 5 × 0.33 = -0.82, and the bottom is at -1.06.
  float linesStep;
  float linesFont;
  float twoColumnsTop;
  float twoColumnsStep;
  float twoColumnsFont;
  float buttonsY;
};

// Across: name, badge and chips; the cards left; the payment lines.
constexpr Geometry kWide{.size = {21.4f, 13.2f},
                         .rowSize = {20.6f, 2.12f},
                         .topRow = 3.42f,
                         .rowStep = 2.2f,
                         .name = {-10.0f, 0.55f},
                         .badge = {-6.6f, 0.55f},
                         .change = {-10.0f, -0.2f},
                         .changePivot = {0, 0.5f},
                         .chips = {-10.0f, -0.78f},
                         .chipsPivot = {0, 0.5f},
                         .firstCard = {-4.43f, 0.28f},
                         .hand = {-4.85f, -0.8f},
                         .linesX = 0.9f,
                         .secondColumnX = 5.65f,
                         .linesTop = 0.8f,
                         .linesStep = 0.38f,
                         .linesFont = 0.33f,
                         .twoColumnsTop = 0.83f,
                         .twoColumnsStep = 0.33f,
                         .twoColumnsFont = 0.26f,
                         .buttonsY = -13.2f / 2 + 1.5f};
// Upright: name, badge and change over the cards and their points, the payment lines under them.
constexpr Geometry kTall{.size = {12.6f, 23.4f},
                         .rowSize = {12.0f, 4.72f},
                         .topRow = 7.04f,
                         .rowStep = 4.82f,
                         .name = {-5.7f, 1.85f},
                         .badge = {-2.8f, 1.85f},
                         .change = {5.7f, 1.85f},
                         .changePivot = {1, 0.5f},
                         .chips = {5.7f, 1.2f},
                         .chipsPivot = {1, 0.5f},
                         .firstCard = {-5.28f, 0.35f},
                         .hand = {0.2f, 0.35f},
                         .linesX = -5.7f,
                         .secondColumnX = 0.2f,
                         .linesTop = -0.52f,
                         .linesStep = 0.4f,
                         .linesFont = 0.3f,
                         .twoColumnsTop = -0.52f,
                         .twoColumnsStep = 0.32f,
                         .twoColumnsFont = 0.26f,
                         .buttonsY = -10.55f};

const Geometry& GeometryOf(TableShape shape) { return shape == TableShape::kTall ? kTall : kWide; }
// The slot of a shape in the two-picture arrays (a row's boxes, the panel's frames). Building and
// laying out both go through it, so the order is decided in one place.
std::size_t IndexOf(TableShape shape) { return shape == TableShape::kTall ? 1 : 0; }

// The badges' colours, by ResultBadge: none, the four places, móm, a win, paying for the table.
std::vector<engine::Sprite> BadgePictures(UiArt& art) {
  // Fill uses the badge's enum value as an index into the pictures made here, so a new badge needs
  // its colour at the matching position.
  const engine::Color fills[] = {{0, 0, 0, 0},
                                 {0.8f, 0.58f, 0.08f, 1},
                                 {0.4f, 0.46f, 0.55f, 1},
                                 {0.6f, 0.36f, 0.18f, 1},
                                 {0.3f, 0.35f, 0.43f, 1},
                                 {0.42f, 0.33f, 0.63f, 1},
                                 {0.86f, 0.4f, 0.1f, 1},
                                 {0.68f, 0.14f, 0.12f, 1}};
  std::vector<engine::Sprite> pictures;
  for (const engine::Color& fill : fills) {
    pictures.push_back(art.Box(kBadgeSize, fill, kBadgeSize.y / 2, {1, 1, 1, 0.35f}));
  }
  return pictures;
}

// A seat's row; LayOut puts its parts in place.
ResultPanel::SeatRow BuildRow(engine::Scene& scene, UiArt& art, engine::GameObject& panel,
                              int seat) {
  // The player's row is edged in gold. Opaque, so that the edge does not show through.
  const engine::Color edge =
      seat == 0 ? engine::Color{0.89f, 0.74f, 0.38f, 1} : engine::Color{0.16f, 0.36f, 0.26f, 1};
  ResultPanel::SeatRow made;
  // Both pictures are made while building, so that a later change of shape just swaps sprites.
  for (const TableShape shape : {TableShape::kWide, TableShape::kTall}) {
    made.boxes[IndexOf(shape)] =
        art.Box(GeometryOf(shape).rowSize, {0.05f, 0.2f, 0.13f, 1}, 0.2f, edge, shape);
  }
  made.box = &engine::MakeImage(scene, &panel, "Seat" + std::to_string(seat), made.boxes[0], {},
                                kOrder + 1);
  engine::GameObject& row = made.box->gameObject();
  const int order = kOrder + 3;
  const Vector2 left{0, 0.5f};
  made.name = &engine::MakeText(scene, &row, "Name", SeatName(seat),
                                {0.42f, seat == 0 ? kGold : kInkLight, true, left}, {}, order);
  made.badge = &engine::MakeImage(scene, &row, "Badge", {}, {}, order);
  made.badgeText = &engine::MakeText(scene, &made.badge->gameObject(), "Text", "", ButtonText(0.3f),
                                     {}, order + 1);
  made.change =
      &engine::MakeText(scene, &row, "Change", "", {0.6f, kInkLight, true, left}, {}, order);
  made.chips =
      &engine::MakeText(scene, &row, "Chips", "", BodyText(0.28f, kMuted, left), {}, order);
  // Each card draws one order above the card before it, 1053 to 1062 for the ten slots, so where
  // neighbours overlap the right one lies on top.
  for (int k = 0; k < ResultPanel::kCardSlots; ++k) {
    engine::SpriteRenderer& card =
        engine::MakeImage(scene, &row, "Card" + std::to_string(k), {}, {}, order + k);
    card.gameObject().SetLocalScale({kCardScale, kCardScale, 1});
    made.cards[static_cast<std::size_t>(k)] = &card;
  }
  made.hand =
      &engine::MakeText(scene, &row, "Hand", "", BodyText(0.3f, kInkLight, left), {}, order);
  for (int k = 0; k < ResultPanel::kLineSlots; ++k) {
    // The size given here is provisional: FillLines sets text, size and position together, since
    // all three depend on how many lines the seat has.
    made.lines[static_cast<std::size_t>(k)] = &engine::MakeText(
        scene, &row, "Line" + std::to_string(k), "", BodyText(0.3f, kInkLight, left), {}, order);
  }
  return made;
}

// Moves a built row into a layout without touching its texts. The payment lines are left to
// FillLines. Box, change and chips must exist, because they are used directly as well; the null
// test covers the placing alone.
void PlaceRow(const ResultPanel::SeatRow& row, int seat, const Geometry& at, TableShape shape) {
  const auto place = [](engine::Component* part, Vector2 point) {
    if (part != nullptr) part->gameObject().SetLocalPosition({point.x, point.y, 0});
  };
  row.box->SetSprite(row.boxes[IndexOf(shape)]);
  place(row.box, {0, at.topRow - at.rowStep * static_cast<float>(seat)});
  place(row.name, at.name);
  place(row.badge, at.badge);
  place(row.change, at.change);
  row.change->SetPivot(at.changePivot);
  place(row.chips, at.chips);
  row.chips->SetPivot(at.chipsPivot);
  for (std::size_t k = 0; k < row.cards.size(); ++k) {
    place(row.cards[k], {at.firstCard.x + kCardStep * static_cast<float>(k), at.firstCard.y});
  }
  place(row.hand, at.hand);
}

// Writes a seat's payment lines over all twelve slots each time, so that slots past the last line
// are emptied of what an earlier deal left. Up to five lines use one column, more use two of six.
// With eight lines, k = 7 falls in column 7 / 6 = 1 and row 7 % 6 = 1: in the wide layout x 5.65,
// y 0.83 - 0.33 = 0.5.
void FillLines(const ResultPanel::SeatRow& row, const std::vector<std::string>& lines,
               const Geometry& at) {
  const int count = static_cast<int>(lines.size());
  const bool two = count > kOneColumn;
  const int perColumn = two ? ResultPanel::kLineSlots / 2 : kOneColumn;
  const float step = two ? at.twoColumnsStep : at.linesStep;
  for (int k = 0; k < ResultPanel::kLineSlots; ++k) {
    engine::TextLabel& label = *row.lines[static_cast<std::size_t>(k)];
    std::string text = k < count ? lines[static_cast<std::size_t>(k)] : "";
    // Never reached in play (a seat takes part in at most about seven payments a deal), but a
    // seat's lines must not run out of the panel.
    if (k == ResultPanel::kLineSlots - 1 && count > ResultPanel::kLineSlots) {
      // This slot gives up its own line to the note, so that line is counted among the rest: of 14
      // lines, 11 are shown and the note says 14 - 11 = 3 more.
      text = "… và " + std::to_string(count - k) + " khoản nữa";
    }
    label.SetText(text);
    label.SetFontSize(two ? at.twoColumnsFont : at.linesFont);
    const int column = k / perColumn;
    label.gameObject().SetLocalPosition(
        {column == 0 ? at.linesX : at.secondColumnX,
         (two ? at.twoColumnsTop : at.linesTop) - step * static_cast<float>(k % perColumn), 0});
  }
}

}  // namespace

bool ResultPanel::showing() const { return engine::IsShowing(panel); }

// Both the delay in LateUpdate and the control on the bar come here. Setting opened_ in either
// case means that a player who opens the panel during the delay and closes it again does not see
// it come up by itself afterwards.
void ResultPanel::Open() {
  if (!result_ || navigation == nullptr) return;
  navigation->Show("Overlay");
  navigation->Show("ResultPanel");
  opened_ = true;
}

// The test for showing matters: "Overlay" is shared with other dialogs, and LateUpdate calls this
// whenever a reading ends. Hiding the backdrop while this panel is closed would take it from a
// dialog that is still open. opened_ stays set, so the panel does not reopen by itself for the
// same deal.
void ResultPanel::Close() {
  if (navigation == nullptr || !showing()) return;
  navigation->Hide("ResultPanel");
  navigation->Hide("Overlay");
}

void ResultPanel::LayOut(TableShape shape) {
  // Stored before the test for a panel, so that LateUpdate does not ask for the same layout again
  // on every update.
  shape_ = shape;
  const Geometry& at = GeometryOf(shape);
  if (panel == nullptr) return;
  if (auto* frame = panel->GetComponent<engine::SpriteRenderer>())
    frame->SetSprite(frames[IndexOf(shape)]);
  if (auto* fit = panel->GetComponent<FitToView>()) fit->SetSize(at.size);
  // MakeDialog hands back just the panel, so its title is looked up by name among the children;
  // renaming that child would leave the title where the wide layout put it.
  for (int i = 0; i < panel->childCount(); ++i) {
    engine::GameObject& title = *panel->child(i);
    if (title.name() == "Title") {
      title.SetLocalPosition({0, at.size.y / 2 - kDialogTitleBand / 2 - 0.05f, 0});
    }
  }
  // Under the gold rule that closes the title band: the panel's picture draws it a little lower
  // than the band's height, under the frame's edge.
  if (headline != nullptr) {
    headline->gameObject().SetLocalPosition({0, at.size.y / 2 - kDialogTitleBand - 0.73f, 0});
  }
  // The middles are at -4, 0 and 4, by slot. Without a log the first slot is null and the other
  // two keep their places; they are not centred again.
  for (std::size_t b = 0; b < buttons.size(); ++b) {
    if (buttons[b] == nullptr) continue;
    buttons[b]->SetLocalPosition({4.0f * (static_cast<float>(b) - 1), at.buttonsY, 0});
  }
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const SeatRow& row = rows[static_cast<std::size_t>(seat)];
    if (row.box == nullptr) continue;
    PlaceRow(row, seat, at, shape);
    // Line places and sizes depend on the shape too, so lines already on show are set again from
    // the kept reading. Before the first reading there is nothing to place.
    if (result_) FillLines(row, result_->seats[static_cast<std::size_t>(seat)].lines, at);
  }
}

// The order of the steps counts: the layout comes first, so that Fill finds shape_ set; then a
// reading whose deal is gone is dropped; then a new one is taken; the opening is tested last.
void ResultPanel::LateUpdate() {
  const engine::Camera& camera = engine().camera();
  const TableShape shape = ShapeFor(camera.screenWidth(), camera.screenHeight());
  // shape_ starts empty, and an empty optional differs from every shape, so the first update
  // always lays the panel out.
  if (shape != shape_) LayOut(shape);
  const GameModel* model = table != nullptr ? table->gameModel.get() : nullptr;
  if (model == nullptr || !DealEnded(model->record)) {
    // A new deal, or the table left for the menu: the reading goes with the deal.
    if (result_) Close();
    result_.reset();
    if (reopen != nullptr) reopen->SetActive(false);
    return;
  }
  const double now = engine().time().gameTime;
  // The empty result_ is what marks a newly ended deal, so reading and filling happen once per
  // deal and later updates skip this block. Clearing opened_ arms the automatic opening again.
  if (!result_) {
    Read();
    Fill();
    endedAt_ = now;
    // The wake-up and the opening test below must use the same delay. A deal read at game time 20
    // opens at the first update from 21.5 on.
    engine().WakeInGameTime(kOpenDelay);
    opened_ = false;
    if (reopen != nullptr) reopen->SetActive(true);
  }
  // Tested on every update until the panel has opened once, so a dialog that is up when the delay
  // ends merely postpones the opening until its backdrop is gone.
  const bool onTable = ui != nullptr && engine::IsShowing(ui->PlayingPanel);
  if (!opened_ && onTable && now - endedAt_ >= kOpenDelay && navigation != nullptr &&
      !navigation->IsShowing("Overlay")) {
    Open();
  }
}

// LateUpdate has already checked the table and its model, which are used here without a test.
// Hands are stored by each seat's own index, not by its place in the list, so that they match the
// order of the rows.
void ResultPanel::Read() {
  const GameModel& model = *table->gameModel;
  std::array<RecordCards, kSeatCount> hands;
  for (const auto& seat : model.listPlayer) {
    hands[static_cast<std::size_t>(seat->index)] = RecordCardsOf(seat->list_hold);
  }
  result_ = ReadDealResult(model.record, ListScore(model.Snapshot()), hands);
}

// Copies the reading into the labels and pictures. Rows are reused from deal to deal, so each part
// is set or hidden here, whatever it showed before.
void ResultPanel::Fill() {
  if (!result_) return;
  if (headline != nullptr) {
    // The added note says that the count runs only from where play was resumed.
    headline->SetText(result_->headline +
                      (result_->fromResume ? " (chỉ tính từ lúc chơi tiếp)" : ""));
  }
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const SeatResult& got = result_->seats[static_cast<std::size_t>(seat)];
    const SeatRow& row = rows[static_cast<std::size_t>(seat)];
    if (row.badge == nullptr) continue;
    const auto badge = static_cast<std::size_t>(got.badge);
    row.badge->gameObject().SetActive(!got.badgeText.empty());
    // A value without a picture keeps the sprite it had instead of reading past the end of the
    // list.
    if (badge < badges.size()) row.badge->SetSprite(badges[badge]);
    row.badgeText->SetText(got.badgeText);
    row.change->SetText(ChipChange(got.change));
    row.change->SetColor(got.change > 0 ? kGain : got.change < 0 ? kLoss : kMuted);
    row.chips->SetText(std::to_string(got.chips) + " chip");
    const int held = static_cast<int>(got.cards.size());
    // A seat with no cards reads "Hết bài" (out of cards); one with three cards worth 17 points
    // reads "3 lá · 17 điểm". The number is the full count, even if it should exceed the card
    // slots.
    row.hand->SetText(held == 0
                          ? "Hết bài"
                          : std::to_string(held) + " lá · " + std::to_string(got.points) + " điểm");
    for (int k = 0; k < kCardSlots; ++k) {
      engine::SpriteRenderer& card = *row.cards[static_cast<std::size_t>(k)];
      card.gameObject().SetActive(k < held);
      // Slots past the hand are hidden and skipped, since got.cards has no entry for them.
      if (k >= held) continue;
      const CardCodeValue value = got.cards[static_cast<std::size_t>(k)];
      card.SetSprite(
          faces[static_cast<std::size_t>(BoardModel::BoardIndex(value.number, value.suit))]);
    }
    FillLines(row, got.lines, GeometryOf(shape_.value_or(TableShape::kWide)));
  }
}

// Call it once the controller, the navigation and the UI controller are in `built`, along with the
// in-game bar and the log if there are any: these are read here and not looked up again later.
void BuildResultPanel(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  UIController& ui = *built.ui;
  UiArt& art = content.ui;
  engine::GameObject& panel = MakeDialog(scene, art, *built.navigation, "ResultPanel", kWide.size,
                                         "Kết quả ván", kOrder, TableShape::kWide);
  ui.ResultPanel = &panel;

  // The component sits on an object of its own, not on the panel, because it has to keep running
  // while the panel is hidden in order to open it.
  ResultPanel& watch = scene.Create("ResultWatch").AddComponent<ResultPanel>();
  watch.table = built.table.controller;
  watch.ui = &ui;
  watch.navigation = built.navigation;
  watch.panel = &panel;
  watch.faces = content.look.faces;
  watch.badges = BadgePictures(art);
  for (const TableShape shape : {TableShape::kWide, TableShape::kTall}) {
    watch.frames[IndexOf(shape)] = art.Panel(GeometryOf(shape).size, kDialogTitleBand, shape);
  }
  watch.headline =
      &engine::MakeText(scene, &panel, "Headline", "", BodyText(0.34f, kInkLight), {}, kOrder + 2);
  for (int seat = 0; seat < kSeatCount; ++seat) {
    watch.rows[static_cast<std::size_t>(seat)] = BuildRow(scene, art, panel, seat);
  }
  // The whole deal's log: the table's box has gone with the deal's end, the hands are open.
  if (DealLog* log = built.log) {
    watch.buttons[0] = &engine::MakeButton(scene, &panel, "btnDealLog",
                                           art.Button(ButtonStyle::kBlue, kButtonSize), "Diễn biến",
                                           ButtonText(0.42f), {}, kOrder + 6,
                                           [&watch, log] {
                                             // Close comes first because it hides the shared
                                             // backdrop; run after the log's Open, it would take
                                             // down a backdrop shown there.
                                             watch.Close();
                                             log->Open();
                                           })
                            .gameObject();
  }
  watch.buttons[1] = &engine::MakeButton(scene, &panel, "btnResultNewGame",
                                         art.Button(ButtonStyle::kGold, kButtonSize), "Ván mới",
                                         ButtonText(0.42f, kInkDark), {}, kOrder + 6,
                                         [&watch, &ui] {
                                           // The panel and its backdrop are put away before the
                                           // new game is asked for, so that whatever this call
                                           // shows is left alone.
                                           watch.Close();
                                           ui.onClickNewGame();
                                         })
                          .gameObject();
  watch.close =
      &engine::MakeButton(scene, &panel, "btnClose", art.Button(ButtonStyle::kGreen, kButtonSize),
                          "Đóng", ButtonText(0.42f), {}, kOrder + 6, [&watch] { watch.Close(); })
           .gameObject();
  watch.buttons[2] = watch.close;

  // Under the bar's first buttons: the row beside them is the chip change of the top seat's.
  if (ui.PlayingPanel != nullptr) {
    // As a child of the in-game bar the control comes and goes with it. Its own active flag, set
    // by LateUpdate, says whether there is a reading to open.
    engine::Button& reopen = engine::MakeButton(
        scene, ui.PlayingPanel, "btnResult", art.Button(ButtonStyle::kDark, {2.3f, 0.75f}),
        "Kết quả", ButtonText(0.34f), {}, kBarOrder, [&watch] { watch.Open(); });
    // Anchored to the top left corner. The button is 2.3 wide, so a middle at 1.55 leaves 1.55 -
    // 1.15 = 0.4 units to the screen's edge.
    reopen.gameObject()
        .AddComponent<engine::ScreenAnchor>(Vector2{0, 1}, Vector2{1.55f, -1.98f})
        .Place();
    reopen.gameObject().SetActive(false);
    watch.reopen = &reopen.gameObject();
  }
  built.result = &watch;
}

}  // namespace phom::scene
