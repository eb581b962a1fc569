// Making strategy objects: the fixed list the match model draws seat strategies from, and the
// lookup by class name used to inspect a strategy on a given position.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "opponents/bot_basic_controller.h"

namespace phom {

using BotList = std::vector<std::unique_ptr<BotBasicController>>;

// One new object of each of ten strategies, in this order: Bot1, Bot3, Bot7, Bot9, Bot10, Bot4,
// Bot2, Bot5, Bot6, Bot8. A strong player's seat 3 draws from the first three only. Bot11 is not
// in the list, so no seat ever plays it.
BotList CreateListAllBots();

// A new object of the strategy with that class name ("Bot1Controller" to "Bot11Controller"), or
// nullptr for any other name.
std::unique_ptr<BotBasicController> CreateBotByName(std::string_view name);

}  // namespace phom
