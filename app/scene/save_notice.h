// SaveNotice: a note at the top of the screen, over every panel, that tells the player the game
// is not being saved and why ("Không lưu được ván chơi" over "ổ đĩa đã đầy"), shown for as long
// as the preferences store's writes do not reach its file and gone once they do again. The
// store says why in the log too, but the player may never read the log.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/preferences.h"
#include "engine/text_label.h"

namespace phom::scene {

// Why the game is not saved, in Vietnamese, for a write problem; empty for none.
std::string SaveNoticeReason(engine::Preferences::WriteProblem problem);

// Looks at the store once a frame and shows its object's children (the plate, the title and
// the reason) with the reason, or hides them.
class SaveNotice : public engine::Component {
 public:
  engine::TextLabel* reason = nullptr;

 protected:
  void Update() override;

 private:
  std::string shown_ = "-";  // nothing yet: the first look decides
};

}  // namespace phom::scene
