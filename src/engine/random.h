// The one random source of the game. Every draw of the game (shuffles, strategy picks, random
// discards, effects) comes from the Engine's instance, so a run is replayed from its seed.
//
// The generator (xoshiro256**, seeded through splitmix64) and the range mappings are written
// out here rather than taken from <random>, whose distributions differ between standard
// libraries: a seed gives the same deal on every build. Main thread only: a draw from a worker
// thread would make the sequence depend on thread timing.
#pragma once

#include <cstdint>

namespace phom::engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);

  std::uint64_t Next();

 private:
  std::uint64_t seed_ = 0;
  std::uint64_t state_[4] = {};
};

}  // namespace phom::engine
