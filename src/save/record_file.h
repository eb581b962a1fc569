// The game record as a file: the window keeps the record of the last finished deal beside its
// store, in the lines `phom replay` reads.
#pragma once

#include <filesystem>
#include <string>

#include "cards/deal_record.h"

namespace phom {

// The name of the last finished deal's record, in the folder of the store.
inline constexpr const char* kLastDealFile = "last-deal.jsonl";

// Writes the record as deal 1, replacing `path` whole or not at all (a temporary file beside it
// is renamed over it), so a kill never leaves half a record. Answers why it could not, or "".
std::string WriteRecordFile(const std::filesystem::path& path, const DealRecord& record);

}  // namespace phom
