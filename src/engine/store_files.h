// The files of a preferences store on disk: the database file, its write-ahead log ("-wal")
// and the log's shared index ("-shm"), looked at and moved as files, without SQLite.
//
// A store runs in WAL mode: the frames written since the last checkpoint live only in the log.
// SQLite replays the log on open only when its 32-byte header is sound; a damaged header makes
// it treat the log as empty and overwrite it with the next write, so the player's latest session
// would vanish without a word. The header is therefore checked here before SQLite sees it.
#pragma once

#include <filesystem>
#include <string>

namespace phom::engine {

// The write-ahead log of a store file.
std::filesystem::path WalPath(const std::filesystem::path& store);

// Why the store's write-ahead log cannot be replayed, or empty when there is none, it holds no
// frame, or its header is sound (magic, format version, page size and checksum).
std::string WalHeaderProblem(const std::filesystem::path& store);

// Moves the store file aside, to its name plus ".corrupt-" and a UTC timestamp, together with
// its log and index (a log left next to a fresh file would be replayed into it). Returns the new
// name of the file, or empty with `error` set when the file itself could not be moved.
std::filesystem::path MoveStoreAside(const std::filesystem::path& store, std::string& error);

}  // namespace phom::engine
