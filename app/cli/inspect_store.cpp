// A read-only pass over the rows of a store file.
#include "cli/inspect_store.h"

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <system_error>

namespace phom::app {
namespace {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
  return Statement(statement);
}

StoreFile Unreadable(std::string reason) {
  StoreFile store;
  store.status = StoreFile::Status::kUnreadable;
  store.reason = std::move(reason);
  return store;
}

// The answer of "PRAGMA quick_check", "ok" for a sound file, or the error met on the way.
std::string QuickCheck(sqlite3* db) {
  Statement check = Prepare(db, "PRAGMA quick_check");
  if (check == nullptr) return sqlite3_errmsg(db);
  const int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return sqlite3_errmsg(db);
  const unsigned char* text = sqlite3_column_text(check.get(), 0);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

StoreFile ReadStoreFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    StoreFile store;
    store.status = StoreFile::Status::kMissing;
    return store;
  }
  if (error) return Unreadable(error.message());
  if (!std::filesystem::is_regular_file(status)) return Unreadable("not a regular file");

  sqlite3* opened = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
  Database db(opened);
  if (code != SQLITE_OK) return Unreadable(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
  // The game may be writing the file right now.
  sqlite3_busy_timeout(db.get(), 2000);
  if (const std::string check = QuickCheck(db.get()); check != "ok") return Unreadable(check);

  StoreFile store;
  Statement table =
      Prepare(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  if (table == nullptr) return Unreadable(sqlite3_errmsg(db.get()));
  if (sqlite3_step(table.get()) != SQLITE_ROW) return store;
  Statement rows = Prepare(db.get(), "SELECT key, value FROM prefs");
  if (rows == nullptr) return Unreadable(sqlite3_errmsg(db.get()));
  int step = SQLITE_OK;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    if (key == nullptr) continue;
    const std::string name(key, static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0)));
    const int type = sqlite3_column_type(rows.get(), 1);
    if (type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        store.prefs.SetInt(name, static_cast<int>(value));
      }
    } else if (type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
      store.prefs.SetString(
          name, std::string(text, static_cast<size_t>(sqlite3_column_bytes(rows.get(), 1))));
    }
  }
  if (step != SQLITE_DONE) return Unreadable(sqlite3_errmsg(db.get()));
  return store;
}

}  // namespace phom::app
