// The value cache, which both stores fill, read and write the same way: what differs between the
// desktop's file and the browser's storage is only how a change reaches them (Changed, DeleteKey
// and the commit of each one's own file).
#include "engine/preferences.h"

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace phom::engine {

Preferences Preferences::InMemory(const StoredRows& rows) {
  Preferences store = InMemory();
  store.Take(rows);
  return store;
}

void Preferences::Take(const StoredRows& rows) {
  for (const auto& [key, stored] : rows) {
    if (const std::int64_t* number = std::get_if<std::int64_t>(&stored)) {
      // Cut to an int, a larger number would read as some other number: it reads as absent.
      if (*number >= std::numeric_limits<int>::min() &&
          *number <= std::numeric_limits<int>::max()) {
        values_.insert_or_assign(key, static_cast<int>(*number));
      }
    } else {
      values_.insert_or_assign(key, std::get<std::string>(stored));
    }
  }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(fallback);
}

std::optional<std::string_view> Preferences::GetText(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? std::optional<std::string_view>(*value) : std::nullopt;
}

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }

// A write of the value the key holds already changes nothing, and is not written again: a deal
// saves every list and state at each step, most of them as they were. A text rewritten keeps its
// room: the same keys come back with texts of about the same length, and a fresh string each
// time would be an allocation and a free.
void Preferences::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), value).first;
  } else if (int* held = std::get_if<int>(&it->second)) {
    if (*held == value) return;
    *held = value;
  } else {
    it->second = value;
  }
  Changed(it->first, it->second);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::string(value)).first;
  } else if (std::string* held = std::get_if<std::string>(&it->second)) {
    if (*held == value) return;
    held->assign(value);
  } else {
    it->second = std::string(value);
  }
  Changed(it->first, it->second);
}

}  // namespace phom::engine
