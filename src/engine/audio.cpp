/*
 * Tracks a source's sounding shots by one end time on the real clock, which a later-ending shot
 * pushes on, without asking the platform.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/engine.h"

namespace phom::engine {

double AudioClip::duration() const {
  if (!samples || sampleRate <= 0 || channels <= 0) return 0;
  // The buffer interleaves channels: 88200 floats in 2 channels at 44100 per second last 1 second.
  return static_cast<double>(samples->size()) / channels / sampleRate;
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  Engine& host = engine();
  host.platform().PlaySound(clip, volume_ * std::clamp(volumeScale, 0.0f, 1.0f));
  soundingUntil_ = std::max(soundingUntil_, host.time().realTime + clip.duration());
  // isPlaying turns false then.
  host.WakeIn(clip.duration());
}

bool AudioSource::isPlaying() const {
  return engine().time().realTime + kTimeEpsilon < soundingUntil_;
}

}  // namespace phom::engine
