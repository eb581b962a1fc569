// A match on a headless engine, with a host that records what the model asks of the world.
//
// Everything the model asks for (sounds, effects, saves, the deck counter) and every seat event
// lands in one list of short strings, in order, so a test can check both what happened and when.
// Posted actions wait until the test runs them (RunPosted), as the main-thread queue would make
// them wait for the next frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_notation.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "match/game_model.h"
#include "match/seat_setup.h"

namespace phom::testing {

class RecordingHost final : public MatchHost, public SavedGame {
 public:
  explicit RecordingHost(engine::Engine& engine)
      : routines_(engine.scene().Create("Table").AddComponent<engine::Component>()) {}

  void Post(engine::Task action) override {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(action));
  }
  void StartRoutine(engine::Routine routine) override {
    routines_.StartRoutine(std::move(routine));
  }
  void PlayClip(MatchClip clip) override { Note("clip " + ClipName(clip)); }
  void SetTextSoBai() override { Note("counter"); }
  void ShowEffectHaPhom(int seat) override { Note("effect " + std::to_string(seat)); }
  void ClearCurrentChooseCard() override { Note("clear choice"); }
  SavedGame& saved() override { return *this; }

  void SaveListHold(const PlayerModel& player) override { Note("save hold", player); }
  void SaveListOut(const PlayerModel& player) override { Note("save out", player); }
  void SaveListEat(const PlayerModel& player) override { Note("save eat", player); }
  void SaveListPhom(const PlayerModel& player) override { Note("save phom", player); }
  void SaveCardVuaLay(const PlayerModel& player) override { Note("save vualay", player); }
  void SaveIndexPlayerHaDau() override { Note("save hadau"); }
  // The record is read from the model itself.
  void SaveRecord(const DealRecord&) override {}

  // Runs the actions posted so far, as one frame of the queue would; answers how many ran.
  int RunPosted() {
    std::vector<engine::Task> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(posted_);
    }
    for (auto& action : batch) action();
    return static_cast<int>(batch.size());
  }
  int PendingPosts() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(posted_.size());
  }

  void Note(std::string event) { events.push_back(std::move(event)); }
  void Note(const std::string& event, const PlayerModel& player) {
    Note(event + " " + std::to_string(player.index));
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }

  std::vector<std::string> events;  // main thread only

 private:
  static std::string ClipName(MatchClip clip) {
    switch (clip) {
      case MatchClip::kGetCardFromBoard:
        return "draw";
      case MatchClip::kPlayCard:
        return "play";
      case MatchClip::kEatCards:
        return "eat";
      case MatchClip::kDownCards:
        return "down";
    }
    return "?";
  }

  engine::Component& routines_;
  std::mutex mutex_;
  std::vector<engine::Task> posted_;
};

class MatchTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 20260523;

  MatchTest() { NewModel(); }

  // A new model, reading the preferences as they are now (the old one goes first: one at a time).
  void NewModel() {
    model.reset();
    model = std::make_unique<GameModel>(
        host, MatchPlatform{engine.random(), engine.prefs(), engine.workers(), &engine.log()});
    for (const auto& seat : model->listPlayer) RecordSeatEvents(*seat);
  }

  PlayerModel& Player(int index) const { return *model->listPlayer[index]; }

  CardList Cards(const std::string& codes) const { return CardsOf(*model, codes); }
  CardModel* Card(const std::string& code) const { return Cards(code).at(0); }

  // Gives seat `index` these lists, taking their cards out of the deck.
  void SetSeat(int index, const std::string& hold, const std::string& eat = "",
               const std::string& out = "") {
    testing::SetSeat(*model, index, hold, eat, out);
  }
  // Lays these melds for seat `index`, taking their cards out of the deck.
  void SetLaid(int index, const std::vector<std::string>& melds) {
    testing::SetLaid(*model, index, melds);
  }
  std::vector<std::string> Laid(int index) const {
    std::vector<std::string> melds;
    for (const CardListPtr& meld : Player(index).phom.list_phom) melds.push_back(CardCodes(*meld));
    return melds;
  }

  void RecordSeatEvents(PlayerModel& seat) {
    const std::string tag = std::string(" ").append(std::to_string(seat.index));
    seat.RegisterSetUnChildToSort(
        [this, tag](int row) { host.Note("unchild" + tag + ":" + std::to_string(row)); });
    seat.RegisterSortList(
        [this, tag](int row) { host.Note("sort" + tag + ":" + std::to_string(row)); });
    seat.RegisterEndBocHoacAn([this, tag] { host.Note("end boc" + tag); });
    seat.RegisterEndDanh([this, tag] { host.Note("end danh" + tag); });
    seat.RegisterEndHaBai([this, tag] { host.Note("end ha" + tag); });
    seat.RegisterEndGuiBai([this, tag] { host.Note("end gui" + tag); });
    seat.RegisterChangeScore(
        [this, tag](int delta) { host.Note("score" + tag + ":" + std::to_string(delta)); });
  }

  engine::HeadlessPlatform platform;
  engine::Engine engine{platform, kSeed};
  RecordingHost host{engine};
  std::unique_ptr<GameModel> model;
  ::testing::ScopedTrace seed_trace{__FILE__, __LINE__,
                                    ::testing::Message() << "engine seed " << kSeed};
};

}  // namespace phom::testing
