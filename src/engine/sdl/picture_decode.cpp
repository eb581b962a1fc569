/*
 * Decodes on the spot: `done` has already been called when StartPictureDecode returns.
 */
#include "engine/picture_decode.h"

#include "engine/sdl/png.h"

namespace phom::engine {

void StartPictureDecode(std::vector<std::uint8_t> bytes,
                        std::function<void(std::optional<Image>)> done) {
  done(sdl::DecodeImage(bytes));
}

}  // namespace phom::engine
