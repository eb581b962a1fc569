/*
 * Fills a TableLook with sprites that carry a name, a size and a centred pivot, plus tints, so a
 * table can be laid out without art.
 */
#include "presentation/table_look.h"

#include <string>

namespace phom {

namespace {

constexpr const char* kSuitNames[] = {"BICH", "CHUON", "RO", "CO"};

engine::Sprite Named(std::string name, engine::Vector2 size) {
  return engine::Sprite{std::move(name), size, {0.5f, 0.5f}};
}

}  // namespace

TableLook PlaceholderLook() {
  TableLook look;
  look.cardSize = kCardSize;
  // The index is split into number and suit: k = 5 gives 5 / 4 + 1 = 2 and 5 % 4 = 1, so
  // face_2_CHUON.
  for (int k = 0; k < BoardModel::kCardCount; ++k) {
    look.faces[static_cast<std::size_t>(k)] =
        Named("face_" + std::to_string(k / 4 + 1) + "_" + kSuitNames[k % 4], look.cardSize);
  }
  // At least one back is needed, because BuildTableScene takes backs.front() without a check.
  for (int b = 0; b < 3; ++b)
    look.backs.push_back(Named("back_" + std::to_string(b), look.cardSize));
  look.background = Named("background", {20, 12});
  look.guideArrow = Named("guide_arrow", {0.6f, 0.8f});
  look.effectHaPhom = Named("effect_ha_phom", {4, 2});
  look.colorShadow = {engine::kWhite, {0.6f, 0.6f, 0.6f, 1}};
  look.colorTypeCardNotChoose = {0.4f, 0.4f, 0.4f, 1};
  for (const char* win : {"win_utron", "win_uthuong", "win_ukhan"}) {
    look.sprWinU.push_back(Named(win, {3, 1.5f}));
  }
  look.sprMom = Named("result_mom", {3, 1.5f});
  look.sprDenLang = Named("result_den_lang", {3, 1.5f});
  for (int place = 1; place <= 4; ++place) {
    look.sprRank.push_back(Named("rank_" + std::to_string(place), {3, 1.5f}));
  }
  look.colorChangeScore = {{0.9f, 0.2f, 0.2f, 1}, {1, 0.85f, 0.2f, 1}};
  return look;
}

}  // namespace phom
