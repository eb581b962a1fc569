// Sound clips and the audio source that plays them.
//
// A clip is a buffer of float samples in [-1, 1], interleaved by channel; copies share the
// buffer. An AudioSource plays one-shots over each other through the platform, at the source's
// volume times the shot's own scale, and is playing while any of its shots still sounds. Sound
// runs on real time: pausing the game (time scale 0) does not cut a shot short.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace phom::engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::shared_ptr<const std::vector<float>> samples;

  double duration() const;
};

class AudioSource : public Component {
 public:
  float volume() const { return volume_; }
  void SetVolume(float volume);
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
  bool isPlaying() const;

 private:
  float volume_ = 1;
  double soundingUntil_ = 0;  // real time
};

}  // namespace phom::engine
