// Pictures from bytes (an icon downloaded from the network), decoded by the window backend's
// image decoder, so that code above the engine needs no backend of its own to read them.
//
// The browser decodes only asynchronously (createImageBitmap), so the decode is started and its
// result handed to `done`, exactly once, on the main thread: at once on the desktop (SDL_image),
// after the browser's decoder has finished in the browser (between frames). Whoever started it
// may be gone by then, so `done` only hands the result to state it keeps alive itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/image.h"

namespace phom::engine {

// PNG and JPEG, and whatever else the backend reads; nullopt for bytes it cannot decode.
void StartPictureDecode(std::vector<std::uint8_t> bytes,
                        std::function<void(std::optional<Image>)> done);

}  // namespace phom::engine
