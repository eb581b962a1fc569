// The value cache, which both stores fill, read and write the same way: what differs between the
// desktop's file and the browser's storage is only how a change reaches them (Changed, DeleteKey
// and the commit of each one's own file).
#include "engine/preferences.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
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
        values_.insert_or_assign(key, Held{static_cast<int>(*number)});
      }
    } else {
      values_.insert_or_assign(key, Held{std::get<std::string>(stored)});
    }
  }
}

const Preferences::Value* Preferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() || it->second.deleted ? nullptr : &it->second.value;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const Value* value = Find(key);
  const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
  return number != nullptr ? *number : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const std::optional<std::string_view> text = GetText(key);
  return std::string(text ? *text : fallback);
}

std::optional<std::string_view> Preferences::GetText(std::string_view key) const {
  const Value* value = Find(key);
  const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? std::optional<std::string_view>(*text) : std::nullopt;
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::Forget(Held& held) {
  // Far above a deal's longest text, its first record line.
  constexpr std::size_t kKeptRoom = 4096;
  held.deleted = true;
  std::string* text = std::get_if<std::string>(&held.value);
  if (text != nullptr && text->capacity() > kKeptRoom) std::string().swap(*text);
}

// A write of the value the key holds already changes nothing, and is not written again: a deal
// saves every list and state at each step, most of them as they were. A text rewritten keeps its
// room: the same keys come back with texts of about the same length, and a fresh string each
// time would be an allocation and a free.
template <class V>
std::pair<Preferences::Values::iterator, bool> Preferences::Entry(std::string_view key,
                                                                  const V& value) {
  using Kind = std::conditional_t<std::is_same_v<V, int>, int, std::string>;
  auto it = values_.find(key);
  if (it == values_.end()) {
    return {values_.emplace(std::string(key), Held{Kind(value)}).first, false};
  }
  Held& held = it->second;
  Kind* kept = std::get_if<Kind>(&held.value);
  if (kept == nullptr) {
    held.value = Kind(value);
  } else if (!held.deleted && *kept == value) {
    return {it, true};
  } else if constexpr (std::is_same_v<Kind, int>) {
    *kept = value;
  } else {
    kept->assign(value);
  }
  held.deleted = false;
  return {it, false};
}

void Preferences::SetInt(std::string_view key, int value) {
  const auto [it, unchanged] = Entry(key, value);
  if (!unchanged && !path_.empty()) Changed(it->first, it->second.value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  const auto [it, unchanged] = Entry(key, value);
  if (!unchanged && !path_.empty()) Changed(it->first, it->second.value);
}

}  // namespace phom::engine
