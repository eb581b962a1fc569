// The procedural art as plain images: faces, suits, backs, badges, the pictures of a whole
// look at a screen's density (at most the art's own), and the sounds and fireworks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "art/badges.h"
#include "art/card_backs.h"
#include "art/card_faces.h"
#include "art/fireworks.h"
#include "art/sounds.h"
#include "art/suits.h"
#include "art/table_art.h"
#include "art_fixture.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "engine/sdl/ttf_text.h"
#include "presentation/table_look.h"

namespace phom::art::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr int kW = 75, kH = 105;  // a card at 50 pixels a unit

// A picture's pixels as a string of bytes, for counting distinct pictures in a set. (A set of the
// byte vectors themselves trips a false -Wstringop-overread in GCC 12's vector ordering at -O3.)
std::string Bytes(const engine::Image& image) { return {image.pixels.begin(), image.pixels.end()}; }

TEST(CardFaceTest, RankAndSuitInBothCornersAndTheSymbolInTheMiddle) {
  for (int k = 0; k < 52; ++k) {
    const int number = k / 4 + 1;
    const auto suit = static_cast<Suit>(k % 4);
    RecordingText text;
    const engine::Image face = PaintCardFace(number, suit, kW, kH, &text);
    const std::string card = RankText(number) + " of suit " + std::to_string(k % 4);
    ASSERT_EQ(face.width, kW);
    ASSERT_EQ(face.height, kH);
    bool (*ink)(engine::Rgba) = IsRed(suit) ? IsRedInk : IsBlackInk;
    bool (*otherInk)(engine::Rgba) = IsRed(suit) ? IsBlackInk : IsRedInk;
    // A court figure is drawn with dark lines whatever its suit; the index never mixes inks.
    const bool court = number >= 11;
    EXPECT_EQ(CountPixels(face, otherInk, 0, 0, court ? kW / 3 : kW, court ? kH / 3 : kH), 0)
        << card;
    // The corner column holds the rank (a block from the recording rasteriser) and the suit.
    EXPECT_GT(CountPixels(face, ink, 0, 0, kW / 3, kH / 3), 250) << card;
    std::string asked;
    for (const RecordingText::Request& request : text.requests) {
      asked += request.text;
      EXPECT_TRUE(request.bold);
    }
    EXPECT_EQ(asked, RankText(number)) << card;
    // The middle: the large symbol, or on a court card the line between its two halves.
    EXPECT_TRUE(ink(face.At(kW / 2, kH / 2))) << card;
    // The bottom-right index is the top-left one turned half a turn.
    const Box index = CornerIndexBox(kW);
    int mismatches = 0;
    for (int y = 0; y < static_cast<int>(index.bottom); ++y) {
      for (int x = 0; x < static_cast<int>(index.right); ++x) {
        mismatches += ink(face.At(x, y)) == ink(face.At(kW - 1 - x, kH - 1 - y)) ? 0 : 1;
      }
    }
    EXPECT_LT(mismatches, 12) << card;
    // Rounded corners: clear at the very corner, solid card just inside the edge.
    EXPECT_EQ(face.At(0, 0).a, 0) << card;
    EXPECT_EQ(face.At(kW - 1, kH - 1).a, 0) << card;
    EXPECT_EQ(face.At(kW / 2, 2).a, 255) << card;
  }
}

TEST(CardFaceTest, RanksReadAsOnTheCards) {
  std::vector<std::string> ranks;
  for (int n = 1; n <= 13; ++n) ranks.push_back(RankText(n));
  EXPECT_THAT(ranks, ElementsAre("A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"));
}

// A suit symbol alone, as a coverage mask of 64 x 64.
engine::Image SuitMask(Suit suit) {
  Canvas canvas(64, 64);
  canvas.Fill(SuitShape(suit, {32, 32, 30}), Rgb(0x000000));
  return canvas.ToImage();
}

TEST(SuitTest, FourDistinctSymbolsEachMirrorSymmetric) {
  std::vector<engine::Image> masks;
  for (Suit suit : {Suit::BICH, Suit::CHUON, Suit::RO, Suit::CO}) {
    const engine::Image mask = SuitMask(suit);
    int covered = 0, asymmetric = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        covered += mask.At(x, y).a > 127 ? 1 : 0;
        asymmetric += std::abs(mask.At(x, y).a - mask.At(63 - x, y).a) > 40 ? 1 : 0;
      }
    }
    EXPECT_GT(covered, 64 * 64 * 25 / 100) << static_cast<int>(suit);
    EXPECT_LT(covered, 64 * 64 * 75 / 100) << static_cast<int>(suit);
    EXPECT_LT(asymmetric, 8) << static_cast<int>(suit);
    // Anti-aliased: the edge has partial coverage, not a hard step.
    int partial = 0;
    for (std::size_t i = 3; i < mask.pixels.size(); i += 4) {
      partial += mask.pixels[i] > 20 && mask.pixels[i] < 235 ? 1 : 0;
    }
    EXPECT_GT(partial, 40) << static_cast<int>(suit);
    masks.push_back(mask);
  }
  for (std::size_t a = 0; a < masks.size(); ++a) {
    for (std::size_t b = a + 1; b < masks.size(); ++b) {
      int differ = 0;
      for (std::size_t i = 3; i < masks[a].pixels.size(); i += 4) {
        differ += std::abs(masks[a].pixels[i] - masks[b].pixels[i]) > 127 ? 1 : 0;
      }
      EXPECT_GT(differ, 64 * 64 * 8 / 100) << a << " and " << b;
    }
  }
}

TEST(TableArtTest, EveryPictureOfTheLookAtTheScreensDensity) {
  const TableLook look = PlaceholderLook();
  const FireworkLook fireworks = DefaultFireworkLook();
  engine::Camera camera;
  camera.SetScreenSize(1280, 720);
  camera.SetOrthographicSize(7.2f);  // 50 pixels a unit
  std::string error;
  auto text = engine::sdl::TtfText::Open({}, error);
  ASSERT_NE(text, nullptr) << error;
  engine::Images images;
  PaintTableArt(look, fireworks, camera, text.get(), images);

  std::set<std::string> faces;
  for (const engine::Sprite& face : look.faces) {
    const auto image = images.Find(face.name);
    ASSERT_NE(image, nullptr) << face.name;
    EXPECT_EQ(image->width, 75);
    EXPECT_EQ(image->height, 105);
    faces.insert(Bytes(*image));
  }
  EXPECT_EQ(faces.size(), 52u);
  std::set<std::string> backs;
  for (const engine::Sprite& back : look.backs) {
    const auto image = images.Find(back.name);
    ASSERT_NE(image, nullptr) << back.name;
    EXPECT_EQ(image->width, 75);
    backs.insert(Bytes(*image));
  }
  EXPECT_GE(backs.size(), 3u);
  const auto felt = images.Find(look.background.name);
  ASSERT_NE(felt, nullptr);
  EXPECT_EQ(felt->width, 1280);
  EXPECT_EQ(felt->height, 720);
  EXPECT_TRUE(felt->Opaque());
  for (const engine::Sprite& s : {look.guideArrow, look.effectHaPhom, look.sprMom, look.sprDenLang,
                                  look.sprWinU[2], look.sprRank[3], fireworks.sparks[5]}) {
    const auto image = images.Find(s.name);
    ASSERT_NE(image, nullptr) << s.name;
    EXPECT_EQ(image->width, PicturePixels(s.size.x, 50)) << s.name;
    EXPECT_EQ(image->height, PicturePixels(s.size.y, 50)) << s.name;
    EXPECT_FALSE(image->Opaque()) << s.name << " has a shape, not a box";
  }
}

TEST(TableArtTest, AScreenDenserThanTheArtGetsItsPicturesDrawnScaledUp) {
  struct Row {
    int width, height;
    float orthographicSize;
    float density;
  };
  const Row rows[] = {
      {1280, 720, 5, 72},    // the default window: the camera's own density
      {3840, 2160, 5, 216},  // a 4K screen: still its own
      {7680, 4320, 5, 256},  // an 8K screen
      {8192, 8192, 8, 256},  // the largest window
      {320, 8192, 8, 256},   // a tall strip
      {8192, 320, 5, 32},    // a wide strip is sparse
  };
  for (const Row& row : rows) {
    engine::Camera camera;
    camera.SetScreenSize(row.width, row.height);
    camera.SetOrthographicSize(row.orthographicSize);
    EXPECT_FLOAT_EQ(ArtPixelsPerUnit(camera), row.density) << row.width << "x" << row.height;
  }

  const TableLook look = PlaceholderLook();
  engine::Camera camera;
  camera.SetScreenSize(8192, 8192);
  camera.SetOrthographicSize(8);  // 512 pixels a unit
  std::string error;
  auto text = engine::sdl::TtfText::Open({}, error);
  ASSERT_NE(text, nullptr) << error;
  engine::Images images;
  PaintTableArt(look, DefaultFireworkLook(), camera, text.get(), images);
  const auto felt = images.Find(look.background.name);
  ASSERT_NE(felt, nullptr);
  EXPECT_EQ(felt->width, 4096);
  EXPECT_EQ(felt->height, 4096);
  for (const engine::Sprite& s : {look.faces[0], look.backs[0], look.sprWinU[0]}) {
    const auto image = images.Find(s.name);
    ASSERT_NE(image, nullptr) << s.name;
    EXPECT_EQ(image->width, PicturePixels(s.size.x, kMaxArtPixelsPerUnit)) << s.name;
    EXPECT_EQ(image->height, PicturePixels(s.size.y, kMaxArtPixelsPerUnit)) << s.name;
  }
}

TEST(BadgeTest, TheResultBadgesCarryTheirVietnameseLabels) {
  RecordingText text;
  std::vector<BadgeStyle> styles = WinBadges();
  for (const BadgeStyle& s : RankBadges()) styles.push_back(s);
  styles.push_back(MomBadge());
  styles.push_back(DenLangBadge());
  std::set<std::string> pictures;
  for (const BadgeStyle& style : styles) {
    const engine::Image withText = PaintBadge(style, 150, 75, &text);
    const engine::Image bare = PaintBadge(style, 150, 75, nullptr);
    const auto white = [](engine::Rgba c) {
      return c.a == 255 && c.r > 245 && c.g > 245 && c.b > 245;
    };
    EXPECT_GT(CountPixels(withText, white, 40, 20, 110, 50),
              CountPixels(bare, white, 40, 20, 110, 50) + 200)
        << style.label;
    pictures.insert(Bytes(withText));
  }
  EXPECT_EQ(pictures.size(), styles.size());
  // Each label once at its first size, long ones again when narrowed to fit.
  const std::vector<std::string> requested = text.texts();
  const std::set<std::string> asked(requested.begin(), requested.end());
  EXPECT_THAT(asked, ::testing::UnorderedElementsAre("Ù tròn", "Ù thường", "Ù khan", "Nhất", "Nhì",
                                                     "Ba", "Bét", "Móm", "Đền làng"));
}

TEST(TtfArtTest, RealGlyphsStayInsideTheirPlaces) {
  std::string error;
  auto text = engine::sdl::TtfText::Open({}, error);
  ASSERT_NE(text, nullptr) << error;
  // "10" is the widest rank: it must stay in its corner column, clear of the middle symbol.
  const engine::Image ten = PaintCardFace(10, Suit::CO, kW, kH, text.get());
  const int column = static_cast<int>(CornerIndexBox(kW).right);
  EXPECT_GT(CountPixels(ten, IsRedInk, 0, 0, column, kH / 5), 100);
  EXPECT_EQ(CountPixels(ten, IsRedInk, column + 1, 0, kW / 2, kH / 5), 0);
  // The longest badge label is fitted between the ribbon's round ends.
  const engine::Image badge = PaintBadge(DenLangBadge(), 150, 75, text.get());
  const auto white = [](engine::Rgba c) {
    return c.a == 255 && c.r > 245 && c.g > 245 && c.b > 245;
  };
  EXPECT_GT(CountPixels(badge, white, 30, 15, 120, 60), 150);
  // Inside the ribbon's white border, a strip on each side stays clear of the label.
  EXPECT_EQ(CountPixels(badge, white, 8, 20, 13, 50), 0);
  EXPECT_EQ(CountPixels(badge, white, 137, 20, 142, 50), 0);
}

TEST(SoundTest, SevenShortCleanDistinctClips) {
  const SoundClips clips = SynthesizeSounds(44100);
  const engine::AudioClip* all[] = {
      &clips.clipGetCardFromBoard, &clips.clipPlayCard, &clips.clipWin,        &clips.clipLose,
      &clips.clipDownCards,        &clips.clipEatCards, &clips.clipButtonPress};
  std::vector<std::string> names;
  std::set<std::vector<float>> distinct;
  for (const engine::AudioClip* clip : all) {
    names.push_back(clip->name);
    ASSERT_NE(clip->samples, nullptr);
    const std::vector<float>& s = *clip->samples;
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GE(clip->duration(), 0.05) << clip->name;
    EXPECT_LE(clip->duration(), 1.2) << clip->name;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GE(peak, 0.3f) << clip->name;
    EXPECT_LE(peak, 0.6f) << clip->name << ": leaves room to mix";
    // Starts and stops at rest, and rises over milliseconds, not in one step.
    EXPECT_LT(std::abs(s.front()), 1e-3f) << clip->name;
    EXPECT_LT(std::abs(s.back()), 1e-3f) << clip->name;
    float opening = 0;
    for (std::size_t i = 0; i < 44; ++i) opening = std::max(opening, std::abs(s[i]));
    EXPECT_LT(opening, 0.5f * peak) << clip->name;
    distinct.insert(s);
  }
  EXPECT_THAT(names, ElementsAre("clipGetCardFromBoard", "clipPlayCard", "clipWin", "clipLose",
                                 "clipDownCards", "clipEatCards", "clipButtonPress"));
  EXPECT_EQ(distinct.size(), 7u);
  EXPECT_EQ(*SynthesizeSounds(44100).clipWin.samples, *clips.clipWin.samples);
}

class FireworkTest : public ::testing::Test {
 protected:
  std::vector<engine::GameObject*> Sparks() {
    std::vector<engine::GameObject*> sparks;
    for (engine::GameObject* o : engine.scene().Objects()) {
      if (o->name() == "Spark") sparks.push_back(o);
    }
    return sparks;
  }
  void Run(double seconds) { engine::RunFor(engine, seconds, {.step = 1.0 / 60}); }

  engine::HeadlessPlatform platform;
  engine::Engine engine{platform, 7};
};

TEST_F(FireworkTest, SparksFlyOutFallFadeAndTheBurstRemovesItself) {
  const int before = engine.scene().objectCount();
  engine.scene().Instantiate(FireworkTemplate(DefaultFireworkLook()), {2, 1, 0});
  Run(1.0 / 60);
  ASSERT_EQ(Sparks().size(), static_cast<std::size_t>(FireworkBurst::kSparks));
  Run(0.5);
  float spread = 0, lowest = 10;
  for (engine::GameObject* spark : Sparks()) {
    const engine::Vector3 p = spark->position();
    spread += engine::Distance(p, {2, 1, 0});
    lowest = std::min(lowest, p.y);
    const auto* renderer = spark->GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(renderer->color().a, 1);
    EXPECT_EQ(renderer->sortingOrder(), 500);
  }
  EXPECT_GT(spread / FireworkBurst::kSparks, 0.8f);
  EXPECT_LT(lowest, 0);  // falling under their start
  // A paused game holds them still.
  const engine::Vector3 held = Sparks().front()->position();
  engine.SetTimeScale(0);
  Run(0.5);
  EXPECT_EQ(Sparks().front()->position(), held);
  engine.SetTimeScale(1);
  Run(FireworkBurst::kLifetime);
  EXPECT_TRUE(Sparks().empty());
  EXPECT_EQ(engine.scene().objectCount(), before);
}

}  // namespace
}  // namespace phom::art::testing
