// What a backend does for the engine: the few effects that leave the process. The headless
// backend (engine/headless) records them; the SDL backend (engine/sdl) makes them heard and seen,
// and so does the browser's (engine/web).
// Everything else (time, input, the scene) is pushed into the Engine by whoever runs the loop.
#pragma once

#include <string_view>

namespace phom::engine {

struct AudioClip;

class Platform {
 public:
  virtual ~Platform() = default;
  virtual void PlaySound(const AudioClip& clip, float volume) = 0;
  // Opens the address with the system's handler, never through a shell.
  virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace phom::engine
