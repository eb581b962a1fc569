// PNG files and downloaded pictures, through SDL_image: the screenshot of a frame, and images
// decoded from bytes (icons fetched from the network). Neither needs a window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/image.h"

namespace phom::engine::sdl {

// Empty when the file was written, else a one-line reason.
std::string SavePng(const Image& image, const std::filesystem::path& path);
// PNG, JPEG and the other formats SDL_image reads; nullopt for bytes that are none of them.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes);

}  // namespace phom::engine::sdl
