/*
 * Paints the table's pictures and adds each to the image library under its sprite's name. The
 * camera gives one capped density, which turns each sprite's world size into pixels. PaintTableArt
 * covers the whole set and gets its faces from PaintCardFaces, while RepaintRecolouredFaces goes
 * through the same loop with a filter on the suit. The camera is read at each call, so a repaint
 * follows its current size.
 */
#include "art/table_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/badges.h"
#include "art/canvas.h"
#include "art/card_backs.h"
#include "art/card_faces.h"
#include "art/effects.h"

namespace phom::art {

FireworkLook DefaultFireworkLook() {
  FireworkLook look;
  for (int i = 0; i < 6; ++i) {
    look.sparks.push_back({"firework_spark_" + std::to_string(i), {0.34f, 0.34f}, {0.5f, 0.5f}});
  }
  return look;
}

float ArtPixelsPerUnit(const engine::Camera& camera) {
  return std::min(camera.pixelsPerUnit(), kMaxArtPixelsPerUnit);
}

// Rounds to the nearest pixel: 0.34 units at 216 pixels per unit is 73.44, so 73. The lower bound
// of 1 keeps a tiny or zero size from asking for an empty picture.
int PicturePixels(float worldSize, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(worldSize * pixelsPerUnit)));
}

namespace {

template <class Wanted>
void PaintFaces(const TableLook& look, const engine::Camera& camera, engine::TextRasterizer* text,
                DeckColours colours, engine::Images& images, Wanted wanted) {
  const float ppu = ArtPixelsPerUnit(camera);
  for (int k = 0; k < static_cast<int>(look.faces.size()); ++k) {
    // The position in look.faces encodes the card: four suits in enum order for each number. Index
    // 6 is suit 2 of number 2, and index 51 is suit 3 of number 13, so reordering the faces would
    // paint them under the wrong names.
    const auto suit = static_cast<Suit>(k % 4);
    if (!wanted(suit)) continue;
    const engine::Sprite& face = look.faces[static_cast<std::size_t>(k)];
    images.Add(face.name, PaintCardFace(k / 4 + 1, suit, PicturePixels(face.size.x, ppu),
                                        PicturePixels(face.size.y, ppu), text, colours));
  }
}

}  // namespace

void PaintCardFaces(const TableLook& look, const engine::Camera& camera,
                    engine::TextRasterizer* text, DeckColours colours, engine::Images& images) {
  PaintFaces(look, camera, text, colours, images, [](Suit) { return true; });
}

void RepaintRecolouredFaces(const TableLook& look, const engine::Camera& camera,
                            engine::TextRasterizer* text, DeckColours colours,
                            engine::Images& images) {
  PaintFaces(look, camera, text, colours, images, [](Suit suit) {
    // Comparing the inks themselves keeps this choice in step with SuitColor, with no second list
    // of suits to maintain.
    return SuitColor(suit, DeckColours::kTwo) != SuitColor(suit, DeckColours::kFour);
  });
}

void PaintTableArt(const TableLook& look, const FireworkLook& fireworks,
                   const engine::Camera& camera, engine::TextRasterizer* text,
                   engine::Images& images, DeckColours colours) {
  const float ppu = ArtPixelsPerUnit(camera);
  const auto width = [ppu](const engine::Sprite& s) { return PicturePixels(s.size.x, ppu); };
  const auto height = [ppu](const engine::Sprite& s) { return PicturePixels(s.size.y, ppu); };

  PaintCardFaces(look, camera, text, colours, images);
  for (int b = 0; b < static_cast<int>(look.backs.size()); ++b) {
    const engine::Sprite& back = look.backs[static_cast<std::size_t>(b)];
    images.Add(back.name, PaintCardBack(b, width(back), height(back)));
  }
  // This is 1 until the density cap applies. At 512 pixels per unit it is 256 / 512 = 0.5, so a
  // screen 6000 pixels wide gets a felt 3000 wide.
  const float feltScale = ppu / camera.pixelsPerUnit();
  images.Add(look.background.name,
             PaintFelt(PicturePixels(static_cast<float>(camera.screenWidth()), feltScale),
                       PicturePixels(static_cast<float>(camera.screenHeight()), feltScale)));
  images.Add(look.guideArrow.name,
             PaintGuideArrow(width(look.guideArrow), height(look.guideArrow)));
  images.Add(look.effectHaPhom.name,
             PaintLayDownEffect(width(look.effectHaPhom), height(look.effectHaPhom)));

  const auto badges = [&](const std::vector<engine::Sprite>& sprites,
                          const std::vector<BadgeStyle>& styles) {
    // Sprites and styles pair up by index and the shorter list ends the loop, so neither is read
    // past its end.
    for (std::size_t i = 0; i < sprites.size() && i < styles.size(); ++i) {
      images.Add(sprites[i].name,
                 PaintBadge(styles[i], width(sprites[i]), height(sprites[i]), text));
    }
  };
  badges(look.sprWinU, WinBadges());
  badges(look.sprRank, RankBadges());
  badges({look.sprMom}, {MomBadge()});
  badges({look.sprDenLang}, {DenLangBadge()});

  const Color sparkColours[] = {Rgb(0xffd54a), Rgb(0xff5a5a), Rgb(0x5ad1ff),
                                Rgb(0x7dff7a), Rgb(0xff7ae0), Rgb(0xffffff)};
  for (std::size_t i = 0; i < fireworks.sparks.size(); ++i) {
    const engine::Sprite& spark = fireworks.sparks[i];
    // The colours wrap around, so a seventh spark would take the first colour again. Only the
    // width is passed on.
    images.Add(spark.name, PaintSpark(width(spark), sparkColours[i % std::size(sparkColours)]));
  }
}

}  // namespace phom::art
