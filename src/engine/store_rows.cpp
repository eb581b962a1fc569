#include "engine/store_rows.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace phom::engine {

namespace {

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement Prepare(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return Statement(code == SQLITE_OK ? statement : nullptr);
}

std::string Column(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// Reads the current row's column into `value` when it is of a kind a store holds.
bool ReadValue(sqlite3_stmt* statement, int column, StoredValue& value) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      value = static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
      return true;
    case SQLITE_TEXT:
      value = Column(statement, column);
      return true;
    default:
      return false;
  }
}

// "key TEXT PRIMARY KEY, value, extra INTEGER generated": the columns as found, for the log.
std::string DescribeColumns(sqlite3* db, int& code, bool& ours) {
  Statement columns = Prepare(db, "PRAGMA table_xinfo(prefs)", code);
  if (columns == nullptr) return sqlite3_errmsg(db);
  std::string found;
  int count = 0;
  ours = true;
  while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const std::string name = Column(columns.get(), 1);
    const std::string type = Column(columns.get(), 2);
    const bool key = sqlite3_column_int(columns.get(), 5) != 0;
    const int hidden = sqlite3_column_int(columns.get(), 6);
    if (!found.empty()) found += ", ";
    found += name + (type.empty() ? "" : " " + type) + (key ? " PRIMARY KEY" : "") +
             (hidden != 0 ? " generated" : "");
    const bool expected =
        hidden == 0 &&
        (count == 0 ? name == "key" && sqlite3_stricmp(type.c_str(), "TEXT") == 0 && key
                    : count == 1 && name == "value" && type.empty() && !key);
    ours = ours && expected;
    ++count;
  }
  if (code != SQLITE_DONE) return sqlite3_errmsg(db);
  code = SQLITE_OK;
  ours = ours && count == 2;
  return found;
}

// A row met by the salvage: its key, and its value when that could be read.
struct Found {
  std::string key;
  bool readable = true;
  bool held = false;  // the value is of a kind a store holds
  StoredValue value;
};

// One direction of the salvage: the row after (or before) a key, or the first (or last) row of
// all. A row whose value fails to read is looked for again by its key alone, so that one bad
// value does not end the walk.
class Walk {
 public:
  Walk(sqlite3* db, bool forward) : db_(db) {
    const std::string order = forward ? " ORDER BY key LIMIT 1" : " ORDER BY key DESC LIMIT 1";
    const std::string after = forward ? " AND key > ?1" : " AND key < ?1";
    const std::string text = " FROM prefs WHERE typeof(key) = 'text'";
    for (int bounded = 0; bounded < 2; ++bounded) {
      const std::string where = text + (bounded != 0 ? after : "") + order;
      rows_[bounded] = Prepare(db, ("SELECT key, value" + where).c_str(), code_);
      if (rows_[bounded] == nullptr) return;
      keys_[bounded] = Prepare(db, ("SELECT key" + where).c_str(), code_);
      if (keys_[bounded] == nullptr) return;
    }
  }

  // SQLITE_OK, or the error that keeps the walk from starting.
  int code() const { return code_; }

  // The next row; nothing at the end, or when no key could be read (error() says which).
  std::optional<Found> Step(const std::optional<std::string>& from) {
    const int bounded = from ? 1 : 0;
    std::optional<Found> found = Run(rows_[bounded].get(), from, true);
    if (!found && !error_.empty()) {
      error_.clear();
      found = Run(keys_[bounded].get(), from, false);
    }
    return found;
  }
  // SQLite's message for the read that ended the walk, or empty when it reached the end.
  const std::string& error() const { return error_; }

 private:
  std::optional<Found> Run(sqlite3_stmt* statement, const std::optional<std::string>& from,
                           bool withValue) {
    sqlite3_reset(statement);
    int code = from ? BindText(statement, 1, *from) : SQLITE_OK;
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    std::optional<Found> found;
    if (code == SQLITE_ROW) {
      found.emplace();
      found->key = Column(statement, 0);
      found->readable = withValue;
      found->held = withValue && ReadValue(statement, 1, found->value);
    } else if (code != SQLITE_DONE) {
      error_ = sqlite3_errmsg(db_);
    }
    sqlite3_reset(statement);
    return found;
  }

  sqlite3* db_;
  int code_ = SQLITE_OK;
  Statement rows_[2];
  Statement keys_[2];
  std::string error_;
};

}  // namespace

std::string ShapeProblem(sqlite3* db, int& code) {
  Statement objects = Prepare(db, "SELECT type, name, sql FROM sqlite_master", code);
  if (objects == nullptr) return sqlite3_errmsg(db);
  std::string prefs;    // what our table is, when it is something else
  std::string foreign;  // the first object that is not ours
  bool table = false;
  while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
    const std::string type = Column(objects.get(), 0);
    const std::string name = Column(objects.get(), 1);
    const std::string sql = Column(objects.get(), 2);
    // SQLite's own objects, such as the index behind the primary key.
    if (name.starts_with("sqlite_")) continue;
    // Indexes and triggers of our table make it no less ours; a trigger that refuses writes
    // shows as a store that cannot be written.
    if (type == "index" || type == "trigger") continue;
    if (name == "prefs") {
      table = type == "table";
      if (!table) {
        prefs = "it holds a " + type + " named \"prefs\", not a table";
      } else if (sqlite3_strnicmp(sql.c_str(), "CREATE VIRTUAL", 14) == 0) {
        prefs = "its prefs table is a virtual table";
      }
    } else if (foreign.empty()) {
      foreign = "it holds a " + type + " named " + Quoted(name) + " that is not ours";
    }
  }
  if (code != SQLITE_DONE) return sqlite3_errmsg(db);
  code = SQLITE_OK;
  if (!prefs.empty()) return prefs;
  if (!foreign.empty() || !table) return foreign;
  bool ours = false;
  const std::string columns = DescribeColumns(db, code, ours);
  if (code != SQLITE_OK) return columns;
  return ours ? std::string() : "its prefs table has the columns (" + columns + ")";
}

int LoadRows(sqlite3* db, StoredRows& rows) {
  int code = SQLITE_OK;
  Statement table = Prepare(db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", code);
  if (table == nullptr) return code;
  if ((code = sqlite3_step(table.get())) != SQLITE_ROW)
    return code == SQLITE_DONE ? SQLITE_OK : code;
  Statement statement = Prepare(db, "SELECT key, value FROM prefs", code);
  if (statement == nullptr) return code;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(statement.get(), 0) != SQLITE_TEXT) continue;
    if (StoredValue value; ReadValue(statement.get(), 1, value)) {
      rows.insert_or_assign(Column(statement.get(), 0), std::move(value));
    }
  }
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

Salvage SalvageRows(sqlite3* db) {
  Salvage salvage;
  Walk forward(db, true);
  Walk backward(db, false);
  if (forward.code() != SQLITE_OK || backward.code() != SQLITE_OK) {
    salvage.lost = "every key (" + std::string(sqlite3_errmsg(db)) + ")";
    return salvage;
  }
  std::set<std::string, std::less<>> seen;
  std::vector<std::string> unreadable;
  int otherKinds = 0;
  // Keeps what the row holds; answers whether its key was new.
  auto take = [&](Found& found) {
    if (!seen.insert(found.key).second) return false;
    if (!found.readable) {
      unreadable.push_back(found.key);
    } else if (found.held) {
      salvage.rows.emplace(found.key, std::move(found.value));
    } else {
      ++otherKinds;
    }
    return true;
  };

  std::optional<std::string> first, last;
  for (std::optional<Found> found = forward.Step(std::nullopt); found;
       found = forward.Step(found->key)) {
    take(*found);
    last = found->key;
  }
  if (!forward.error().empty()) {
    for (std::optional<Found> found = backward.Step(std::nullopt); found;
         found = backward.Step(found->key)) {
      if (!take(*found)) break;
      first = found->key;
    }
  }

  std::vector<std::string> lost;
  if (!forward.error().empty() && !backward.error().empty()) {
    if (!last && !first) {
      lost.push_back("every key (" + forward.error() + ")");
    } else if (!first) {
      lost.push_back("every key after " + Quoted(*last));
    } else if (!last) {
      lost.push_back("every key before " + Quoted(*first));
    } else {
      lost.push_back("the keys between " + Quoted(*last) + " and " + Quoted(*first));
    }
  }
  if (!unreadable.empty()) {
    std::string names;
    for (const std::string& key : unreadable) names += (names.empty() ? "" : ", ") + Quoted(key);
    lost.push_back("the value" + std::string(unreadable.size() > 1 ? "s" : "") + " of " + names);
  }
  if (otherKinds > 0) {
    lost.push_back(std::to_string(otherKinds) + " value" + (otherKinds > 1 ? "s" : "") +
                   " neither an integer nor a text");
  }
  for (const std::string& part : lost) salvage.lost += (salvage.lost.empty() ? "" : "; ") + part;
  return salvage;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const StoredValue& value) {
  if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
    return sqlite3_bind_int64(statement, index, *number);
  }
  return BindText(statement, index, std::get<std::string>(value));
}

int WriteRows(sqlite3* db, const StoredRows& rows) {
  int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return code;
  Statement insert = Prepare(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)", code);
  for (auto row = rows.begin(); insert != nullptr && row != rows.end(); ++row) {
    const auto& [key, stored] = *row;
    sqlite3_reset(insert.get());
    code = BindText(insert.get(), 1, key);
    if (code == SQLITE_OK) code = BindValue(insert.get(), 2, stored);
    if (code != SQLITE_OK) break;
    code = sqlite3_step(insert.get());
    if (code != SQLITE_DONE) break;
    code = SQLITE_OK;
  }
  insert.reset();
  if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
}

}  // namespace phom::engine
