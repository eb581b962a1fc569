#include "command_line/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace phom::app {

std::string Refusal(std::string_view option, std::string_view what, Wording wording,
                    std::string_view text) {
  std::string sentence(option);
  sentence.append(" ").append(wording.verb).append(" ").append(what);
  sentence.append(", ").append(wording.given).append(" '").append(text).append("'");
  return sentence;
}

std::optional<std::uint64_t> ReadWholeNumber(std::string_view text, std::uint64_t min,
                                             std::uint64_t max) {
  // from_chars reads decimal digits only, with no sign, and fails past the largest uint64.
  std::uint64_t value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> ReadNumber(std::string_view text, double min, double max) {
  double value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  // The range also keeps out "inf" and "nan", which from_chars takes.
  if (!std::isfinite(value) || !(value >= min) || !(value <= max)) return std::nullopt;
  return value;
}

CLI::Option* AddFlag(CLI::App& app, const std::string& name, bool& target) {
  // CLI11 lets a flag be repeated whatever the app's policy for options; keep to that policy.
  return app.add_flag(name, target)
      ->disable_flag_override()
      ->multi_option_policy(app.option_defaults()->get_multi_option_policy());
}

std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

}  // namespace phom::app
