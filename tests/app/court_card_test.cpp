// The court cards' figures, the corner indices and the four-colour deck, judged on the painted
// pictures with real glyphs. With PHOM_TEST_FRAMES set, contact sheets of every face are kept
// there (faces_two_colours.png, faces_four_colours.png, courts_large.png) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/card_faces.h"
#include "art/suits.h"
#include "art_fixture.h"
#include "engine/sdl/png.h"
#include "engine/sdl/ttf_text.h"

namespace phom::art::testing {
namespace {

constexpr Suit kSuits[] = {Suit::BICH, Suit::CHUON, Suit::RO, Suit::CO};

int Channel(const engine::Rgba& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; }

bool Differ(engine::Rgba a, engine::Rgba b, int by) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(Channel(a, i) - Channel(b, i)) > by) return true;
  }
  return std::abs(a.a - b.a) > by;
}

// Pixels of the box (all of the pictures by default) that differ by more than `by` in a channel.
int Differences(const engine::Image& a, const engine::Image& b, int by, Box box = {}) {
  if (box.right <= box.left)
    box = {0, 0, static_cast<float>(a.width), static_cast<float>(a.height)};
  int count = 0;
  for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom); ++y) {
    for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right); ++x) {
      count += Differ(a.At(x, y), b.At(x, y), by) ? 1 : 0;
    }
  }
  return count;
}

// The same, leaving out both corner indices: what differs in the picture itself.
int PictureDifferences(const engine::Image& a, const engine::Image& b, int by) {
  const Box index = CornerIndexBox(a.width).Grown(2);
  const auto w = static_cast<float>(a.width), h = static_cast<float>(a.height);
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
      const bool inIndex = (fx < index.right && fy < index.bottom) ||
                           (w - 1 - fx < index.right && h - 1 - fy < index.bottom);
      if (!inIndex) count += Differ(a.At(x, y), b.At(x, y), by) ? 1 : 0;
    }
  }
  return count;
}

engine::Image HalfTurned(const engine::Image& image) {
  engine::Image out(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      out.Set(image.width - 1 - x, image.height - 1 - y, image.At(x, y));
    }
  }
  return out;
}

// The pictures side by side on the felt's green, `columns` to a row, to be looked at.
void KeepSheet(const std::vector<engine::Image>& pictures, int columns, const std::string& name) {
  const char* folder = std::getenv("PHOM_TEST_FRAMES");
  if (folder == nullptr || pictures.empty()) return;
  const int gap = 8, w = pictures[0].width, h = pictures[0].height;
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  engine::Image sheet(gap + columns * (w + gap), gap + rows * (h + gap));
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) sheet.Set(x, y, {24, 110, 62, 255});
  }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int left = gap + static_cast<int>(i) % columns * (w + gap);
    const int top = gap + static_cast<int>(i) / columns * (h + gap);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const engine::Rgba p = pictures[i].At(x, y), felt = sheet.At(left + x, top + y);
        const auto over = [&](int c, int f) { return (c * p.a + f * (255 - p.a)) / 255; };
        sheet.Set(left + x, top + y,
                  {static_cast<std::uint8_t>(over(p.r, felt.r)),
                   static_cast<std::uint8_t>(over(p.g, felt.g)),
                   static_cast<std::uint8_t>(over(p.b, felt.b)), 255});
      }
    }
  }
  engine::sdl::SavePng(sheet, std::filesystem::path(folder) / (name + ".png"));
}

class CourtCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    text = engine::sdl::TtfText::Open({}, error);
    ASSERT_NE(text, nullptr) << error;
  }
  engine::Image Face(int number, Suit suit, int width = 75, int height = 105,
                     DeckColours colours = DeckColours::kTwo) {
    return PaintCardFace(number, suit, width, height, text.get(), colours);
  }

  std::unique_ptr<engine::sdl::TtfText> text;
};

TEST_F(CourtCardTest, EachCourtCardHasAFigureOfItsOwnPerRankAndPerSuit) {
  std::map<std::pair<int, int>, engine::Image> courts;
  for (int number = 11; number <= 13; ++number) {
    for (int s = 0; s < 4; ++s) courts[{number, s}] = Face(number, kSuits[s], 150, 210);
  }
  const int area = 150 * 210;
  for (const auto& [a, first] : courts) {
    for (const auto& [b, second] : courts) {
      if (!(a < b)) continue;
      const int differ = PictureDifferences(first, second, 60);
      SCOPED_TRACE(RankText(a.first) + std::to_string(a.second) + " and " + RankText(b.first) +
                   std::to_string(b.second));
      // Another rank is another figure: crown, hair, beard, veil and flower move. Another suit
      // of the same rank: another symbol beside the head and on the robe, other hair, and for
      // the other colour the robe itself.
      EXPECT_GT(differ, area * (a.first != b.first ? 8 : 1) / 100);
    }
  }
  // A figure, not a letter in a box: skin and gold in the upper half, where a number card has
  // only its index and white card.
  const auto skin = [](engine::Rgba c) { return c.r > 235 && c.g > 195 && c.g < 225 && c.b < 195; };
  const auto gold = [](engine::Rgba c) { return c.r > 220 && c.g > 170 && c.b < 90; };
  for (const auto& [key, face] : courts) {
    SCOPED_TRACE(RankText(key.first) + std::to_string(key.second));
    EXPECT_GT(CountPixels(face, skin, 0, 0, 150, 105), 250);
    EXPECT_GT(CountPixels(face, gold, 0, 0, 150, 105), 150);
  }
  std::vector<engine::Image> sheet;
  for (const auto& [key, face] : courts) sheet.push_back(face);
  KeepSheet(sheet, 4, "courts_large");
}

TEST_F(CourtCardTest, ACourtCardIsTheSameTurnedHalfATurn) {
  struct Size {
    int width, height;
  };
  // The table's card at 1280 x 720, a small window's, and a 4K screen's.
  for (const Size size : {Size{75, 105}, Size{51, 71}, Size{324, 454}}) {
    for (int number = 11; number <= 13; ++number) {
      for (Suit suit : kSuits) {
        const engine::Image face = Face(number, suit, size.width, size.height);
        SCOPED_TRACE(RankText(number) + std::to_string(static_cast<int>(suit)) + " at " +
                     std::to_string(size.width));
        // The card's faint warm gradient is the only difference the eye would not see.
        EXPECT_LT(Differences(face, HalfTurned(face), 40), size.width * size.height / 200);
        // The figure itself is not symmetric about the middle line: it is turned, not mirrored.
        engine::Image flipped(face.width, face.height);
        for (int y = 0; y < face.height; ++y) {
          for (int x = 0; x < face.width; ++x) flipped.Set(x, face.height - 1 - y, face.At(x, y));
        }
        EXPECT_GT(Differences(face, flipped, 60), size.width * size.height / 20);
      }
    }
  }
}

TEST_F(CourtCardTest, TheIndexIsLargeAndShowsInTheStripACoveringCardLeaves) {
  for (const int width : {75, 51, 120}) {
    const int height = width * 7 / 5;
    const Box box = CornerIndexBox(width);
    // A covered card shows its left half at least (discard and meld rows; a hand shows 0.6).
    EXPECT_LT(box.right, 0.4f * static_cast<float>(width));
    for (int k = 0; k < 52; ++k) {
      const int number = k / 4 + 1;
      const Suit suit = kSuits[k % 4];
      SCOPED_TRACE(RankText(number) + std::to_string(k % 4) + " at " + std::to_string(width));
      const engine::Image face = Face(number, suit, width, height);
      const engine::Image bare = PaintCardFace(number, suit, width, height, nullptr);
      // The rank's glyphs: where the face with text differs from the one without.
      Box rank{1e9f, 1e9f, -1, -1};
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          if (!Differ(face.At(x, y), bare.At(x, y), 60)) continue;
          const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
          rank = {std::min(rank.left, fx), std::min(rank.top, fy), std::max(rank.right, fx + 1),
                  std::max(rank.bottom, fy + 1)};
        }
      }
      // Both corners' glyphs, the top-left ones inside the index box and a quarter card tall.
      const float half = static_cast<float>(height) / 2;
      EXPECT_GE(rank.left, box.left - 1);
      EXPECT_LE(rank.left, box.right);
      EXPECT_GT(rank.bottom, half) << "the bottom-right index has its rank too";
      Box top{1e9f, 1e9f, -1, -1};
      for (int y = 0; y < static_cast<int>(half); ++y) {
        for (int x = 0; x < width; ++x) {
          if (!Differ(face.At(x, y), bare.At(x, y), 60)) continue;
          const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
          top = {std::min(top.left, fx), std::min(top.top, fy), std::max(top.right, fx + 1),
                 std::max(top.bottom, fy + 1)};
        }
      }
      EXPECT_LE(top.right, box.right + 1);
      EXPECT_GE(top.bottom - top.top, 0.22f * static_cast<float>(width));
      // The index is drawn in its suit's ink on plain card: dark or red pixels fill a good part
      // of its box, and nothing else comes into it. A jack's frame keeps clear of the box by
      // design, so the box of any card without its rank looks like the jack's.
      bool (*ink)(engine::Rgba) = IsRed(suit) ? IsRedInk : IsBlackInk;
      const int inked =
          CountPixels(face, ink, static_cast<int>(box.left), static_cast<int>(box.top),
                      static_cast<int>(box.right), static_cast<int>(box.bottom));
      EXPECT_GT(inked, static_cast<int>((box.right - box.left) * (box.bottom - box.top) / 8));
      const engine::Image jack = PaintCardFace(11, suit, width, height, nullptr);
      EXPECT_EQ(Differences(bare, jack, 24, box.Grown(1)), 0);
    }
  }
}

TEST_F(CourtCardTest, AFourColourDeckGivesEachSuitAnInkOfItsOwn) {
  // The ink of a suit: the colour of the index's suit symbol's middle.
  const auto inkOf = [&](Suit suit, DeckColours colours) {
    const engine::Image face = PaintCardFace(5, suit, 150, 210, nullptr, colours);
    const Box box = CornerIndexBox(150);
    return face.At(static_cast<int>((box.left + box.right) / 2),
                   static_cast<int>(box.bottom - (box.right - box.left) * 0.3f));
  };
  std::vector<engine::Rgba> four, two;
  for (Suit suit : kSuits) {
    four.push_back(inkOf(suit, DeckColours::kFour));
    two.push_back(inkOf(suit, DeckColours::kTwo));
  }
  for (std::size_t a = 0; a < 4; ++a) {
    for (std::size_t b = a + 1; b < 4; ++b) {
      EXPECT_TRUE(Differ(four[a], four[b], 80)) << a << " and " << b;
      // Two colours: spades with clubs, diamonds with hearts.
      EXPECT_EQ(Differ(two[a], two[b], 80), a / 2 != b / 2) << a << " and " << b;
    }
  }
  // Spades stay black and hearts red; diamonds turn blue and clubs green.
  EXPECT_TRUE(IsBlackInk(four[0]));
  EXPECT_GT(four[1].g, four[1].r + 60);
  EXPECT_GT(four[1].g, four[1].b + 60);
  EXPECT_GT(four[2].b, four[2].r + 100);
  EXPECT_TRUE(IsRedInk(four[3]));
  // The court figure wears the new ink too, and the index says it.
  const engine::Image jack = Face(11, Suit::RO, 75, 105, DeckColours::kFour);
  const auto blue = [](engine::Rgba c) { return c.b > 150 && c.r < 80 && c.g < 130; };
  EXPECT_GT(CountPixels(jack, blue, 0, 0, 75, 52), 300);
  EXPECT_EQ(CountPixels(jack, IsRedInk), 0);

  for (const DeckColours colours : {DeckColours::kTwo, DeckColours::kFour}) {
    std::vector<engine::Image> faces;
    for (Suit suit : kSuits) {
      for (int number = 1; number <= 13; ++number) {
        faces.push_back(Face(number, suit, 75, 105, colours));
      }
    }
    KeepSheet(faces, 13, colours == DeckColours::kTwo ? "faces_two_colours" : "faces_four_colours");
  }
}

}  // namespace
}  // namespace phom::art::testing
