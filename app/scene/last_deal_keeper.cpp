/*
 * Watches the table's deal record on each update and writes it to disk once its last event is the
 * end of the deal.
 */
#include "scene/last_deal_keeper.h"

#include "engine/engine.h"
#include "save/record_file.h"

namespace phom::scene {

void LastDealKeeper::Update() {
  if (table == nullptr || table->gameModel == nullptr) return;
  const DealRecord& record = table->gameModel->record;
  const bool ended = !record.empty() && record.back().kind == DealEventKind::kEnd;
  if (!ended) {
    written_ = 0;
    return;
  }
  if (written_ == record.size()) return;
  // Noted before the write, so a failed write is not tried again every frame.
  written_ = record.size();
  const std::filesystem::path& store = engine().prefs().path();
  if (store.empty()) return;
  if (std::string error = WriteRecordFile(store.parent_path() / kLastDealFile, record);
      !error.empty()) {
    engine().log().Write("The last deal's record was not kept: " + error);
  }
}

}  // namespace phom::scene
