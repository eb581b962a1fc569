/*
 * Fills a fixed set of text rows from the leaderboard data, blanking the ones left over, and then
 * shows the dialog by name.
 */
#include "scene/leaderboard_dialog.h"

#include <string>

namespace phom::scene {

namespace {

// "2025-12-23" as the Vietnamese write it, "23/12/2025"; any other text as it is.
std::string Day(const std::string& date) {
  // Tests only the length and the two dashes, not the digits.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return date;
  return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

}  // namespace

void LeaderboardDialog::Open(const LeaderboardPanelData& data) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const bool filled = i < data.rows.size();
    // Null past the end of the data; the tests of filled below keep it from being read.
    const LeaderboardRow* entry = filled ? &data.rows[i] : nullptr;
    if (row.rank != nullptr) row.rank->SetText(filled ? std::to_string(entry->rank) + "." : "");
    if (row.score != nullptr)
      row.score->SetText(filled ? std::to_string(entry->score) + " chip" : "");
    if (row.date != nullptr) row.date->SetText(filled ? Day(entry->date) : "");
  }
  if (none != nullptr) none->gameObject().SetActive(data.rows.empty());
  if (navigation == nullptr) return;
  navigation->Show("Overlay");
  navigation->Show("LeaderboardPanel");
}

}  // namespace phom::scene
