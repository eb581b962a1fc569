#include "services/more_apps/log_quote.h"

#include <nlohmann/json.hpp>

namespace phom::more_apps {

std::string QuoteForLog(std::string_view outside, std::size_t maxBytes) {
  const bool cut = outside.size() > maxBytes;
  // A cut inside a UTF-8 sequence leaves a partial one, which the replacement below absorbs.
  const nlohmann::json text = std::string(outside.substr(0, maxBytes));
  std::string quoted = text.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  if (cut) quoted += "...";
  return quoted;
}

}  // namespace phom::more_apps
