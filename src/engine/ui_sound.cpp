/*
 * Plays one-shot clips through an audio source that Awake adds to the player's own object; before
 * that, Play does nothing.
 */
#include "engine/ui_sound.h"

#include <algorithm>

#include "engine/game_object.h"

namespace phom::engine {

void UISoundPlayer::Awake() { source_ = &gameObject().AddComponent<AudioSource>(); }

void UISoundPlayer::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void UISoundPlayer::Play(const AudioClip& clip) {
  if (source_ != nullptr) source_->PlayOneShot(clip, masterVolume_);
}

}  // namespace phom::engine
