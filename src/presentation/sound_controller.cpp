/*
 * Resolves a clip handle to its optional clip and plays it on the source that Awake adds. PostPlay
 * and PlayClip both end in Play, so the checks for a missing clip or source and for a draw sound
 * during playback happen when the sound is due, not when it is requested.
 */
#include "presentation/sound_controller.h"

#include "engine/game_object.h"

namespace phom {

void SoundController::Awake() { source_ = &gameObject().AddComponent<engine::AudioSource>(); }

const std::optional<engine::AudioClip>& SoundController::ClipOf(Clip clip) const {
  switch (clip) {
    case Clip::kGetCardFromBoard:
      return clipGetCardFromBoard;
    case Clip::kPlayCard:
      return clipPlayCard;
    case Clip::kWin:
      return clipWin;
    case Clip::kLose:
      return clipLose;
    case Clip::kDownCards:
      return clipDownCards;
    case Clip::kEatCards:
      return clipEatCards;
    case Clip::kButtonPress:
      return clipButtonPress;
  }
  return clipButtonPress;
}

void SoundController::Play(Clip clip) const {
  const std::optional<engine::AudioClip>& found = ClipOf(clip);
  if (!found || source_ == nullptr) return;
  if (clip == Clip::kGetCardFromBoard && source_->isPlaying()) return;
  source_->PlayOneShot(*found);
}

// Without a post function the request is dropped.
void SoundController::PostPlay(Clip clip) {
  // The post is bound to the table's deal and lifetime, which this controller shares.
  if (post_) post_([this, clip] { Play(clip); });
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait.
engine::Routine SoundController::PlayClip(Clip clip, double seconds) {
  co_await engine::WaitSeconds{seconds};
  Play(clip);
}

}  // namespace phom
