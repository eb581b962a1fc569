// The persistent key-value preferences store: integers and texts under text keys.
//
// Reads answer from memory and see every earlier write at once. Writes are kept until Commit,
// which the engine calls at the end of every frame (and on quit): everything written during one
// frame reaches the file in one transaction, so the file always holds the state of some frame
// boundary. A key holds one value at a time; reading it as the other kind gives the fallback.
//
// Bad files never stop the game and never cost more than what cannot be read. A file that is
// damaged (a damaged page, a write-ahead log whose header is damaged) or is not one of our
// stores (another program's database, a view or a table of another shape called prefs) has
// every key that still reads salvaged, integers and texts keeping their kind, and is moved aside
// with its log (its name plus ".corrupt-" and a UTC timestamp); a fresh store takes the salvaged
// keys. A file that can be read but not written is read and the store's writes stay in memory;
// a place where no file can be used gives an empty store in memory. Each such event is one line
// in the log, and a store whose writes do not reach its file says so (writeProblem) for the
// screen and the command line. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/store_rows.h"

struct sqlite3;
struct sqlite3_stmt;

namespace phom::engine {

class Log;

class Preferences {
 public:
  // Why writes do not reach the file, in the terms the player is told.
  enum class WriteProblem {
    kNone,         // they do, or the store was made to live in memory
    kReadOnly,     // the file or its folder cannot be written
    kFull,         // the disk is full
    kRefused,      // the database itself refused the write (a trigger or a constraint)
    kBusy,         // another program holds the store locked
    kUnavailable,  // no file could be used: the store lives in memory only
    kFailed,       // any other failure to write
  };

  // A store that lives in memory only (tests, or when no file can be used).
  static Preferences InMemory();
  // A store in memory that starts with these rows; an integer outside int reads as absent.
  static Preferences InMemory(const StoredRows& rows);
  // The store in this file, created with its folder when missing.
  static Preferences Open(const std::filesystem::path& path, Log& log);
  // $XDG_DATA_HOME/phom/prefs.sqlite, else ~/.local/share/phom/prefs.sqlite.
  static std::filesystem::path DefaultPath();

  Preferences(Preferences&& other) noexcept;
  Preferences& operator=(Preferences&& other) noexcept;
  ~Preferences();

  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // The text under `key` as the store holds it, without a copy; nothing when the key holds no
  // text. It is valid until the next write or delete.
  std::optional<std::string_view> GetText(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);  // nothing when the key is absent
  void DeleteAll();

  // Writes everything changed since the last commit in one transaction; nothing when nothing
  // changed. A failed write is logged once and retried at the next commit.
  void Commit();
  // The file, or empty for a store in memory.
  const std::filesystem::path& path() const { return path_; }

  // kNone while writes reach the file; otherwise why the last commit failed (its writes are
  // kept for the next one), or why none can reach the file at all.
  WriteProblem writeProblem() const { return writeProblem_; }
  // SQLite's message for the latest failed commit (kept once a later one succeeds), or why the
  // file cannot be written; empty while nothing has failed.
  const std::string& writeError() const { return writeError_; }
  // Commits that failed since the store was opened, even when a later one succeeded.
  int failedCommits() const { return failedCommits_; }

 private:
  using Value = std::variant<int, std::string>;
  struct Statement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using StatementPtr = std::unique_ptr<sqlite3_stmt, Statement>;
  // Looked up by a key's view without making a string of it. The keys are short names, so eight
  // bytes are mixed at a time (a general byte hash costs several times as much on them, and every
  // read and write of the store hashes its key); the last word is read from the key's end, so it
  // may overlap the one before, and the length is mixed in first.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      std::uint64_t hash = 0x9e3779b97f4a7c15u ^ key.size();
      const char* at = key.data();
      std::size_t left = key.size();
      if (left < 8) {
        for (; left > 0; --left) hash = (hash ^ static_cast<unsigned char>(*at++)) * kMultiplier;
        return Finish(hash);
      }
      for (; left > 8; at += 8, left -= 8) hash = Mix(hash, Word(at));
      return Finish(Mix(hash, Word(key.data() + key.size() - 8)));
    }

   private:
    static constexpr std::uint64_t kMultiplier = 0xbf58476d1ce4e5b9u;
    static std::uint64_t Word(const char* at) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      return word;
    }
    static std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
      hash = (hash ^ word) * kMultiplier;
      return hash ^ (hash >> 31);
    }
    static std::size_t Finish(std::uint64_t hash) {
      hash ^= hash >> 29;
      return static_cast<std::size_t>(hash ^ (hash >> 32));
    }
  };

  Preferences(sqlite3* db, std::filesystem::path path, Log* log);
  static Preferences InMemoryFor(int code, std::string reason, Log& log);
  static Preferences Unwritable(const std::filesystem::path& path, int code,
                                const std::string& reason, Log& log);
  static Preferences Replace(const std::filesystem::path& path, const std::string& reason,
                             bool logDamaged, Log& log);
  // A deleted key keeps its entry, and a text its room, until it is written again: a deal's
  // saved keys are deleted when it ends and written again as the next one is dealt, and a fresh
  // entry each time would be allocations and frees. A deleted entry reads as absent everywhere.
  struct Held {
    Value value;
    bool deleted = false;
  };
  // Marks the entry deleted; a text longer than any the game writes (a damaged one) gives back
  // its room.
  static void Forget(Held& held);
  using Values = std::unordered_map<std::string, Held, KeyHash, std::equal_to<>>;

  void Take(const StoredRows& rows);
  // The value under `key`, or null when it is absent or deleted.
  const Value* Find(std::string_view key) const;
  // The entry written under `key`, made when there is none, and whether it held `value` already
  // (then nothing is to be written).
  template <class V>
  std::pair<Values::iterator, bool> Entry(std::string_view key, const V& value);
  // The key's value has just changed in the cache of a store with a file (or the browser's
  // storage): each store marks it for its own commit. A store in memory has nothing to mark.
  void Changed(const std::string& key, const Value& value);
  int WritePending();
  void Fail(int code, std::string message);
  void Close();

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  Log* log_ = nullptr;
  // Hashed: a deal writes hundreds of keys and reads as many, and nothing walks them in order
  // but the copy of a salvaged store into the pending writes, which are ordered.
  Values values_;
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: deleted
  bool clearAll_ = false;
  bool failing_ = false;
  WriteProblem writeProblem_ = WriteProblem::kNone;
  std::string writeError_;
  int failedCommits_ = 0;
  int prepareCode_ = 0;  // SQLite's error when a statement could not be prepared
  StatementPtr upsert_;
  StatementPtr erase_;
  StatementPtr begin_;
  StatementPtr commit_;
};

}  // namespace phom::engine
