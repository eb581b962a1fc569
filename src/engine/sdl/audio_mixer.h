// The mixer behind the audio device: one-shots summed over each other into one stream.
//
// Conventions: the output is interleaved float samples at the device's rate and channel count.
// A mono clip plays on every channel; a clip of as many channels as the device plays channel by
// channel; any other layout is folded to mono first. A clip at another rate is resampled by
// linear interpolation. The sum is clamped to [-1, 1] sample by sample, so two loud shots at
// once saturate instead of wrapping. Not thread-safe: the device holds its lock around it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio.h"

namespace phom::engine::sdl {

class AudioMixer {
 public:
  // Past this many voices at once the oldest is dropped.
  static constexpr int kMaxVoices = 32;

  AudioMixer(int sampleRate, int channels);

  // Nothing when the clip is empty or the volume is 0.
  void Play(const AudioClip& clip, float volume);
  // Fills `frames` frames of output; voices that end are dropped.
  void Mix(float* out, int frames);
  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    int channels;
    double position;  // in clip frames
    double step;      // clip frames per output frame
    float volume;
  };
  float Sample(const Voice& voice, int channel) const;

  int sampleRate_;
  int channels_;
  std::vector<Voice> voices_;
};

}  // namespace phom::engine::sdl
