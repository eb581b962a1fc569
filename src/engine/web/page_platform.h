// The platform effects of the browser backend: sounds through Web Audio, addresses in a new tab.
//
// Browsers start audio only after the player has touched the page, so the audio context is
// resumed by the first tap or key (page_input.h); a sound asked for before that is dropped, not
// kept to play late. Each clip's samples are handed to the page once and kept there.
#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace phom::engine::web {

class PagePlatform : public Platform {
 public:
  void PlaySound(const AudioClip& clip, float volume) override;
  void OpenUrl(std::string_view url) override;

  // Sounds handed to Web Audio since the page opened.
  int soundsPlayed() const { return soundsPlayed_; }

 private:
  // The page keeps each clip's buffer by the address of its samples, so they must stay put.
  std::set<std::shared_ptr<const std::vector<float>>> uploaded_;
  int soundsPlayed_ = 0;
};

}  // namespace phom::engine::web
