// Pictures from bytes (an icon downloaded from the network), decoded by the window backend's
// image library, so that code above the engine needs no backend of its own to read them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/image.h"

namespace phom::engine {

// PNG and JPEG, and whatever else the backend reads; nullopt for bytes it cannot decode.
std::optional<Image> DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace phom::engine
