// The value cache, which both stores fill, read and write the same way: what differs between the
// desktop's file and the browser's storage is only how a change reaches them (Store, DeleteKey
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

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }

std::string* Preferences::HeldText(std::string_view key) {
  auto it = values_.find(key);
  return it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
}

void Preferences::SetInt(std::string_view key, int value) { Store(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) { StoreText(key, value); }

}  // namespace phom::engine
