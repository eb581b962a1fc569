// The platform effects of the window backend: sounds through the audio device, addresses
// through the system's handler (SDL_OpenURL, no shell). Without an audio device every sound
// is dropped silently; a failed address is one line in the engine's log.
#pragma once

#include <string_view>

#include "engine/platform.h"

namespace phom::engine::sdl {

class AudioOut;

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(AudioOut* audio) : audio_(audio) {}

  void PlaySound(const AudioClip& clip, float volume) override;
  void OpenUrl(std::string_view url) override;

 private:
  AudioOut* audio_;
};

}  // namespace phom::engine::sdl
