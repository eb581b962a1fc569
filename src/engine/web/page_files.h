// The page's folder of files: what the game keeps beside its preferences (the leaderboard, the
// last deal's record, the analytics log) lives in Emscripten's file system, which is memory only.
// The folder is mounted on IndexedDB (IDBFS): filled from the browser's storage before the game
// starts, and written back after each frame that changed a file in it.
//
//   web::LoadPageFiles([] { ...open the store, build the game... });   // from main
//   web::StorePageFilesIfChanged();                                   // after each stepped frame
//
// Files are still written through a temporary file and a rename; a write-back happens between
// frames, never between the two, and IDBFS puts all that changed in one IndexedDB transaction, so
// the browser keeps either the files of one frame boundary or those of an earlier one. A folder
// that cannot be loaded (no IndexedDB, a refused one) is one warning in the page's console and
// is never written back, which would delete what the browser still keeps: the game runs on with
// its files in memory. A write-back that fails (a full quota) is one warning until one succeeds;
// the next change's write-back carries what it left out.
#pragma once

#include <functional>

namespace phom::engine::web {

// The mounted folder; the preferences' path lies in it (their own rows are in localStorage).
inline constexpr const char* kFilesFolder = "/phom";

// Mounts the folder and loads it from the browser's storage, then calls `ready` once (also when
// the load failed: the folder then starts empty, in memory only). Returns at once; the browser
// drives the rest.
void LoadPageFiles(std::function<void()> ready);

// Starts a write-back when a file in the folder was written, renamed or removed since the last
// one; a write-back still running is followed by another.
void StorePageFilesIfChanged();

struct PageFilesStats {
  int stored = 0;        // write-backs that completed
  int failed = 0;        // loads and write-backs that failed
  bool pending = false;  // a write-back is running or due
};
PageFilesStats PageFiles();

}  // namespace phom::engine::web
