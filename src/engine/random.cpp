/*
 * Integer and float ranges both draw from Next, which advances the four words of state that Seed
 * fills from a single number.
 */
#include "engine/random.h"

namespace phom::engine {

namespace {
// k must stay within 1 to 63, because shifting 64 bits by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  for (std::uint64_t& word : state_) {
    x += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    word = z ^ (z >> 31);
  }
}

std::uint64_t Random::Next() {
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

int Random::Range(int min, int max) {
  // Returns before span can become 0, which would divide by zero below; no draw is used up.
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection of the top partial block keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  // For min 0 and max 10, UINT64_MAX ends in 5, so limit ends in 0 and the top six values are
  // drawn again.
  do {
    draw = Next();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
  // 24 random bits over 2^24 - 1 steps reach both ends exactly.
  const float unit = static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * unit;
}

}  // namespace phom::engine
