// The step of the human's turn that waits for a press, if any: draw or eat (bốc hoặc ăn),
// discard (đánh), lay down (hạ), send (gửi). kNone between steps, and at every moment that is
// not the human's to act.
#pragma once

namespace phom {

enum class HumanStep { kNone, kBocHoacAn, kDanh, kHa, kGui };

}  // namespace phom
