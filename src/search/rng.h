// The random source every search draws from: the caller seeds it and hands it in, so a decision
// replays exactly from its seed, and nothing in the search keeps randomness of its own.
//
// Conventions: xoshiro256** seeded through splitmix64, a plain value (copying it forks the
// stream), and a uniform random bit generator, so the standard algorithms take it too. Below()
// is the one way the search turns it into a choice, the same on every platform (a standard
// distribution is not: each library draws differently).
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace phom::search {

class Rng {
 public:
  using result_type = std::uint64_t;

  Rng() : Rng(0) {}
  explicit Rng(std::uint64_t seed) {
    for (std::uint64_t& word : state_) word = SplitMix(seed);
  }
  // A stream of its own for each (seed, key): the tournament's deals and seats, a search's
  // branches. Mixing the key through splitmix keeps neighbouring keys far apart.
  static Rng Derived(std::uint64_t seed, std::uint64_t key) {
    std::uint64_t mixed = seed ^ (key * 0x9E3779B97F4A7C15u + 0x632BE59BD9B4E019u);
    return Rng(SplitMix(mixed));
  }

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

  result_type operator()() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
  }

  // A number 0..n-1 (0 < n < 2^31), by scaling the high 32 bits: no division, and a bias far
  // below anything a search of a few thousand samples could see.
  int Below(int n) {
    return static_cast<int>((((*this)() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
  }
  // A number in [0, 1).
  double Unit() { return static_cast<double>((*this)() >> 11) * 0x1.0p-53; }

  bool operator==(const Rng&) const = default;

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  std::array<std::uint64_t, 4> state_{};
};

}  // namespace phom::search
