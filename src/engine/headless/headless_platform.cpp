/*
 * Appends each request's clip name and volume to a list, in call order.
 */
#include "engine/headless/headless_platform.h"

#include "engine/audio.h"

namespace phom::engine {

void HeadlessPlatform::PlaySound(const AudioClip& clip, float volume) {
  sounds_.push_back({clip.name, volume});
}

}  // namespace phom::engine
