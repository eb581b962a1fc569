#include "engine/web/page_files.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace phom::engine::web {

namespace {

struct FilesState {
  std::function<void()> ready;
  bool mounted = false;
  bool failing = false;  // the last write-back failed: the next one is not announced again
  std::string written;   // the folder's signature at the last write-back begun
  PageFilesStats stats;
};

FilesState& Files() {
  static FilesState state;
  return state;
}

// Every entry of the folder with its inode, size and time: an atomic rewrite renames a fresh
// file, whose inode is new even when its size and millisecond match the old one's.
std::string Signature() {
  std::string signature;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(kFilesFolder, error), end;
       !error && entry != end; entry.increment(error)) {
    struct stat info {};
    if (stat(entry->path().c_str(), &info) != 0) continue;
    signature += entry->path().native();
    signature += ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) + ':' +
                 std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) +
                 '\n';
  }
  return signature;
}

// clang-format off
// Calls back with 2 when the folder was loaded, 1 when it is mounted but could not be read, 0
// when it could not be mounted.
EM_JS(void, page_files_load, (const char* folder), {
  const path = UTF8ToString(folder);
  try {
    // IDBFS asserts, which stops the module, on a page without IndexedDB.
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("this browser has no IndexedDB");
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn("files: " + path + " cannot be kept in the browser's storage (" + e + "); its files live in memory only");
    _phom_page_files_loaded(0);
    return;
  }
  FS.syncfs(true, (error) => {
    if (error) console.warn("files: " + path + " could not be read from the browser's storage (" + error + "); it starts empty and is not written back");
    _phom_page_files_loaded(error ? 1 : 2);
  });
});
// clang-format on

// clang-format off
EM_JS(void, page_files_store, (const char* folder, int warn), {
  FS.syncfs(false, (error) => {
    if (error && warn) {
      console.warn("files: " + UTF8ToString(folder) + " could not be written to the browser's storage (" + error + "); will retry with the next change");
    }
    _phom_page_files_stored(error ? 0 : 1);
  });
});
// clang-format on

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void phom_page_files_loaded(int loaded) {
  FilesState& files = Files();
  // A write-back makes the browser's copy what the folder holds, so a folder that could not be
  // loaded is never written back: it would delete the files the browser still keeps.
  files.mounted = loaded == 2;
  if (!files.mounted) ++files.stats.failed;
  files.written = Signature();
  std::function<void()> ready = std::move(files.ready);
  files.ready = nullptr;
  if (ready) ready();
}

EMSCRIPTEN_KEEPALIVE void phom_page_files_stored(int stored) {
  FilesState& files = Files();
  files.stats.pending = false;
  files.failing = stored == 0;
  // IDBFS writes back whatever differs from the browser's copy, so what a failed write-back left
  // out goes with the next change's; retrying at once would only fail again.
  if (files.failing) {
    ++files.stats.failed;
    return;
  }
  ++files.stats.stored;
  // Files changed while this write-back ran.
  StorePageFilesIfChanged();
}

}  // extern "C"

void LoadPageFiles(std::function<void()> ready) {
  Files().ready = std::move(ready);
  page_files_load(kFilesFolder);
}

void StorePageFilesIfChanged() {
  FilesState& files = Files();
  if (!files.mounted || files.stats.pending) return;
  std::string signature = Signature();
  if (signature == files.written) return;
  files.written = std::move(signature);
  files.stats.pending = true;
  page_files_store(kFilesFolder, files.failing ? 0 : 1);
}

PageFilesStats PageFiles() { return Files().stats; }

}  // namespace phom::engine::web
