// The headless backend: plays nothing and opens nothing, and keeps a record of both so tests
// and the simulator can check what the game asked for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace phom::engine {

struct PlayedSound {
  std::string clip;
  float volume;

  friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
};

class HeadlessPlatform : public Platform {
 public:
  void PlaySound(const AudioClip& clip, float volume) override;
  void OpenUrl(std::string_view url) override { urls_.emplace_back(url); }

  const std::vector<PlayedSound>& sounds() const { return sounds_; }
  const std::vector<std::string>& urls() const { return urls_; }

 private:
  std::vector<PlayedSound> sounds_;
  std::vector<std::string> urls_;
};

}  // namespace phom::engine
