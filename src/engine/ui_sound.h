// The UI's own sound player: the sounds of the widget layer itself (a panel opening), played
// through an audio source of its own at a master volume that the game's sound setting sets.
// At most one per scene; the game finds it by type. Main thread only.
#pragma once

#include "engine/audio.h"
#include "engine/component.h"

namespace phom::engine {

class UISoundPlayer : public Component {
 public:
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  // Plays the clip once, over whatever plays, at the master volume.
  void Play(const AudioClip& clip);

 protected:
  void Awake() override;

 private:
  AudioSource* source_ = nullptr;
  float masterVolume_ = 1;
};

}  // namespace phom::engine
