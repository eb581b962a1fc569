// The rows of a preferences store as SQLite holds them: one table,
//   prefs(key TEXT PRIMARY KEY NOT NULL, value)
// whose values are 64-bit integers or texts. Anything else in the file (a view, another table,
// another column, a column of another type) means the file is not one of our stores.
//
// Conventions: every function takes an open connection and leaves it open; SQLite's result codes
// come back as they are, SQLITE_OK for success. Keys are compared as SQLite compares them
// (binary), and a key or value may hold any byte, NUL included.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace phom::engine {

using StoredValue = std::variant<std::int64_t, std::string>;
using StoredRows = std::map<std::string, StoredValue, std::less<>>;

// Why the database is not a store of ours, or empty when it is one or holds nothing at all yet.
// `code` is set to SQLite's error when the schema itself cannot be read (the answer is then the
// error's message).
std::string ShapeProblem(sqlite3* db, int& code);

// Every row of a store of our shape into `rows`; a row whose key is not a text, or whose value
// is neither an integer nor a text, is left out; a database without the table has no rows. Stops
// at the first error and returns it.
int LoadRows(sqlite3* db, StoredRows& rows);

// What could still be read of a damaged store, and what could not, in words for the log.
struct Salvage {
  StoredRows rows;
  std::string lost;  // empty when every row was read
};

// Reads the store key by key, each key's value on its own, so that a damaged page costs only
// the rows on it: forward from the first key until a read fails, then backward from the last
// key until a read fails again or the keys already read are reached. A key whose value cannot
// be read is skipped and named. Works on any table or view called prefs with a key and a value
// column; without one nothing is read.
Salvage SalvageRows(sqlite3* db);

// Binds a text of any length (none is cut at a NUL or at 2 GiB); SQLITE_OK, or SQLITE_TOOBIG for
// one beyond SQLite's limit. The text must outlive the statement's next step.
int BindText(sqlite3_stmt* statement, int index, std::string_view text);

// Binds the value with its kind.
int BindValue(sqlite3_stmt* statement, int index, const StoredValue& value);

// Writes the rows into a store of our shape in one transaction, integers as integers and texts
// as texts; nothing is written when any of them fails.
int WriteRows(sqlite3* db, const StoredRows& rows);

}  // namespace phom::engine
