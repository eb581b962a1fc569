// What a downloaded icon is, read from its first bytes before anything decodes it.
//
// Only PNG and JPEG are icons, told by their magic bytes (PNG's 8-byte signature, JPEG's
// FF D8 FF), whatever the server called them. The picture's size comes from the header (PNG's
// IHDR chunk, JPEG's first start-of-frame segment), so a small file that would decode to a huge
// picture is refused before any pixel is made. Bytes that end before the size, or a JPEG whose
// segments do not chain up to a frame header, are not icons.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace phom::more_apps {

enum class IconType { kPng, kJpeg };

struct IconHeader {
  IconType type;
  int width;
  int height;
};

std::optional<IconHeader> ReadIconHeader(std::span<const std::uint8_t> bytes);

}  // namespace phom::more_apps
