/*
 * Creates strategy objects in two independent ways: a fixed, ordered list with one object of each
 * strategy in it, and a lookup by class name through a table of factory functions. The caller owns
 * what it gets. A strategy added to one is not added to the other.
 */
#include "opponents/bot_list.h"

#include "opponents/bot_controllers.h"

namespace phom {
namespace {

struct NamedBot {
  std::string_view name;
  std::unique_ptr<BotBasicController> (*make)();
};

// Returns the base pointer type for each strategy, so that all instantiations share one signature
// and fit NamedBot::make.
template <typename Bot>
std::unique_ptr<BotBasicController> Make() {
  return std::make_unique<Bot>();
}

constexpr NamedBot kBots[] = {
    {"Bot1Controller", Make<Bot1Controller>},   {"Bot2Controller", Make<Bot2Controller>},
    {"Bot3Controller", Make<Bot3Controller>},   {"Bot4Controller", Make<Bot4Controller>},
    {"Bot5Controller", Make<Bot5Controller>},   {"Bot6Controller", Make<Bot6Controller>},
    {"Bot7Controller", Make<Bot7Controller>},   {"Bot8Controller", Make<Bot8Controller>},
    {"Bot9Controller", Make<Bot9Controller>},   {"Bot10Controller", Make<Bot10Controller>},
    {"Bot11Controller", Make<Bot11Controller>},
};

}  // namespace

BotList CreateListAllBots() {
  BotList bots;
  // The order carries meaning because callers draw by position. Sorting by number would turn the
  // first three from Bot1, Bot3, Bot7 into Bot1, Bot2, Bot3.
  bots.push_back(std::make_unique<Bot1Controller>());
  bots.push_back(std::make_unique<Bot3Controller>());
  bots.push_back(std::make_unique<Bot7Controller>());
  bots.push_back(std::make_unique<Bot9Controller>());
  bots.push_back(std::make_unique<Bot10Controller>());
  bots.push_back(std::make_unique<Bot4Controller>());
  bots.push_back(std::make_unique<Bot2Controller>());
  bots.push_back(std::make_unique<Bot5Controller>());
  bots.push_back(std::make_unique<Bot6Controller>());
  bots.push_back(std::make_unique<Bot8Controller>());
  return bots;
}

std::unique_ptr<BotBasicController> CreateBotByName(std::string_view name) {
  for (const NamedBot& bot : kBots) {
    // The match is exact, including case: "bot1Controller" finds nothing.
    if (bot.name == name) return bot.make();
  }
  return nullptr;
}

}  // namespace phom
