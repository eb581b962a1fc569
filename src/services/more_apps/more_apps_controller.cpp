#include "services/more_apps/more_apps_controller.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "engine/engine.h"
#include "engine/picture_decode.h"
#include "services/more_apps/icon_header.h"
#include "services/more_apps/log_quote.h"
#include "services/more_apps/package_id.h"
#include "services/more_apps/start_get.h"

namespace phom::more_apps {

// A transfer's or a decode's result: written once by its thread (or the page's callback between
// frames), then `ready` is raised (release); the routine reads `value` only after seeing `ready`
// (acquire). The routines poll it once a frame with NextFrame rather than WaitUntil: g++ 12
// mishandles a WaitUntil whose condition captures an object with a destructor (the capture is
// destroyed one time too many).
template <class T>
struct MoreAppsController::Handoff {
  std::atomic<bool> ready{false};
  T value;

  void Publish(T result) {
    value = std::move(result);
    ready.store(true, std::memory_order_release);
  }
  bool Ready() const { return ready.load(std::memory_order_acquire); }
};

MoreAppsController::MoreAppsController() : cancel_(std::make_shared<std::atomic<bool>>(false)) {}

void MoreAppsController::LoadDataMoreApp() {
  if (screen == nullptr) return Note("MoreApps: no screen to fill; the feed is not loaded");
  if (feedUrl.empty()) return FeedFailed("no feed address");
  auto handoff = std::make_shared<Handoff<FeedReading>>();
  StartGet(transfers_, feedUrl, limits.feed, cancel_, [handoff](FetchResult fetched) {
    if (!fetched.ok()) return handoff->Publish({std::nullopt, fetched.reason});
    handoff->Publish(ParseFeed(fetched.body));
  });
  StartRoutine(AwaitFeed(std::move(handoff)));
}

engine::Routine MoreAppsController::AwaitFeed(std::shared_ptr<Handoff<FeedReading>> handoff) {
  while (!handoff->Ready()) co_await engine::NextFrame();
  if (!handoff->value.app) {
    FeedFailed(handoff->value.error);
  } else {
    ShowFeed(std::move(*handoff->value.app));
  }
}

void MoreAppsController::FeedFailed(std::string_view reason) {
  Note("MoreApps: no feed (" + std::string(reason) + "); the other-games caption is hidden");
  screen->HideCaption();
}

// Both boxes are filled from slot 0 and record 0, so slot k of either box shows record k and
// opens link k. A record without an icon address leaves its slot alone, and the next record
// still goes to the next slot.
void MoreAppsController::ShowFeed(App app) {
  app.ShuffleApps(engine().random());
  arrLinkMoreApps.assign(kLinkCount, {});
  const int records = std::min(static_cast<int>(app.crossData.size()), kLinkCount);
  std::vector<Boxes> shownIn(static_cast<std::size_t>(records), Boxes{});
  for (int box = 0; box < kBoxCount; ++box) {
    const int count = std::min(screen->SlotCount(box), records);
    for (int k = 0; k < count; ++k) {
      const CrossData& record = app.crossData[static_cast<std::size_t>(k)];
      if (record.icon128.empty()) continue;
      shownIn[static_cast<std::size_t>(k)][static_cast<std::size_t>(box)] = true;
      screen->SetSlotName(box, k, record.name_vi);
      if (IsPlainPackageId(record.packageUrl))
        arrLinkMoreApps[static_cast<std::size_t>(k)] = record.packageUrl;
    }
  }
  for (int k = 0; k < records; ++k) {
    const Boxes& boxes = shownIn[static_cast<std::size_t>(k)];
    if (std::none_of(boxes.begin(), boxes.end(), [](bool shown) { return shown; })) continue;
    const CrossData& record = app.crossData[static_cast<std::size_t>(k)];
    if (!record.packageUrl.empty() && !IsPlainPackageId(record.packageUrl)) {
      Note("MoreApps: slot " + std::to_string(k) + " gets no store link: package id " +
           QuoteForLog(record.packageUrl) + " is not a plain dotted identifier");
    }
    StartRoutine(SetImage(k, boxes, record.icon128));
  }
}

// One download serves slot k of both boxes, which show the same record.
engine::Routine MoreAppsController::SetImage(int slot, Boxes boxes, std::string address) {
  auto handoff = std::make_shared<Handoff<FetchResult>>();
  StartGet(transfers_, std::move(address), limits.icon, cancel_,
           [handoff](FetchResult fetched) { handoff->Publish(std::move(fetched)); });
  while (!handoff->Ready()) co_await engine::NextFrame();

  const std::string failed = "MoreApps: icon of slot " + std::to_string(slot) + " not shown: ";
  const FetchResult& fetched = handoff->value;
  if (!fetched.ok()) co_return Note(failed + fetched.reason);
  const std::span<const std::uint8_t> bytes(
      reinterpret_cast<const std::uint8_t*>(fetched.body.data()), fetched.body.size());
  const std::optional<IconHeader> header = ReadIconHeader(bytes);
  if (!header) co_return Note(failed + "not a PNG or JPEG picture");
  if (header->width > limits.maxIconSide || header->height > limits.maxIconSide) {
    co_return Note(failed + "larger than " + std::to_string(limits.maxIconSide) + " pixels a side");
  }
  auto decoded = std::make_shared<Handoff<std::optional<engine::Image>>>();
  engine::StartPictureDecode(
      {bytes.begin(), bytes.end()},
      [decoded](std::optional<engine::Image> image) { decoded->Publish(std::move(image)); });
  while (!decoded->Ready()) co_await engine::NextFrame();
  std::optional<engine::Image>& image = decoded->value;
  if (!image) co_return Note(failed + "the picture does not decode");
  const AppIcon icon{header->type, std::move(*image)};
  for (int box = 0; box < kBoxCount; ++box) {
    if (boxes[static_cast<std::size_t>(box)]) screen->SetSlotIcon(box, slot, icon);
  }
}

void MoreAppsController::onClickApp(int slot) {
  if (slot < 0 || slot >= static_cast<int>(arrLinkMoreApps.size())) return;
  const std::string link = StoreLink(arrLinkMoreApps[static_cast<std::size_t>(slot)]);
  if (link.empty()) return Note("MoreApps: slot " + std::to_string(slot) + " has no store link");
  engine().OpenUrl(link);
}

void MoreAppsController::onClickMoreApp() {
  if (screen == nullptr) return;
  screen->ShowElement("Overlay");
  screen->ShowElement("MoreAppPanel");
}

void MoreAppsController::onClickExitMoreApp() {
  if (screen == nullptr) return;
  screen->HideElement("Overlay");
  screen->HideElement("MoreAppPanel");
}

// The pool waits for its transfers before it goes; a quit should not wait out a slow server.
void MoreAppsController::LateUpdate() {
  if (engine().quitRequested()) cancel_->store(true);
}

void MoreAppsController::OnDestroy() { cancel_->store(true); }

void MoreAppsController::Note(std::string_view line) { engine().log().Write(line); }

}  // namespace phom::more_apps
