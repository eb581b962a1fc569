// The sound effects: posted, played over each other, the draw sound skipped while another sound
// still plays, a missing clip skipped, and a clip played after a wait.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "presentation/sound_controller.h"
#include "table_fixture.h"

namespace phom {
namespace {

using Clip = SoundController::Clip;

engine::AudioClip Lasting(const char* name, double seconds) {
  engine::AudioClip clip;
  clip.name = name;
  clip.samples = std::make_shared<const std::vector<float>>(
      static_cast<std::size_t>(seconds * clip.sampleRate), 0.0f);
  return clip;
}

class SoundControllerTest : public ::testing::Test {
 protected:
  SoundControllerTest() {
    sounds = &engine.scene().Create("SoundController").AddComponent<SoundController>();
    sounds->SetPostToMainThread(posted.Poster());
    sounds->clipPlayCard = Lasting("play", 0.5);
    sounds->clipGetCardFromBoard = Lasting("draw", 0.2);
    sounds->clipWin = Lasting("win", 2.0);
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const engine::PlayedSound& sound : platform.sounds()) names.push_back(sound.clip);
    return names;
  }
  void Frames(int count) { engine::RunFrames(engine, count, {.step = testing::kFrame}); }

  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
  testing::PostedActions posted;
  SoundController* sounds = nullptr;
};

TEST_F(SoundControllerTest, AClipPlaysWhenItsPostRunsAndAMissingOneIsSkipped) {
  sounds->PostPlay(Clip::kPlayCard);
  sounds->PostPlay(Clip::kLose);  // no clip in this scene
  EXPECT_TRUE(Played().empty());
  posted.RunAll();
  EXPECT_THAT(Played(), ::testing::ElementsAre("play"));
}

TEST_F(SoundControllerTest, TheDrawSoundIsSkippedWhileAnotherSoundStillPlays) {
  sounds->PostPlay(Clip::kPlayCard);
  sounds->PostPlay(Clip::kGetCardFromBoard);
  sounds->PostPlay(Clip::kWin);  // other clips play over each other
  posted.RunAll();
  EXPECT_THAT(Played(), ::testing::ElementsAre("play", "win"));
  Frames(150);  // 2.5 s: every sound is over
  sounds->PostPlay(Clip::kGetCardFromBoard);
  posted.RunAll();
  EXPECT_THAT(Played(), ::testing::ElementsAre("play", "win", "draw"));
}

TEST_F(SoundControllerTest, AWaitedClipPlaysAfterItsSecondsOfGameTime) {
  sounds->StartRoutine(sounds->PlayClip(Clip::kWin, 0.5));
  Frames(29);
  EXPECT_TRUE(Played().empty());
  Frames(2);
  EXPECT_THAT(Played(), ::testing::ElementsAre("win"));
}

}  // namespace
}  // namespace phom
