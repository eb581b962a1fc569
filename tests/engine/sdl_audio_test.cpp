// The mixer that sums one-shots over each other, and the audio device it feeds (SDL's dummy
// audio driver, which pulls the stream in real time and plays it nowhere).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sdl/audio_mixer.h"
#include "engine/sdl/audio_out.h"
#include "engine/sdl/sdl_platform.h"
#include "sdl_fixture.h"

namespace phom::engine::testing {
namespace {

AudioClip Clip(std::vector<float> samples, int channels = 1, int rate = 100) {
  return {"clip", rate, channels, std::make_shared<const std::vector<float>>(std::move(samples))};
}

std::vector<float> Mix(sdl::AudioMixer& mixer, int frames, int channels) {
  std::vector<float> out(static_cast<std::size_t>(frames * channels), 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixerTest, OneShotsSumAndTheSumClamps) {
  struct Row {
    const char* what;
    std::vector<float> a, b;
    float volumeA, volumeB;
    std::vector<float> expected;  // mono output
  } rows[] = {
      {"two quiet shots add up", {0.25f, 0.25f}, {0.5f, -0.5f}, 1, 1, {0.75f, -0.25f, 0, 0}},
      {"loud ones saturate", {0.75f, -0.75f}, {0.75f, -0.75f}, 1, 1, {1, -1, 0, 0}},
      {"each at its own volume", {1, 1}, {1}, 0.5f, 0.25f, {0.75f, 0.5f, 0, 0}},
      {"a silent shot adds nothing", {0.5f}, {1}, 1, 0, {0.5f, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    sdl::AudioMixer mixer(100, 1);
    mixer.Play(Clip(row.a), row.volumeA);
    mixer.Play(Clip(row.b), row.volumeB);
    EXPECT_EQ(Mix(mixer, 4, 1), row.expected) << row.what;
    EXPECT_EQ(mixer.voiceCount(), 0) << row.what << ": finished shots are dropped";
  }
}

TEST(AudioMixerTest, ChannelsAndRatesAreMatchedToTheDevice) {
  sdl::AudioMixer stereo(100, 2);
  stereo.Play(Clip({0.5f, -0.25f}), 1);      // mono on both sides
  stereo.Play(Clip({0.125f, 0.25f}, 2), 1);  // stereo side by side
  EXPECT_EQ(Mix(stereo, 2, 2), (std::vector<float>{0.625f, 0.75f, -0.25f, -0.25f}));

  sdl::AudioMixer slow(100, 1);
  slow.Play(Clip({0, 1}, 1, 50), 1);  // half the rate: every clip frame lasts two output frames
  EXPECT_EQ(Mix(slow, 4, 1), (std::vector<float>{0, 0.5f, 1, 0.5f}));
  EXPECT_EQ(slow.voiceCount(), 0);

  sdl::AudioMixer mono(100, 1);
  mono.Play(Clip({0.5f, 0.25f, 1, 1, 0, 0}, 3), 1);  // three channels fold to their mean
  EXPECT_EQ(Mix(mono, 2, 1), (std::vector<float>{1.75f / 3, 1.0f / 3}));
}

TEST(AudioMixerTest, AShotLongerThanOneBufferGoesOnInTheNext) {
  sdl::AudioMixer mixer(100, 1);
  mixer.Play(Clip({0.1f, 0.2f, 0.3f}), 1);
  EXPECT_EQ(Mix(mixer, 2, 1), (std::vector<float>{0.1f, 0.2f}));
  mixer.Play(Clip({0.5f}), 1);
  EXPECT_EQ(Mix(mixer, 2, 1), (std::vector<float>{0.8f, 0}));
  for (int i = 0; i < sdl::AudioMixer::kMaxVoices + 5; ++i) mixer.Play(Clip({0.01f}), 1);
  EXPECT_EQ(mixer.voiceCount(), sdl::AudioMixer::kMaxVoices);
}

TEST(AudioOutTest, TheDeviceMixesWhatTheGamePlaysThroughThePlatform) {
  UseDummyDrivers();
  std::string error;
  std::unique_ptr<sdl::AudioOut> audio = sdl::AudioOut::Open(error);
  ASSERT_NE(audio, nullptr) << error;
  sdl::SdlPlatform platform(audio.get());
  Engine engine(platform);
  AudioSource& source = engine.scene().Create("sound").AddComponent<AudioSource>();
  const AudioClip tick = Clip(std::vector<float>(2205, 0.2f), 1, sdl::AudioOut::kSampleRate);
  source.PlayOneShot(tick);
  source.PlayOneShot(tick);
  EXPECT_EQ(audio->voiceCount(), 2);
  source.SetVolume(0);  // sound off: nothing reaches the mixer
  source.PlayOneShot(tick);
  EXPECT_LE(audio->voiceCount(), 2);
  // Both 50 ms shots are pulled through by the device's own thread.
  for (int waited = 0; audio->voiceCount() > 0 && waited < 3000; waited += 10) SDL_Delay(10);
  EXPECT_EQ(audio->voiceCount(), 0);
}

}  // namespace
}  // namespace phom::engine::testing
