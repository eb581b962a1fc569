/*
 * Turns the preferences store's write problem into a Vietnamese reason, and updates the notice
 * when that reason changes.
 */
#include "scene/save_notice.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace phom::scene {

std::string SaveNoticeReason(engine::Preferences::WriteProblem problem) {
  using Problem = engine::Preferences::WriteProblem;
  switch (problem) {
    case Problem::kNone:
      return {};
    case Problem::kReadOnly:
      return "tệp lưu chỉ cho phép đọc";
    case Problem::kFull:
      return "ổ đĩa đã đầy";
    case Problem::kRefused:
      return "tệp lưu từ chối ghi";
    case Problem::kBusy:
      return "tệp lưu đang bị chương trình khác giữ";
    case Problem::kUnavailable:
      return "không mở được tệp lưu";
    case Problem::kFailed:
      return "lỗi khi ghi tệp lưu";
  }
  // Reached only by a value none of the cases lists, so an unknown problem still gives a non-empty
  // reason.
  return "lỗi khi ghi tệp lưu";
}

void SaveNotice::Update() {
  const std::string notice = SaveNoticeReason(engine().prefs().writeProblem());
  // shown_ starts as "-", which no reason equals, so the first frame gets past this test and hides
  // the children when nothing is wrong.
  if (notice == shown_) return;
  shown_ = notice;
  if (reason != nullptr) reason->SetText(notice);
  for (int i = 0; i < gameObject().childCount(); ++i) {
    gameObject().child(i)->SetActive(!notice.empty());
  }
}

}  // namespace phom::scene
