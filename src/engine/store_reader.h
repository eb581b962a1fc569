// Reading a preferences store file without changing anything on disk: not the file, not its
// write-ahead log, and no new file beside it (an inspection, a store in a folder that cannot be
// written, the salvage of a damaged store before it is moved aside).
//
// SQLite's plain read-only open is not enough for a store in WAL mode: it creates the log and
// its index next to the file when they are missing, and fails with "attempt to write a readonly
// database" where it cannot. So a file without a log (nothing is in one, and no game has the
// store open, since an open store keeps its log) is opened as immutable, which creates nothing;
// a file with a log is opened read-only, and when its index cannot be made there the file and
// its log are read from a private copy.
#pragma once

#include <filesystem>
#include <string>

#include "engine/store_rows.h"

struct sqlite3;

namespace phom::engine {

class StoreReader {
 public:
  explicit StoreReader(const std::filesystem::path& path);
  StoreReader(const StoreReader&) = delete;
  StoreReader& operator=(const StoreReader&) = delete;
  ~StoreReader();

  // The connection, or null when the file cannot be opened (error() says why).
  sqlite3* db() const { return db_; }
  const std::string& error() const { return error_; }

 private:
  bool OpenCopy(const std::filesystem::path& path);

  sqlite3* db_ = nullptr;
  std::string error_;
  std::filesystem::path copy_;  // the private folder of a copy, removed with the reader
};

// A store file read whole, as the game would find it, or why it would not.
struct StoreRead {
  enum class Status { kRead, kMissing, kUnreadable } status = Status::kRead;
  StoredRows rows;
  std::string reason;  // why it is unreadable
};

// Missing when there is no file; unreadable when it is damaged (its pages or its log's header),
// is not a store of ours, or cannot be opened. An empty database reads as a store without rows.
StoreRead ReadStore(const std::filesystem::path& path);

}  // namespace phom::engine
