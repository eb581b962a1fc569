// Store files made and looked at from the outside, as another program or a damaged disk would
// leave them: raw SQL on a connection of the test's own, the file's bytes, the files moved aside,
// and a scope in which file permissions hold even for root.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace phom::engine::testing {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A connection of the test's own; every statement must succeed.
class RawStore {
 public:
  explicit RawStore(const std::filesystem::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK) << path;
  }
  ~RawStore() { sqlite3_close(db_); }
  RawStore(const RawStore&) = delete;
  RawStore& operator=(const RawStore&) = delete;

  void Run(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error != nullptr ? error : "");
    sqlite3_free(error);
  }
  // Each row of the prefs table as "integer:5000" or "text:1|0", by key.
  std::map<std::string, std::string> Dump() {
    std::map<std::string, std::string> rows;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT key, typeof(value), CAST(value AS TEXT) FROM prefs",
                                 -1, &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db_);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      auto text = [statement](int column) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(value != nullptr ? value : "");
      };
      rows[text(0)] = text(1) + ":" + text(2);
    }
    sqlite3_finalize(statement);
    return rows;
  }
  std::vector<std::int64_t> Column(const std::string& sql) {
    std::vector<std::int64_t> values;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      values.push_back(sqlite3_column_int64(statement, 0));
    }
    sqlite3_finalize(statement);
    return values;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The files moved aside in a folder: main files only, without their logs.
inline std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// While it lives, the process acts as the user nobody when it runs as root, so that a file
// without write permission really cannot be written. The real user changes too, so that a child
// started meanwhile is plainly nobody (a child whose real and effective users differ cannot be
// traced, which the leak checker needs); root is kept as the saved user, which brings it back.
// Where permissions cannot be made to hold, Refused() is false and the caller skips.
class Unprivileged {
 public:
  static constexpr uid_t kNobody = 65534;

  Unprivileged() {
    if (geteuid() != 0) return;
    dropped_ = setresgid(kNobody, kNobody, 0) == 0 && setresuid(kNobody, kNobody, 0) == 0;
  }
  ~Unprivileged() {
    if (!dropped_) return;
    EXPECT_EQ(setresuid(0, 0, 0), 0);
    EXPECT_EQ(setresgid(0, 0, 0), 0);
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

  // Whether writing to this existing file or folder is refused now.
  static bool Refused(const std::filesystem::path& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
  }

 private:
  bool dropped_ = false;
};

}  // namespace phom::engine::testing
