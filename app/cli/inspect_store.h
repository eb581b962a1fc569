// Reading a preferences store file for `phom inspect` without changing it.
//
// The game's own opening of a store (engine Preferences::Open) creates a missing file, moves an
// unreadable one aside and sets the file up for writing; an inspection must do none of that, and
// must work where nothing can be written. So the file is read through the engine's read-only
// store reader, which creates no file beside it, and judged as the game judges it: damaged
// pages, a damaged write-ahead log or a database that is not one of the game's stores make it
// unreadable; its rows read as the game reads them, an integer within int range as an integer,
// a text as a text, any other row as absent.
#pragma once

#include <filesystem>
#include <string>

#include "engine/preferences.h"

namespace phom::app {

struct StoreFile {
  enum class Status { kRead, kMissing, kUnreadable } status = Status::kRead;
  engine::Preferences prefs = engine::Preferences::InMemory();  // the rows, when read
  std::string reason;                                           // why it is unreadable
};

StoreFile ReadStoreFile(const std::filesystem::path& path);

}  // namespace phom::app
