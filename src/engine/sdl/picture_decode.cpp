#include "engine/picture_decode.h"

#include "engine/sdl/png.h"

namespace phom::engine {

std::optional<Image> DecodePicture(std::span<const std::uint8_t> bytes) {
  return sdl::DecodeImage(bytes);
}

}  // namespace phom::engine
