// The persistent key-value preferences store: integers and texts under text keys.
//
// Reads answer from memory and see every earlier write at once. Writes are kept until Commit,
// which the engine calls at the end of every frame (and on quit): everything written during one
// frame reaches the file in one transaction, so the file always holds the state of some frame
// boundary. A key holds one value at a time; reading it as the other kind gives the fallback.
//
// Bad files never stop the game: a file that is not a readable store is moved aside (its name
// plus ".corrupt-" and a UTC timestamp) and a fresh store is used; a place that cannot be
// written gives a store in memory only. Each such event is one line in the log. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace phom::engine {

class Log;

class Preferences {
 public:
  // A store that lives in memory only (tests, or when no file can be used).
  static Preferences InMemory();
  // The store in this file, created with its folder when missing.
  static Preferences Open(const std::filesystem::path& path, Log& log);
  // $XDG_DATA_HOME/phom/prefs.sqlite, else ~/.local/share/phom/prefs.sqlite.
  static std::filesystem::path DefaultPath();

  Preferences(Preferences&& other) noexcept;
  Preferences& operator=(Preferences&& other) noexcept;
  ~Preferences();

  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes everything changed since the last commit in one transaction; nothing when nothing
  // changed. A failed write is logged once and retried at the next commit.
  void Commit();
  // The file, or empty for a store in memory.
  const std::filesystem::path& path() const { return path_; }

 private:
  using Value = std::variant<int, std::string>;
  struct Statement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using StatementPtr = std::unique_ptr<sqlite3_stmt, Statement>;

  Preferences(sqlite3* db, std::filesystem::path path, Log* log);
  static Preferences Fallback(Log& log);
  void Store(std::string_view key, Value value);
  bool WritePending();
  void Close();

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  Log* log_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: deleted
  bool clearAll_ = false;
  bool failing_ = false;
  StatementPtr upsert_;
  StatementPtr erase_;
  StatementPtr begin_;
  StatementPtr commit_;
};

}  // namespace phom::engine
