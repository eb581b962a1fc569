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

constexpr Vector2 kSize{21.4f, 13.2f};
// Over the backdrop, under every other dialog: it opens only while none is open.
constexpr int kOrder = 1050;
constexpr int kBarOrder = 650;
constexpr float kRowStep = 2.2f;
constexpr float kTopRow = 3.42f;
constexpr Vector2 kRowSize{20.6f, 2.12f};
// A row's columns: name, badge and chips; the cards left; the payment lines.
constexpr float kNameX = -10.0f;
constexpr float kBadgeX = -6.6f;
constexpr float kCardsX = -4.85f;
constexpr float kCardScale = 0.55f;
constexpr float kCardStep = 0.5f;
constexpr float kLinesX = 0.9f;
constexpr float kSecondColumnX = 5.65f;
// One column of payment lines holds this many; more go into two columns of smaller text.
constexpr int kOneColumn = 5;
constexpr Vector2 kBadgeSize{1.9f, 0.56f};
constexpr engine::Color kGain{1, 0.85f, 0.25f, 1};
constexpr engine::Color kLoss{1, 0.47f, 0.42f, 1};

// The badges' colours, by ResultBadge: none, the four places, móm, a win, paying for the table.
std::vector<engine::Sprite> BadgePictures(UiArt& art) {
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

ResultPanel::SeatRow BuildRow(engine::Scene& scene, UiArt& art, engine::GameObject& panel,
                              int seat) {
  const float y = kTopRow - kRowStep * static_cast<float>(seat);
  // The player's row is edged in gold. Opaque, so that the edge does not show through.
  const engine::Color edge =
      seat == 0 ? engine::Color{0.89f, 0.74f, 0.38f, 1} : engine::Color{0.16f, 0.36f, 0.26f, 1};
  engine::GameObject& row =
      engine::MakeImage(scene, &panel, "Seat" + std::to_string(seat),
                        art.Box(kRowSize, {0.05f, 0.2f, 0.13f, 1}, 0.2f, edge), {0, y, 0},
                        kOrder + 1)
          .gameObject();
  const int order = kOrder + 3;
  const Vector2 left{0, 0.5f};
  ResultPanel::SeatRow made;
  engine::MakeText(scene, &row, "Name", SeatName(seat),
                   {0.42f, seat == 0 ? kGold : kInkLight, true, left}, {kNameX, 0.55f, 0}, order);
  made.badge = &engine::MakeImage(scene, &row, "Badge", {}, {kBadgeX, 0.55f, 0}, order);
  made.badgeText = &engine::MakeText(scene, &made.badge->gameObject(), "Text", "", ButtonText(0.3f),
                                     {}, order + 1);
  made.change = &engine::MakeText(scene, &row, "Change", "", {0.6f, kInkLight, true, left},
                                  {kNameX, -0.2f, 0}, order);
  made.chips = &engine::MakeText(scene, &row, "Chips", "", BodyText(0.28f, kMuted, left),
                                 {kNameX, -0.78f, 0}, order);
  for (int k = 0; k < ResultPanel::kCardSlots; ++k) {
    const float x = kCardsX + 0.42f + kCardStep * static_cast<float>(k);
    engine::SpriteRenderer& card =
        engine::MakeImage(scene, &row, "Card" + std::to_string(k), {}, {x, 0.28f, 0}, order + k);
    card.gameObject().SetLocalScale({kCardScale, kCardScale, 1});
    made.cards[static_cast<std::size_t>(k)] = &card;
  }
  made.hand = &engine::MakeText(scene, &row, "Hand", "", BodyText(0.3f, kInkLight, left),
                                {kCardsX, -0.8f, 0}, order);
  for (int k = 0; k < ResultPanel::kLineSlots; ++k) {
    made.lines[static_cast<std::size_t>(k)] =
        &engine::MakeText(scene, &row, "Line" + std::to_string(k), "",
                          BodyText(0.3f, kInkLight, left), {kLinesX, 0, 0}, order);
  }
  return made;
}

void FillLines(const ResultPanel::SeatRow& row, const std::vector<std::string>& lines) {
  const int count = static_cast<int>(lines.size());
  const bool two = count > kOneColumn;
  const int perColumn = two ? ResultPanel::kLineSlots / 2 : kOneColumn;
  const float step = two ? 0.33f : 0.38f;
  for (int k = 0; k < ResultPanel::kLineSlots; ++k) {
    engine::TextLabel& label = *row.lines[static_cast<std::size_t>(k)];
    std::string text = k < count ? lines[static_cast<std::size_t>(k)] : "";
    // Never reached in play (a seat takes part in at most about seven payments a deal), but a
    // seat's lines must not run out of the panel.
    if (k == ResultPanel::kLineSlots - 1 && count > ResultPanel::kLineSlots) {
      text = "… và " + std::to_string(count - k) + " khoản nữa";
    }
    label.SetText(text);
    label.SetFontSize(two ? 0.26f : 0.33f);
    const int column = k / perColumn;
    label.gameObject().SetLocalPosition(
        {column == 0 ? kLinesX : kSecondColumnX,
         (two ? 0.83f : 0.8f) - step * static_cast<float>(k % perColumn), 0});
  }
}

}  // namespace

bool ResultPanel::showing() const { return engine::IsShowing(panel); }

void ResultPanel::Open() {
  if (!result_ || navigation == nullptr) return;
  navigation->Show("Overlay");
  navigation->Show("ResultPanel");
  opened_ = true;
}

void ResultPanel::Close() {
  if (navigation == nullptr || !showing()) return;
  navigation->Hide("ResultPanel");
  navigation->Hide("Overlay");
}

void ResultPanel::LateUpdate() {
  const GameModel* model = table != nullptr ? table->gameModel.get() : nullptr;
  if (model == nullptr || !DealEnded(model->record)) {
    // A new deal, or the table left for the menu: the reading goes with the deal.
    if (result_) Close();
    result_.reset();
    if (reopen != nullptr) reopen->SetActive(false);
    return;
  }
  const double now = engine().time().gameTime;
  if (!result_) {
    Read();
    Fill();
    endedAt_ = now;
    engine().WakeInGameTime(kOpenDelay);
    opened_ = false;
    if (reopen != nullptr) reopen->SetActive(true);
  }
  const bool onTable = ui != nullptr && engine::IsShowing(ui->PlayingPanel);
  if (!opened_ && onTable && now - endedAt_ >= kOpenDelay && navigation != nullptr &&
      !navigation->IsShowing("Overlay")) {
    Open();
  }
}

void ResultPanel::Read() {
  const GameModel& model = *table->gameModel;
  std::array<RecordCards, kSeatCount> hands;
  for (const auto& seat : model.listPlayer) {
    hands[static_cast<std::size_t>(seat->index)] = RecordCardsOf(seat->list_hold);
  }
  result_ = ReadDealResult(model.record, ListScore(model.Snapshot()), hands);
}

void ResultPanel::Fill() {
  if (!result_) return;
  if (headline != nullptr) {
    headline->SetText(result_->headline +
                      (result_->fromResume ? " (chỉ tính từ lúc chơi tiếp)" : ""));
  }
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const SeatResult& got = result_->seats[static_cast<std::size_t>(seat)];
    const SeatRow& row = rows[static_cast<std::size_t>(seat)];
    if (row.badge == nullptr) continue;
    const auto badge = static_cast<std::size_t>(got.badge);
    row.badge->gameObject().SetActive(!got.badgeText.empty());
    if (badge < badges.size()) row.badge->SetSprite(badges[badge]);
    row.badgeText->SetText(got.badgeText);
    row.change->SetText(ChipChange(got.change));
    row.change->SetColor(got.change > 0 ? kGain : got.change < 0 ? kLoss : kMuted);
    row.chips->SetText(std::to_string(got.chips) + " chip");
    const int held = static_cast<int>(got.cards.size());
    row.hand->SetText(held == 0
                          ? "Hết bài"
                          : std::to_string(held) + " lá · " + std::to_string(got.points) + " điểm");
    for (int k = 0; k < kCardSlots; ++k) {
      engine::SpriteRenderer& card = *row.cards[static_cast<std::size_t>(k)];
      card.gameObject().SetActive(k < held);
      if (k >= held) continue;
      const CardCodeValue value = got.cards[static_cast<std::size_t>(k)];
      card.SetSprite(
          faces[static_cast<std::size_t>(BoardModel::BoardIndex(value.number, value.suit))]);
    }
    FillLines(row, got.lines);
  }
}

void BuildResultPanel(engine::Scene& scene, GameSceneContent& content, GameScene& built) {
  UIController& ui = *built.ui;
  UiArt& art = content.ui;
  engine::GameObject& panel =
      MakeDialog(scene, art, *built.navigation, "ResultPanel", kSize, "Kết quả ván", kOrder);
  panel.AddComponent<FitToView>(kSize, 0.3f);
  ui.ResultPanel = &panel;

  ResultPanel& watch = scene.Create("ResultWatch").AddComponent<ResultPanel>();
  watch.table = built.table.controller;
  watch.ui = &ui;
  watch.navigation = built.navigation;
  watch.panel = &panel;
  watch.faces = content.look.faces;
  watch.badges = BadgePictures(art);
  // Under the gold rule that closes the title band: the panel's picture draws it a little lower
  // than the band's height, under the frame's edge.
  watch.headline = &engine::MakeText(scene, &panel, "Headline", "", BodyText(0.34f, kInkLight),
                                     {0, kSize.y / 2 - kDialogTitleBand - 0.73f, 0}, kOrder + 2);
  for (int seat = 0; seat < kSeatCount; ++seat) {
    watch.rows[static_cast<std::size_t>(seat)] = BuildRow(scene, art, panel, seat);
  }
  const float buttons = -kSize.y / 2 + 1.5f;
  const Vector2 button{3.2f, 0.9f};
  // The whole deal's log: the table's box has gone with the deal's end, the hands are open.
  if (DealLog* log = built.log) {
    engine::MakeButton(scene, &panel, "btnDealLog", art.Button(ButtonStyle::kBlue, button),
                       "Diễn biến", ButtonText(0.42f), {-4.0f, buttons, 0}, kOrder + 6,
                       [&watch, log] {
                         watch.Close();
                         log->Open();
                       });
  }
  engine::MakeButton(scene, &panel, "btnResultNewGame", art.Button(ButtonStyle::kGold, button),
                     "Ván mới", ButtonText(0.42f, kInkDark), {0, buttons, 0}, kOrder + 6,
                     [&watch, &ui] {
                       watch.Close();
                       ui.onClickNewGame();
                     });
  watch.close = &engine::MakeButton(
                     scene, &panel, "btnClose", art.Button(ButtonStyle::kGreen, button), "Đóng",
                     ButtonText(0.42f), {4.0f, buttons, 0}, kOrder + 6, [&watch] { watch.Close(); })
                     .gameObject();

  // Under the bar's first buttons: the row beside them is the chip change of the top seat's.
  if (ui.PlayingPanel != nullptr) {
    engine::Button& reopen = engine::MakeButton(
        scene, ui.PlayingPanel, "btnResult", art.Button(ButtonStyle::kDark, {2.3f, 0.75f}),
        "Kết quả", ButtonText(0.34f), {}, kBarOrder, [&watch] { watch.Open(); });
    reopen.gameObject()
        .AddComponent<engine::ScreenAnchor>(Vector2{0, 1}, Vector2{1.55f, -1.98f})
        .Place();
    reopen.gameObject().SetActive(false);
    watch.reopen = &reopen.gameObject();
  }
  built.result = &watch;
}

}  // namespace phom::scene
