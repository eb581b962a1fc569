// MoreAppsController: the more-apps panel's logic. It loads the feed, fills both boxes of app
// slots, downloads their icons, opens an app's store page when its slot is tapped, and opens
// and closes the panel. The UI controller owns the screen side (MoreAppsScreen) and forwards
// its handlers here.
//
// Conventions:
//   - Nothing blocks the main thread. The feed and each icon are fetched with StartGet
//     (start_get.h): on the desktop on a thread of this component's own pool, never on the
//     engine's workers (a server that holds every request open would otherwise leave the computer
//     seats no thread to decide on), in the browser by the page's fetch. An icon is then decoded
//     with StartPictureDecode, which the browser also does asynchronously. A timed routine of
//     this component polls each result once a frame and applies it on the main thread. The
//     transfer only reads its own copies (address, limits) and writes its result into a handoff
//     it shares with the routine before raising the ready flag the routine polls.
//   - Destroying the component (a scene reload) ends its routines, so a result that comes later
//     reaches only its handoff, and cancels its transfers, which then end within kCancelLook;
//     the pool waits for them as it goes. A quit cancels them at the end of its frame.
//   - Any failure of the feed (no address, no connection, a timeout, an error status, a body
//     or headers past their caps, a reply that is not HTTP, too many redirects, a scheme other
//     than http or https, text that is not a feed document) hides the caption and leaves the slots
//     and links as the scene made them. An icon that fails leaves its slot unchanged; its name and
//     link are still set.
//   - Feed text reaches the screen (names) and the HTTP client (icon addresses) only. A package
//     id becomes a link only when it is a plain dotted identifier (package_id.h); log lines
//     quote feed text (log_quote.h).
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/workers.h"
#include "services/more_apps/feed.h"
#include "services/more_apps/feed_address.h"
#include "services/more_apps/http_get.h"
#include "services/more_apps/more_apps_screen.h"

namespace phom::more_apps {

struct MoreAppsLimits {
  FetchLimits feed{std::chrono::seconds(5), std::chrono::seconds(10), 256 * 1024};
  FetchLimits icon{std::chrono::seconds(5), std::chrono::seconds(10), 128 * 1024};
  int maxIconSide = 512;  // pixels, either side
};

class MoreAppsController : public engine::Component {
 public:
  static constexpr int kBoxCount = 2;
  static constexpr int kLinkCount = 8;  // so at most 8 slots of a box are filled

  MoreAppsController();

  // Supplied by the UI before LoadDataMoreApp; must outlive this component.
  MoreAppsScreen* screen = nullptr;
  std::string feedUrl{ConfiguredFeedUrl()};
  MoreAppsLimits limits;
  // The package identifier of slot k at index k: the scene's until a feed arrives, then
  // kLinkCount entries, empty where no plain identifier was given.
  std::vector<std::string> arrLinkMoreApps;

  // Starts loading the feed; called once when the UI starts.
  void LoadDataMoreApp();
  // The slot at this sibling index was tapped: opens "market://details?id=" and its link. A slot
  // without a link (or outside the array) opens nothing.
  void onClickApp(int slot);
  // Shows "Overlay", then "MoreAppPanel".
  void onClickMoreApp();
  // Hides "Overlay", then "MoreAppPanel". The back key calls it while the panel shows.
  void onClickExitMoreApp();

  // The threads the transfers run on; a headless run waits on them as on the engine's.
  engine::Workers& transfers() { return transfers_; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  template <class T>
  struct Handoff;
  using Boxes = std::array<bool, kBoxCount>;

  engine::Routine AwaitFeed(std::shared_ptr<Handoff<FeedReading>> handoff);
  engine::Routine SetImage(int slot, Boxes boxes, std::string address);
  void ShowFeed(App app);
  void FeedFailed(std::string_view reason);
  void Note(std::string_view line);

  std::shared_ptr<std::atomic<bool>> cancel_;
  // Last, so it goes first: its threads still run transfers that the cancel is ending.
  engine::Workers transfers_;
};

}  // namespace phom::more_apps
