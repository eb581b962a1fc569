#include "engine/sdl/ttf_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/sdl/surface_image.h"

namespace phom::engine::sdl {

namespace {
// Past this an em size is a mistake (a huge scale), not a request for a poster.
constexpr int kMaxEmPixels = 1024;
}  // namespace

std::unique_ptr<TtfText> TtfText::Open(const FontFiles& files, std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<TtfText> text(new TtfText(files));
  for (bool bold : {false, true}) {
    if (text->Font(16, bold) == nullptr) {
      error = "cannot read the font " + (bold ? files.bold : files.regular).string() + ": " +
              TTF_GetError() + " (install fonts-dejavu-core)";
      return nullptr;
    }
  }
  return text;
}

TtfText::~TtfText() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TtfText::Font(int emPixels, bool bold) {
  auto it = fonts_.find({emPixels, bold});
  if (it != fonts_.end()) return it->second;
  // SDL_ttf sizes are points at 72 dpi, which makes one point one pixel of em.
  TTF_Font* font = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), emPixels);
  if (font == nullptr) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[{emPixels, bold}] = font;
  return font;
}

Image TtfText::Render(std::string_view utf8, int emPixels, bool bold) {
  if (utf8.empty() || emPixels <= 0) return {};
  TTF_Font* font = Font(std::min(emPixels, kMaxEmPixels), bold);
  if (font == nullptr) return {};
  const std::string text(utf8);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return {};
  Image image = ImageFromSurface(rendered);
  SDL_FreeSurface(rendered);
  return image;
}

}  // namespace phom::engine::sdl
