#include "services/more_apps/feed.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace phom::more_apps {

namespace {

using Json = nlohmann::json;

std::string Text(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

CrossData Record(const Json& element) {
  if (!element.is_object()) return {};
  return {Text(element, "name"),    Text(element, "name_vi"), Text(element, "packageUrl"),
          Text(element, "ads_l"),   Text(element, "ads_p"),   Text(element, "icon512"),
          Text(element, "icon256"), Text(element, "icon128")};
}

}  // namespace

void App::ShuffleApps(engine::Random& random) {
  const int n = static_cast<int>(crossData.size());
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
  app.result = result != document.end() && result->is_boolean() && result->get<bool>();
  app.message = Text(document, "message");
  const auto records = document.find("crossData");
  if (records != document.end() && records->is_array()) {
    app.crossData.reserve(records->size());
    for (const Json& element : *records) app.crossData.push_back(Record(element));
  }
  return {std::move(app), {}};
}

}  // namespace phom::more_apps
