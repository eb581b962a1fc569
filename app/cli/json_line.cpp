#include "cli/json_line.h"

#include <utility>
#include <vector>

#include "cli/input_quote.h"

namespace phom::app {
namespace {

using nlohmann::json;

// Builds the value as the library's own reader would, but stops at the depth limit, and keeps
// the token the parser stopped at so the message can quote it short: the library's own message
// holds the whole token, which may be the rest of a ten-megabyte line.
class BoundedReader final : public nlohmann::json_sax<json> {
 public:
  explicit BoundedReader(json& root) : root_(root) {}

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  // Only the library's binary formats produce this event; JSON text never does.
  bool binary(binary_t& value) override { return Add(json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& name) override {
    slot_ = &(*open_.back())[name];
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string& last_token,
                   const json::exception& error) override {
    error_ = Message(error, last_token);
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  // Places a value in the array or under the key it belongs to. The address of an open
  // container stays valid while it is open, because nothing is added to its parent until it
  // closes.
  json& Place(json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return parent.back();
    }
    *slot_ = std::move(value);
    return *slot_;
  }

  bool Add(json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(json container) {
    if (open_.size() == kMaxJsonDepth) {
      error_ = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    open_.push_back(&Place(std::move(container)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  // The library's message without its "[json.exception.parse_error.101] " tag, and the token it
  // stopped at (already with its control bytes as <U+XXXX>) quoted as the other messages quote
  // input.
  static std::string Message(const json::exception& error, const std::string& token) {
    std::string text = error.what();
    if (const std::size_t tag_end = text.find("] "); tag_end != std::string::npos) {
      text.erase(0, tag_end + 2);
    }
    if (!token.empty()) {
      const std::string quoted = "'" + token + "'";
      if (const std::size_t at = text.rfind(quoted); at != std::string::npos) {
        text.replace(at, quoted.size(), QuoteInput(token));
      }
    }
    // Out-of-range numbers are well-formed JSON; every other reading problem is a syntax one.
    return dynamic_cast<const json::parse_error*>(&error) != nullptr ? "malformed JSON: " + text
                                                                     : text;
  }

  json& root_;
  std::vector<json*> open_;
  json* slot_ = nullptr;
  std::string error_;
};

}  // namespace

std::string ReadJsonLine(std::string_view text, json& value) {
  value = nullptr;
  // The library takes a NUL byte for the end of the input and would ignore the rest of the line.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    return "NUL byte at column " + std::to_string(nul + 1);
  }
  BoundedReader reader(value);
  if (json::sax_parse(text, &reader)) return "";
  value = nullptr;
  return reader.error();
}

std::string DescribeJsonValue(const json& value) {
  if (value.is_string()) return QuoteInput(value.get_ref<const std::string&>());
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return value.dump();
}

}  // namespace phom::app
