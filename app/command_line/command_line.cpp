#include "command_line/command_line.h"

#include <algorithm>
#include <vector>

namespace phom::app {
namespace {

// CLI11 names the option first in most of its messages ("--deals: 1 required INT missing").
std::string NamedFirst(const std::string& message) { return message.substr(0, message.find(':')); }

// The project's sentence for a structural problem CLI11 found. CLI11 2.1 words them as below;
// anything else is passed on as CLI11 says it, which still names the option.
std::string Reword(const CLI::ArgumentMismatch& error) {
  const std::string message = error.what();
  // "json was given a disallowed flag override": the flag's name without its dashes.
  if (const std::size_t at = message.find(" was given a disallowed flag override");
      at != std::string::npos) {
    return "option --" + message.substr(0, at) + " takes no value";
  }
  if (message.find(": At Most ") != std::string::npos) {
    return "option " + NamedFirst(message) + " given twice";
  }
  if (message.ends_with(" missing")) return "option " + NamedFirst(message) + " needs a value";
  return message;
}

// A refusal from one of our own checks comes as "<option>: <our sentence>", and the sentence
// already names the option.
std::string Reword(const CLI::ValidationError& error) {
  const std::string message = error.what();
  const std::size_t colon = message.find(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

void PrepareCommandLine(CLI::App& app, OptionRepeats repeats) {
  app.set_help_flag("-h,--help");
  app.allow_extras();
  app.option_defaults()->multi_option_policy(repeats == OptionRepeats::kLastCounts
                                                 ? CLI::MultiOptionPolicy::TakeLast
                                                 : CLI::MultiOptionPolicy::Throw);
}

CommandLineRead ReadCommandLine(CLI::App& app, std::span<const std::string_view> args) {
  std::vector<std::string> words;
  for (const std::string_view arg : args) {
    // "--speed=" gives the option an empty value, refused by its check; CLI11 would take the
    // next word for the value instead.
    if (arg.starts_with("--") && arg.ends_with('=')) {
      const std::string name(arg.substr(0, arg.size() - 1));
      const CLI::Option* option = app.get_option_no_throw(name);
      if (option != nullptr && option->get_items_expected_max() > 0) {
        words.push_back(name);
        words.emplace_back();
        continue;
      }
    }
    words.emplace_back(arg);
  }
  // CLI11 takes the words last first.
  std::reverse(words.begin(), words.end());
  CommandLineRead read;
  try {
    app.parse(words);
  } catch (const CLI::CallForHelp&) {
    read.help = true;
    return read;
  } catch (const CLI::ArgumentMismatch& error) {
    read.problem = Reword(error);
    return read;
  } catch (const CLI::ValidationError& error) {
    read.problem = Reword(error);
    return read;
  } catch (const CLI::ParseError& error) {
    read.problem = error.what();
    return read;
  }
  const std::vector<std::string> extras = app.remaining();
  if (!extras.empty()) {
    const std::string& word = extras.front();
    if (!word.starts_with("-") || word == "-") {
      read.problem = "unexpected argument '" + word + "'";
    } else {
      // An unknown "--name=value" is named without its value.
      read.problem = "unknown option '" + word.substr(0, word.find('=')) + "'";
    }
  }
  return read;
}

}  // namespace phom::app
