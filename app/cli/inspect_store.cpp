/*
 * Maps the engine's read-only store result onto a StoreFile. Only a successful read replaces the
 * empty in-memory prefs, so a missing store can still be reported on as one that holds nothing.
 */
#include "cli/inspect_store.h"

#include "engine/store_reader.h"

namespace phom::app {

StoreFile ReadStoreFile(const std::filesystem::path& path) {
  engine::StoreRead read = engine::ReadStore(path);
  StoreFile store;
  switch (read.status) {
    case engine::StoreRead::Status::kRead:
      store.prefs = engine::Preferences::InMemory(read.rows);
      break;
    case engine::StoreRead::Status::kMissing:
      store.status = StoreFile::Status::kMissing;
      break;
    case engine::StoreRead::Status::kUnreadable:
      store.status = StoreFile::Status::kUnreadable;
      store.reason = std::move(read.reason);
      break;
  }
  return store;
}

}  // namespace phom::app
