/*
 * Turns the fetched text into an App without throwing on malformed input. ParseFeed checks the
 * document as a whole and then builds each record through Record, whose helpers read one field at
 * a time and apply its bound. The helpers work on views into the parsed document and return owned
 * strings, so the App outlives it.
 */
#include "services/more_apps/feed.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "services/more_apps/package_id.h"

namespace phom::more_apps {

namespace {

using Json = nlohmann::json;

// A view into the document, which outlives every use.
std::string_view Text(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return {};
  return found->get_ref<const std::string&>();
}

// Counts characters by their first bytes: a UTF-8 continuation byte is 10xxxxxx.
std::string Name(const Json& object, const char* key) {
  const std::string_view text = Text(object, key);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // The count is compared before it is raised, so 80 characters pass whole and the first byte of
    // the 81st triggers the cut, just before that character.
    if (starts && characters++ == kMaxNameCharacters) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

std::string Bounded(const Json& object, const char* key, std::size_t maxBytes) {
  const std::string_view text = Text(object, key);
  return text.size() <= maxBytes ? std::string(text) : std::string();
}

CrossData Record(const Json& element) {
  if (!element.is_object()) return {};
  const auto address = [&](const char* key) { return Bounded(element, key, kMaxAddressBytes); };
  // The values are positional and must follow the field order of CrossData.
  return {Name(element, "name"),
          Name(element, "name_vi"),
          Bounded(element, "packageUrl", kMaxPackageIdLength),
          address("ads_l"),
          address("ads_p"),
          address("icon512"),
          address("icon256"),
          address("icon128")};
}

}  // namespace

void App::ShuffleApps(engine::Random& random) {
  const int n = static_cast<int>(crossData.size());
  // Five records make two draws, for i = 0 and 1. Changing the number of draws would also shift
  // what later users of the same `random` get.
  for (int i = 0; i < n / 2; ++i) {
    const int a = random.Range(0, n);
    std::swap(crossData[static_cast<std::size_t>(i)], crossData[static_cast<std::size_t>(a)]);
  }
}

FeedReading ParseFeed(std::string_view text) {
  // Without exceptions: a parse error's message quotes the text it stopped at.
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) return {std::nullopt, "the feed is not JSON"};
  if (!document.is_object()) return {std::nullopt, "the feed is not a JSON object"};

  App app;
  const auto result = document.find("result");
  // The type is tested before `get<bool>`, which throws on a value of another type.
  app.result = result != document.end() && result->is_boolean() && result->get<bool>();
  app.message = Name(document, "message");
  const auto records = document.find("crossData");
  if (records != document.end() && records->is_array()) {
    const std::size_t count = std::min(records->size(), kMaxRecords);
    app.crossData.reserve(count);
    for (std::size_t i = 0; i < count; ++i) app.crossData.push_back(Record((*records)[i]));
  }
  return {std::move(app), {}};
}

}  // namespace phom::more_apps
