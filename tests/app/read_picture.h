// The picture a run of phom saved (--screenshot), decoded.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/image.h"
#include "engine/sdl/png.h"

namespace phom::testing {

// None when the file is missing or holds no picture.
inline std::optional<engine::Image> ReadPicture(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  return engine::sdl::DecodeImage(bytes);
}

}  // namespace phom::testing
