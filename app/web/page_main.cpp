// The game in a browser page: the page's canvas is the window, its address the options
// (page_options.h), its storage the preferences store. main returns once the page's loop runs;
// the engine and the game live on for as long as the page.
//
// For the page's tests and measurements, the module exports:
//   phom_state()        the saved deal as `phom inspect` reports it, with the statistics and the
//                       page's counters ("page": frames of the browser, steps, paints, the last
//                       frame's milliseconds, when the first frame was painted, sounds played,
//                       the store's write problem, the folder of files' write-backs), one JSON
//                       text
//   phom_locate(name)   the box of the named object's sprite on the page, in CSS pixels from the
//                       top left, as JSON {"x", "y", "width", "height"}; null when none shows
//   phom_objects()      every sprite drawn, back to front, as [{"name", "order", "x", "y",
//                       "width", "height"}] in the same pixels
//   phom_frame_times()  the milliseconds of the stepped frames, as JSON
//   phom_files()        the texts of the files in the page's folder (the leaderboard, the last
//                       deal's record), as JSON {"name": text}, a subfolder's with its path
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cards/board_model.h"
#include "cli/deal_report.h"
#include "engine/engine.h"
#include "engine/web/page_files.h"
#include "engine/web/page_loop.h"
#include "engine/web/page_platform.h"
#include "save/saved_deal.h"
#include "scene/game_session.h"
#include "services/more_apps/feed_address.h"
#include "web/page_options.h"

namespace {

using phom::engine::Engine;
namespace web = phom::engine::web;

struct Running {
  std::unique_ptr<web::Page> page;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<phom::scene::GameSession> session;
  std::string answer;  // the text of the latest export, kept until the next
};

Running& Game() {
  static Running running;
  return running;
}

// clang-format off
EM_JS(char*, page_query, (), {
  const query = window.location.search || "";
  const size = lengthBytesUTF8(query) + 1;
  const copy = _malloc(size);
  stringToUTF8(query, copy, size);
  return copy;
});
// clang-format on

// clang-format off
EM_JS(void, page_console, (const char* line, int warning),
      { (warning ? console.warn : console.log)(UTF8ToString(line)); });
// clang-format on

// clang-format off
// The line over the canvas (hidden without one), and the page's state for its tests: "yes" once
// the game runs, "failed" when it cannot start, "closed" after a quit.
EM_JS(void, page_status, (const char* line, const char* ready), {
  const status = document.getElementById("status");
  if (status) {
    status.textContent = line ? UTF8ToString(line) : "";
    status.hidden = !line;
  }
  document.body.dataset.ready = UTF8ToString(ready);
});
// clang-format on

std::uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

const char* Answer(std::string text) {
  Game().answer = std::move(text);
  return Game().answer.c_str();
}

// The box a sprite covers on the page, in CSS pixels from the top left.
nlohmann::json PageBox(Engine& engine, const phom::engine::SpriteRenderer& renderer) {
  const phom::engine::Sprite& shape = *renderer.sprite();
  const phom::engine::Camera& camera = engine.camera();
  const phom::engine::Affine world = renderer.gameObject().worldMatrix();
  const double ratio = emscripten_get_device_pixel_ratio();
  float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
  for (const float u : {0.0f, 1.0f}) {
    for (const float v : {0.0f, 1.0f}) {
      const phom::engine::Vector3 corner = camera.WorldToScreen(
          world.Apply({(u - shape.pivot.x) * shape.size.x, (v - shape.pivot.y) * shape.size.y, 0}));
      const float y = static_cast<float>(camera.screenHeight()) - corner.y;
      left = std::min(left, corner.x);
      right = std::max(right, corner.x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return {{"x", left / ratio},
          {"y", top / ratio},
          {"width", (right - left) / ratio},
          {"height", (bottom - top) / ratio}};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* phom_state() {
  Running& game = Game();
  if (!game.engine) return Answer("null");
  const phom::BoardModel board;
  nlohmann::ordered_json report =
      phom::app::DealReport(phom::ReadSavedDeal(game.engine->prefs(), board));
  report["statistics"] = phom::app::StatisticsReport(game.engine->prefs());
  const web::PageStats& stats = game.page->stats();
  report["page"] = {{"animationFrames", stats.animationFrames},
                    {"steps", stats.steps},
                    {"paints", stats.paints},
                    {"lastFrameMs", stats.lastPaintMs},
                    {"firstPaintAt", stats.firstPaintAt},
                    {"soundsPlayed", game.page->platform().soundsPlayed()},
                    {"storeProblem", static_cast<int>(game.engine->prefs().writeProblem())}};
  const web::PageFilesStats files = web::PageFiles();
  report["page"]["files"] = {
      {"stored", files.stored}, {"failed", files.failed}, {"pending", files.pending}};
  return Answer(report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

EMSCRIPTEN_KEEPALIVE const char* phom_locate(const char* name) {
  Running& game = Game();
  if (!game.engine) return Answer("null");
  const phom::engine::GameObject* object = game.engine->scene().Find(name);
  const phom::engine::SpriteRenderer* sprite =
      object != nullptr && object->activeInHierarchy()
          ? object->GetComponent<phom::engine::SpriteRenderer>()
          : nullptr;
  if (sprite == nullptr || !sprite->sprite()) return Answer("null");
  return Answer(PageBox(*game.engine, *sprite).dump());
}

EMSCRIPTEN_KEEPALIVE const char* phom_objects() {
  Running& game = Game();
  nlohmann::json objects = nlohmann::json::array();
  if (game.engine) {
    for (const phom::engine::DrawItem& drawn :
         phom::engine::CollectDrawList(game.engine->scene())) {
      if (drawn.sprite == nullptr || drawn.sprite->color().a <= 0) continue;
      nlohmann::json box = PageBox(*game.engine, *drawn.sprite);
      box["name"] = drawn.sprite->gameObject().name();
      box["order"] = drawn.sprite->sortingOrder();
      objects.push_back(std::move(box));
    }
  }
  return Answer(objects.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

EMSCRIPTEN_KEEPALIVE const char* phom_frame_times() {
  Running& game = Game();
  if (!game.page) return Answer("[]");
  return Answer(nlohmann::json(game.page->frameTimes()).dump());
}

EMSCRIPTEN_KEEPALIVE const char* phom_files() {
  nlohmann::json files = nlohmann::json::object();
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(web::kFilesFolder, error), end;
       !error && entry != end; entry.increment(error)) {
    if (!entry->is_regular_file(error)) continue;
    std::ifstream in(entry->path(), std::ios::binary);
    files[entry->path().lexically_relative(web::kFilesFolder).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return Answer(files.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // extern "C"

namespace {

// The game, once the page's folder of files is loaded.
void Start(const phom::page::PageOptions& options) {
  Running& game = Game();
  std::string error;
  game.page = web::Page::Open({}, error);
  if (!game.page) {
    page_status(("Không mở được Phỏm: " + error).c_str(), "failed");
    return;
  }
  game.engine = std::make_unique<Engine>(game.page->platform(), options.seed.value_or(FreshSeed()));
  Engine& engine = *game.engine;
  engine.log().SetSink([](std::string_view line) { page_console(std::string(line).c_str(), 0); });
  engine.UsePreferences(
      phom::engine::Preferences::Open(phom::engine::Preferences::DefaultPath(), engine.log()));
  game.page->FitCamera(engine.camera());
  game.session = std::make_unique<phom::scene::GameSession>(
      engine, &game.page->text(),
      phom::scene::GameSessionOptions{.start = options.start,
                                      .autoplay = options.autoplay,
                                      .feedUrl = phom::more_apps::FeedUrl(options.feedUrl)});
  game.session->Load();
  game.page->Run(engine, {.speed = options.speed,
                          .onResize = [](int, int) { Game().session->OnResize(); },
                          .onQuit =
                              [] {
                                // A page cannot close its own tab: it says how to come back.
                                Game().session->Close();
                                page_status("Phỏm đã đóng; tải lại trang để chơi tiếp.", "closed");
                              }});
  page_status(nullptr, "yes");
}

}  // namespace

int main() {
  char* query = page_query();
  std::vector<std::string> problems;
  phom::page::PageOptions options = phom::page::ReadPageOptions(query, problems);
  std::free(query);
  if (options.feedUrl) {
    if (auto problem = phom::more_apps::FeedUrlProblem(*options.feedUrl)) {
      // Worded for the command line's option; the page's parameter is feed=.
      if (problem->starts_with("--feed-url: ")) problem->erase(0, 12);
      problems.push_back("feed=" + *options.feedUrl + ": " + *problem +
                         "; the feed built in is used");
      options.feedUrl.reset();
    }
  }
  for (const std::string& problem : problems) page_console(problem.c_str(), 1);

  // The services read their files as the game is built.
  web::LoadPageFiles([options = std::move(options)] { Start(options); });
  return 0;
}
