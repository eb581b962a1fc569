/*
 * Writes a deal's events line by line into a ".tmp" sibling, then renames it over the target; a
 * failure on either step removes the sibling.
 */
#include "save/record_file.h"

#include <fstream>
#include <system_error>

#include "save/deal_record_json.h"

namespace phom {

std::string WriteRecordFile(const std::filesystem::path& path, const DealRecord& record) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::out | std::ios::trunc);
    for (const DealEvent& event : record) out << DealEventLine(1, event) << '\n';
    // Buffered text can fail as late as this flush, so the stream is tested only after it.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return "cannot write " + temporary.string();
    }
  }
  std::error_code error;
  // The block above has closed the stream by now; Windows can refuse to rename an open file.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return "cannot replace " + path.string() + " (" + error.message() + ")";
  }
  return "";
}

}  // namespace phom
