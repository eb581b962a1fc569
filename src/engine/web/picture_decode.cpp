#include "engine/picture_decode.h"

namespace phom::engine {

// The browser decodes pictures only asynchronously (createImageBitmap) and the sysroot holds no
// image library, so a downloaded picture is not decoded here: its slot keeps the picture the
// scene gave it, as for any picture that does not decode.
std::optional<Image> DecodePicture(std::span<const std::uint8_t>) { return std::nullopt; }

}  // namespace phom::engine
