#include "services/more_apps/icon_header.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace phom::more_apps {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t Big32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

int Big16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

// Signature, then the first chunk, which must be IHDR: length (4), type (4), width, height.
std::optional<IconHeader> Png(std::span<const std::uint8_t> b) {
  if (b.size() < 24) return std::nullopt;
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
  const std::uint32_t width = Big32(b, 16);
  const std::uint32_t height = Big32(b, 20);
  constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
  if (width == 0 || height == 0 || width > kMax || height > kMax) return std::nullopt;
  return IconHeader{IconType::kPng, static_cast<int>(width), static_cast<int>(height)};
}

// Start-of-frame markers: C0 to CF except C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning).
bool StartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments after SOI: FF, marker, then a big-endian length that counts itself.
// A frame header holds precision (1), height (2), width (2). The scan (DA) or the end (D9)
// before any frame header means the file has no size to trust.
std::optional<IconHeader> Jpeg(std::span<const std::uint8_t> b) {
  std::size_t at = 2;
  while (at + 2 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
    if (at + 2 > b.size()) return std::nullopt;
    const int length = Big16(b, at);
    if (length < 2) return std::nullopt;
    if (StartOfFrame(marker)) {
      if (length < 7 || at + 7 > b.size()) return std::nullopt;
      const int height = Big16(b, at + 3);
      const int width = Big16(b, at + 5);
      if (width == 0 || height == 0) return std::nullopt;
      return IconHeader{IconType::kJpeg, width, height};
    }
    at += static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

}  // namespace

std::optional<IconHeader> ReadIconHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= sizeof kPngSignature &&
      std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
    return Png(bytes);
  }
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return Jpeg(bytes);
  }
  return std::nullopt;
}

}  // namespace phom::more_apps
