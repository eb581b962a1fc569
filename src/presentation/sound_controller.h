// SoundController: the game's sound effects, played over each other by one audio source.
//
// Conventions: each table holds its own sound controller. Callers name a clip by its handle; the
// clip itself is scene content and may be missing, which skips it silently. PlayClip posts, and the
// clip is looked up and played when the post runs, so a sound follows the view updates posted
// before it. The draw sound is skipped while another sound is still playing, so a run of draws does
// not pile up. Main thread only.
#pragma once

#include <array>
#include <optional>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "presentation/main_thread_post.h"

namespace phom {

class SoundController : public engine::Component {
 public:
  enum class Clip {
    kGetCardFromBoard,
    kPlayCard,
    kWin,
    kLose,
    kDownCards,
    kEatCards,
    kButtonPress,
  };

  std::optional<engine::AudioClip> clipGetCardFromBoard;
  std::optional<engine::AudioClip> clipPlayCard;
  std::optional<engine::AudioClip> clipWin;
  std::optional<engine::AudioClip> clipLose;
  std::optional<engine::AudioClip> clipDownCards;
  std::optional<engine::AudioClip> clipEatCards;
  std::optional<engine::AudioClip> clipButtonPress;

  void SetPostToMainThread(PostToMainThread post) { post_ = std::move(post); }
  // The audio source the clips play on, made when the controller is created.
  engine::AudioSource* source() const { return source_; }

  // The clip plays once when the post runs (through the post it was given).
  void PostPlay(Clip clip);
  // A timed routine of this component: waits `seconds` of game time, then plays the clip once.
  engine::Routine PlayClip(Clip clip, double seconds);

 protected:
  void Awake() override;

 private:
  const std::optional<engine::AudioClip>& ClipOf(Clip clip) const;
  void Play(Clip clip) const;

  PostToMainThread post_;
  engine::AudioSource* source_ = nullptr;
};

}  // namespace phom
