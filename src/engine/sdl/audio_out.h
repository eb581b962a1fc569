// The one audio device of the game: every one-shot goes through its mixer (audio_mixer.h).
// Playing is called from the main thread, mixing from SDL's audio thread; the device's lock
// is held around both.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/sdl/audio_mixer.h"

namespace phom::engine::sdl {

class AudioOut {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // nullptr with a one-line reason when there is no audio device; the game then stays silent.
  static std::unique_ptr<AudioOut> Open(std::string& error);
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;
  ~AudioOut();

  void Play(const AudioClip& clip, float volume);
  int voiceCount() const;

 private:
  AudioOut() = default;
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  AudioMixer mixer_{kSampleRate, kChannels};
};

}  // namespace phom::engine::sdl
