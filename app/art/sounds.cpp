/*
 * Builds each clip by adding notes and noise into a sample buffer and then finishing it. A Synth
 * serves one clip: its Add calls mix into the same samples in any number, and Finish must come
 * last, because it fades and scales the mix and moves the buffer into the clip. Amplitudes
 * therefore matter only relative to each other within a clip; the peak given to Finish sets the
 * loudness.
 */
#include "art/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace phom::art {

namespace {

// One sine of a note: its frequency as a multiple of the note's own, and its share of the sound.
struct Partial {
  float multiple;
  float amplitude;
};

struct Note {
  float start;      // seconds into the clip
  float frequency;  // Hz at the start
  float glide;      // frequency at the end as a multiple of the start
  float amplitude;
  float attack;  // seconds of linear rise
  float decay;   // time constant of the exponential fall, seconds
  // By default a single plain sine.
  std::vector<Partial> partials{{1, 1}};
};

struct Noise {
  float start;
  float amplitude;
  float attack;
  float decay;
  float lowCut;   // Hz: the band of the noise
  float highCut;  // Hz
};

class Synth {
 public:
  Synth(int rate, float seconds)
      : rate_(rate), samples_(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0) {}

  void Add(const Note& note) {
    double phase = 0;
    const std::size_t first = Index(note.start);
    // The minimum keeps the unsigned subtraction from wrapping when a note starts past the end;
    // the loop then adds nothing.
    const auto length = static_cast<double>(samples_.size() - std::min(first, samples_.size()));
    for (std::size_t i = first; i < samples_.size(); ++i) {
      const double t = static_cast<double>(i - first) / rate_;
      // The glide is spread over the rest of the clip, not over the audible part of the note: 900
      // Hz with a glide of 1.4 is at about 1065 Hz halfway and nears 1260 Hz at the end.
      const double frequency = note.frequency * std::pow(note.glide, (i - first) / length);
      // Phase is summed sample by sample because the frequency changes; computing it from the time
      // alone would bend the pitch wrongly. The partials multiply this phase, so they glide
      // together.
      phase += 2 * std::numbers::pi * frequency / rate_;
      double value = 0;
      for (const Partial& p : note.partials) value += p.amplitude * std::sin(phase * p.multiple);
      samples_[i] +=
          static_cast<float>(value * Envelope(t, note.attack, note.decay)) * note.amplitude;
    }
  }

  void Add(const Noise& noise) {
    // The seed must not be zero, since the shifts and xors below would then give zero for ever.
    // Starting from the same value makes each noise repeatable.
    std::uint32_t state = 0x9e3779b9u;
    // Band-passed: the difference of two one-pole low-passes.
    const auto pole = [this](float cut) {
      // The share of the gap to the input closed per sample: at 44100 Hz a cut of 5200 gives about
      // 0.52, and 1400 about 0.18.
      return static_cast<float>(1 - std::exp(-2 * std::numbers::pi * cut / rate_));
    };
    const float high = pole(noise.highCut), low = pole(noise.lowCut);
    float a = 0, b = 0;
    for (std::size_t i = Index(noise.start); i < samples_.size(); ++i) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      // Maps the 32-bit state onto the range -1 to 1.
      const float white = static_cast<float>(state) / 2147483648.0f - 1;
      a += high * (white - a);
      b += low * (white - b);
      const double t = static_cast<double>(i - Index(noise.start)) / rate_;
      samples_[i] +=
          (a - b) * noise.amplitude * static_cast<float>(Envelope(t, noise.attack, noise.decay));
    }
  }

  // With a 2 ms fade in and a 10 ms fade out, so the clip starts and stops at rest, then
  // scaled to the peak.
  engine::AudioClip Finish(std::string name, float peak) {
    const auto fade = [this](double seconds) {
      // At most half the clip, so the two fades cannot overlap in a very short one. At 44100 Hz
      // they are 88 and 441 samples.
      return std::min(samples_.size() / 2, static_cast<std::size_t>(seconds * rate_));
    };
    const std::size_t in = fade(0.002), out = fade(0.01);
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      const std::size_t fromEnd = samples_.size() - 1 - i;
      float edge = 1;
      if (i < in) edge = static_cast<float>(i) / static_cast<float>(in);
      if (fromEnd < out) {
        edge = std::min(edge, static_cast<float>(fromEnd) / static_cast<float>(out));
      }
      samples_[i] *= edge;
    }
    // Measured after the fades, so the peak is that of the finished samples; a silent clip gets a
    // gain of 0 instead of a division by zero.
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    const float gain = loudest > 0 ? peak / loudest : 0;
    for (float& s : samples_) s *= gain;
    return {std::move(name), rate_, 1,
            std::make_shared<const std::vector<float>>(std::move(samples_))};
  }

 private:
  static double Envelope(double t, double attack, double decay) {
    // Rises in a line to 1, then falls to about 0.37 after each further `decay` seconds. An attack
    // of zero skips the division.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
  }
  std::size_t Index(float seconds) const {
    return static_cast<std::size_t>(seconds * static_cast<float>(rate_));
  }

  int rate_;
  std::vector<float> samples_;
};

// Equal temperament from A4.
float Pitch(int semitonesFromA4) {
  // Twelve semitones double the frequency; -9 gives about 261.6 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12);
}

// The partial at 4.2 is not a whole multiple, which adds a slight metallic ring.
const std::vector<Partial> kBell{{1, 1}, {2, 0.35f}, {3, 0.12f}, {4.2f, 0.05f}};
const std::vector<Partial> kSoft{{1, 1}, {2, 0.15f}, {3, 0.05f}};

constexpr int kC4 = -9, kEb4 = -6, kG4 = -2, kC5 = 3, kE5 = 7, kG5 = 10, kA5 = 12, kC6 = 15;

}  // namespace

SoundClips SynthesizeSounds(int rate) {
  SoundClips clips;
  {
    Synth s(rate, 0.18f);
    s.Add(Noise{0, 1, 0.02f, 0.045f, 1400, 5200});
    s.Add(Note{0.005f, 900, 1.4f, 0.08f, 0.02f, 0.05f});
    clips.clipGetCardFromBoard = s.Finish("clipGetCardFromBoard", 0.45f);
  }
  {
    Synth s(rate, 0.14f);
    s.Add(Noise{0, 0.8f, 0.002f, 0.015f, 600, 3200});
    // A low thump sliding from 170 Hz towards 119 Hz under a very short burst of noise.
    s.Add(Note{0, 170, 0.7f, 0.7f, 0.003f, 0.035f});
    clips.clipPlayCard = s.Finish("clipPlayCard", 0.55f);
  }
  {
    Synth s(rate, 0.3f);
    s.Add(Note{0, Pitch(kE5), 1, 0.8f, 0.005f, 0.06f, kSoft});
    s.Add(Note{0.08f, Pitch(kA5), 1, 1, 0.005f, 0.08f, kSoft});
    clips.clipEatCards = s.Finish("clipEatCards", 0.45f);
  }
  {
    Synth s(rate, 0.5f);
    s.Add(Note{0, Pitch(kC5), 1, 0.8f, 0.004f, 0.15f, kBell});
    // Starts 60 ms apart overlap, because each note decays over 150 ms, so the run builds into a
    // chord.
    s.Add(Note{0.06f, Pitch(kE5), 1, 0.8f, 0.004f, 0.15f, kBell});
    s.Add(Note{0.12f, Pitch(kG5), 1, 0.9f, 0.004f, 0.16f, kBell});
    s.Add(Note{0, 140, 0.8f, 0.6f, 0.004f, 0.04f});
    clips.clipDownCards = s.Finish("clipDownCards", 0.5f);
  }
  {
    Synth s(rate, 1.15f);
    const int run[] = {kC5, kE5, kG5};
    for (int i = 0; i < 3; ++i) {
      s.Add(Note{0.11f * static_cast<float>(i), Pitch(run[i]), 1, 0.7f, 0.005f, 0.1f, kBell});
    }
    for (int pitch : {kC5, kE5, kG5, kC6}) {
      // Four notes sound at once here, so each is quieter than those of the run, and a longer
      // decay lets the chord ring.
      s.Add(Note{0.36f, Pitch(pitch), 1, 0.5f, 0.008f, 0.32f, kBell});
    }
    clips.clipWin = s.Finish("clipWin", 0.55f);
  }
  {
    Synth s(rate, 0.95f);
    s.Add(Note{0, Pitch(kG4), 1, 0.8f, 0.01f, 0.16f, kSoft});
    s.Add(Note{0.2f, Pitch(kEb4), 1, 0.8f, 0.01f, 0.18f, kSoft});
    // The last note sags by 3 percent, from about 262 Hz towards 254.
    s.Add(Note{0.4f, Pitch(kC4), 0.97f, 0.9f, 0.01f, 0.28f, kSoft});
    clips.clipLose = s.Finish("clipLose", 0.5f);
  }
  {
    Synth s(rate, 0.07f);
    s.Add(Note{0, 1400, 0.72f, 1, 0.002f, 0.015f});
    clips.clipButtonPress = s.Finish("clipButtonPress", 0.4f);
  }
  return clips;
}

}  // namespace phom::art
