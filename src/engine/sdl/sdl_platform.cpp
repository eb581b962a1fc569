/*
 * Passes sounds to the audio device, if there is one, and addresses to SDL.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <string>

#include "engine/engine.h"
#include "engine/sdl/audio_out.h"

namespace phom::engine::sdl {

void SdlPlatform::PlaySound(const AudioClip& clip, float volume) {
  if (audio_ != nullptr) audio_->Play(clip, volume);
}

void SdlPlatform::OpenUrl(std::string_view url) {
  // A string_view need not end in a zero byte, which SDL's C string needs.
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) == 0) return;
  // Without a running engine there is no log, and the failure goes unreported.
  if (Engine* engine = Engine::Instance()) {
    engine->log().Write("cannot open " + address + ": " + SDL_GetError());
  }
}

}  // namespace phom::engine::sdl
