// The reads and writes of the value cache, which both stores keep the same way: what differs
// between the desktop's file and the browser's storage is only how a change reaches them (Store,
// DeleteKey and the commit of each one's own file).
#include "engine/preferences.h"

#include <string>
#include <variant>

namespace phom::engine {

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

void Preferences::SetInt(std::string_view key, int value) { Store(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

}  // namespace phom::engine
