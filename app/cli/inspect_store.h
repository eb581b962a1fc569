// Reading a preferences store file for `phom inspect` without changing it.
//
// The game's own opening of a store (engine Preferences::Open) creates a missing file, moves an
// unreadable one aside and sets the file up for writing; an inspection must do none of that. So
// the file is opened read-only and its rows are read the way the game reads them: the "prefs"
// table of key and value, an integer within int range as an integer, a text as a text, any other
// row as absent. A database without that table is a store the game would start empty.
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
