/*
 * Sums the playing one-shots into interleaved output. Play appends a voice that shares ownership
 * of the clip's samples; Mix reads each voice through Sample, moves it on by its step per output
 * frame and then drops those that have ended. Both change the same voice list, so the calls must
 * not overlap.
 */
#include "engine/sdl/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace phom::engine::sdl {

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)), channels_(std::max(channels, 1)) {}

void AudioMixer::Play(const AudioClip& clip, float volume) {
  // Past this check the channel count and rate are positive, so the later divisions by the voice's
  // channels are defined.
  if (!clip.samples || clip.samples->empty() || clip.channels <= 0 || clip.sampleRate <= 0 ||
      volume <= 0) {
    return;
  }
  // Voices are appended as they start, so the front one is the oldest.
  if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
  // A 22050 Hz clip on a 44100 Hz output gets step 0.5: every second output frame falls halfway
  // between two clip frames.
  voices_.push_back({clip.samples, clip.channels, 0,
                     static_cast<double>(clip.sampleRate) / sampleRate_, std::min(volume, 1.0f)});
}

// The clip's value for one output channel at the voice's position, between two clip frames.
float AudioMixer::Sample(const Voice& voice, int channel) const {
  const std::vector<float>& s = *voice.samples;
  const std::size_t frames = s.size() / static_cast<std::size_t>(voice.channels);
  // Frames past the end read as silence, so interpolating after the last frame fades towards 0
  // instead of reading outside the samples.
  const auto at = [&](std::size_t frame) {
    if (frame >= frames) return 0.0f;
    const std::size_t base = frame * static_cast<std::size_t>(voice.channels);
    if (voice.channels == 1) return s[base];
    if (voice.channels == channels_) return s[base + static_cast<std::size_t>(channel)];
    float sum = 0;
    for (int c = 0; c < voice.channels; ++c) sum += s[base + static_cast<std::size_t>(c)];
    return sum / static_cast<float>(voice.channels);
  };
  const double whole = std::floor(voice.position);
  const auto frame = static_cast<std::size_t>(whole);
  const auto t = static_cast<float>(voice.position - whole);
  return t == 0 ? at(frame) : at(frame) * (1 - t) + at(frame + 1) * t;
}

void AudioMixer::Mix(float* out, int frames) {
  const std::size_t count = static_cast<std::size_t>(std::max(frames, 0)) * channels_;
  std::fill(out, out + count, 0.0f);
  for (Voice& voice : voices_) {
    // The integer division leaves out an incomplete last frame.
    const double length = static_cast<double>(voice.samples->size() / voice.channels);
    for (int f = 0; f < frames && voice.position < length; ++f) {
      for (int c = 0; c < channels_; ++c) {
        out[static_cast<std::size_t>(f) * channels_ + c] += Sample(voice, c) * voice.volume;
      }
      voice.position += voice.step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    return v.position >= static_cast<double>(v.samples->size() / v.channels);
  });
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace phom::engine::sdl
