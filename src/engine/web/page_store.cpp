// The preferences store of the browser build: the same Preferences, kept in the page's
// localStorage under one key. The whole store is one JSON text, {"format": "phom-prefs/1",
// "rows": {key: integer or text}}, written with one setItem at each commit, so the key always
// holds the store as it was at the end of some frame: a tab closed, reloaded or crashed at any
// instant reopens to one consistent moment.
//
// A value that is not such a text (damaged, or another program's) has the rows that still read
// salvaged, integers within int range and texts keeping their kind, and is moved aside to its key
// plus ".corrupt-" and a UTC timestamp; the store starts with the salvaged rows. A full storage
// keeps the writes in memory and retries at the next commit; a page without storage (disabled by
// the browser) has a store in memory only. Each such event is one line in the log.
//
// The class is the desktop's (engine/preferences.h) with its SQLite members left unused: path_ is
// a file in the page's folder (web/page_files.h), beside which the game keeps its other files, and
// names the storage key, "phom:" and the file's name (empty for a store in memory); clearAll_
// marks a store changed since its last commit, since every commit writes the whole store.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/web/page_files.h"

namespace phom::engine {

namespace {

constexpr std::string_view kFormat = "phom-prefs/1";
constexpr std::string_view kKeyPrefix = "phom:";

enum WriteResult { kWritten = 0, kStorageFull = 1, kNoStorage = 2 };

// The value under the key, or null when there is none; sets *available to 0 when the page has no
// storage at all.
// clang-format off
EM_JS(char*, page_store_read, (const char* key, int* available), {
  let text = null;
  try {
    text = window.localStorage.getItem(UTF8ToString(key));
    HEAP32[available >> 2] = 1;
  } catch (e) {
    HEAP32[available >> 2] = 0;
    return 0;
  }
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
// clang-format on

// clang-format off
EM_JS(int, page_store_write, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 0;
  } catch (e) {
    return e && e.name === "QuotaExceededError" ? 1 : 2;
  }
});
// clang-format on

// clang-format off
EM_JS(int, page_store_move, (const char* from, const char* to), {
  try {
    const storage = window.localStorage;
    const value = storage.getItem(UTF8ToString(from));
    if (value !== null) storage.setItem(UTF8ToString(to), value);
    storage.removeItem(UTF8ToString(from));
    return 0;
  } catch (e) {
    return 2;
  }
});
// clang-format on

std::string StorageKey(const std::filesystem::path& file) {
  return std::string(kKeyPrefix) + file.filename().string();
}

struct ReadValue {
  bool available = false;
  bool found = false;
  std::string text;
};

ReadValue ReadKey(const std::string& key) {
  int available = 0;
  char* text = page_store_read(key.c_str(), &available);
  ReadValue read{available != 0, text != nullptr, {}};
  if (text != nullptr) {
    read.text = text;
    std::free(text);
  }
  return read;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

// The rows of a stored text; `problem` says what is wrong with it, empty when it is ours and whole.
StoredRows ParseStore(const std::string& text, std::string& problem) {
  StoredRows rows;
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    problem = "it is not JSON";
    return rows;
  }
  const nlohmann::json* body = &parsed;
  if (!parsed.is_object() || parsed.value("format", "") != kFormat) {
    problem = "it is not a store of ours";
  } else if (!parsed.contains("rows") || !parsed["rows"].is_object()) {
    problem = "it has no rows";
    return rows;
  } else {
    body = &parsed["rows"];
  }
  if (!body->is_object()) return rows;
  int skipped = 0;
  for (const auto& [key, value] : body->items()) {
    if (value.is_number_integer()) {
      rows.insert_or_assign(key, value.get<std::int64_t>());
    } else if (value.is_string()) {
      rows.insert_or_assign(key, value.get<std::string>());
    } else if (key != "format") {
      ++skipped;
    }
  }
  if (skipped > 0 && problem.empty()) {
    problem = std::to_string(skipped) + " of its values are neither integers nor texts";
  }
  return rows;
}

}  // namespace

// Nothing to finalise: the browser store prepares no statement.
void Preferences::Statement::operator()(sqlite3_stmt*) const {}

Preferences::Preferences(sqlite3* db, std::filesystem::path path, Log* log)
    : db_(db), path_(std::move(path)), log_(log) {}

Preferences Preferences::InMemory() { return Preferences(nullptr, {}, nullptr); }

Preferences Preferences::Open(const std::filesystem::path& path, Log& log) {
  const std::string key = StorageKey(path);
  const ReadValue read = ReadKey(key);
  if (!read.available) {
    Preferences store = InMemory();
    store.log_ = &log;
    store.writeProblem_ = WriteProblem::kUnavailable;
    store.writeError_ = "the browser keeps no storage for this page";
    log.Write("preferences: the browser keeps no storage for this page; nothing is saved");
    return store;
  }
  Preferences store(nullptr, path, &log);
  if (!read.found) return store;
  std::string problem;
  store.Take(ParseStore(read.text, problem));
  if (problem.empty()) return store;
  const std::string aside = key + ".corrupt-" + UtcStamp();
  page_store_move(key.c_str(), aside.c_str());
  log.Write("preferences: " + key + " could not be read whole (" + problem + "); moved to " +
            aside + " with the " + std::to_string(store.values_.size()) + " keys that still read");
  // The salvaged keys reach the storage with the first commit.
  store.clearAll_ = true;
  return store;
}

std::filesystem::path Preferences::DefaultPath() {
  return std::filesystem::path(web::kFilesFolder) / "prefs";
}

Preferences::Preferences(Preferences&& other) noexcept { *this = std::move(other); }

Preferences& Preferences::operator=(Preferences&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    log_ = other.log_;
    values_ = std::move(other.values_);
    pending_ = std::move(other.pending_);
    clearAll_ = other.clearAll_;
    failing_ = other.failing_;
    writeProblem_ = other.writeProblem_;
    writeError_ = std::move(other.writeError_);
    failedCommits_ = other.failedCommits_;
    other.path_.clear();
  }
  return *this;
}

Preferences::~Preferences() { Close(); }

void Preferences::Close() {
  if (!path_.empty()) Commit();
}

// Each commit writes the whole store, so a change only marks the store as changed.
void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.deleted) return;
  Forget(it->second);
  clearAll_ = !path_.empty();
}

void Preferences::DeleteAll() {
  values_.clear();
  clearAll_ = !path_.empty();
}

void Preferences::Changed(const std::string&, const Value&) { clearAll_ = true; }

void Preferences::Commit() {
  if (path_.empty() || !clearAll_) return;
  nlohmann::json rows = nlohmann::json::object();
  for (const auto& [key, held] : values_) {
    if (held.deleted) continue;
    const Value& value = held.value;
    if (const int* number = std::get_if<int>(&value)) {
      rows[key] = *number;
    } else {
      rows[key] = std::get<std::string>(value);
    }
  }
  const nlohmann::json store = {{"format", kFormat}, {"rows", std::move(rows)}};
  // Text that is not UTF-8 cannot be stored as such; it is kept with its bad bytes replaced.
  const std::string text = store.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const int result = page_store_write(StorageKey(path_).c_str(), text.c_str());
  if (result == kWritten) {
    clearAll_ = false;
    failing_ = false;
    writeProblem_ = WriteProblem::kNone;
    return;
  }
  Fail(result, result == kStorageFull ? "the browser's storage for this page is full"
                                      : "the browser refused the write");
}

void Preferences::Fail(int code, std::string message) {
  ++failedCommits_;
  writeProblem_ = code == kStorageFull ? WriteProblem::kFull : WriteProblem::kFailed;
  writeError_ = std::move(message);
  if (!failing_ && log_ != nullptr) {
    log_->Write("preferences: could not save to " + StorageKey(path_) + " (" + writeError_ +
                "); will retry");
  }
  failing_ = true;
}

}  // namespace phom::engine
