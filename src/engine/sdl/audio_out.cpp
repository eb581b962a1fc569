#include "engine/sdl/audio_out.h"

#include <SDL.h>

namespace phom::engine::sdl {

std::unique_ptr<AudioOut> AudioOut::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioOut> out(new AudioOut());
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  // About 23 ms: short enough that a tap and its click feel like one event.
  want.samples = 1024;
  want.callback = &AudioOut::Callback;
  want.userdata = out.get();
  // No allowed changes: SDL converts to whatever the hardware takes, so the mixer's format holds.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (out->device_ == 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

AudioOut::~AudioOut() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto& out = *static_cast<AudioOut*>(self);
  out.mixer_.Mix(reinterpret_cast<float*>(stream),
                 bytes / static_cast<int>(sizeof(float) * kChannels));
}

void AudioOut::Play(const AudioClip& clip, float volume) {
  SDL_LockAudioDevice(device_);
  mixer_.Play(clip, volume);
  SDL_UnlockAudioDevice(device_);
}

int AudioOut::voiceCount() const {
  SDL_LockAudioDevice(device_);
  const int count = mixer_.voiceCount();
  SDL_UnlockAudioDevice(device_);
  return count;
}

}  // namespace phom::engine::sdl
