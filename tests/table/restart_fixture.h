// One run of the app on a store file, closed by destroying it (which commits the store), and
// what a table holds, for the tests that close the app at some moment and open it again.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "cards/card_notation.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "table/game_table.h"

namespace phom::testing {

struct App {
  static constexpr double kFrame = 1.0 / 60;

  explicit App(const std::filesystem::path& path) {
    engine.log().SetSink({});
    engine.UsePreferences(engine::Preferences::Open(path, engine.log()));
    table = BuildGameTable(engine.scene(), {});
    engine::RunFrames(engine, 2, {.step = kFrame});
  }
  GameController& controller() const { return *table.controller; }
  GameModel& model() const { return *table.controller->gameModel; }
  UIController& ui() const { return *table.ui.ui; }
  bool Run(const std::function<bool()>& done, int limit = 20000) {
    return engine::RunUntil(engine, done, {.step = kFrame, .maxFrames = limit}).end ==
           engine::RunEnd::kCondition;
  }
  void Frames(int count) { engine::RunFrames(engine, count, {.step = kFrame}); }

  engine::HeadlessPlatform platform;
  engine::Engine engine{platform, 4242};
  GameTable table;
};

// What the seats and the deck hold, as card codes.
inline std::string Table(const GameModel& model) {
  std::string text = "deck " + CardCodes(model.listCardOnTable);
  for (const auto& seat : model.listPlayer) {
    text += "\nseat " + std::to_string(seat->index) + " hold " + CardCodes(seat->list_hold) +
            " eat " + CardCodes(seat->list_eat) + " out " + CardCodes(seat->list_out) + " laid";
    for (const CardListPtr& meld : seat->phom.list_phom) text += " [" + CardCodes(*meld) + "]";
  }
  return text;
}

inline bool EveryCardInOnePlace(const GameModel& model) {
  std::map<const CardModel*, int> places;
  for (const CardModel* card : model.listCardOnTable) ++places[card];
  for (const auto& seat : model.listPlayer) {
    for (const CardModel* card : seat->list_hold) ++places[card];
    for (const CardModel* card : seat->list_out) ++places[card];
    for (const CardModel* card : seat->phom.GetAllCards()) ++places[card];
    for (const CardModel* card : seat->list_eat) {
      if (!Contains(seat->list_hold, card)) return false;
    }
  }
  if (places.size() != 52) return false;
  for (const auto& [card, count] : places) {
    if (count != 1) return false;
  }
  return true;
}

}  // namespace phom::testing
