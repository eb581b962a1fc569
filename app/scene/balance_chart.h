// The statistics panel's line chart of the human's balance over the last deals, painted on the
// art canvas: a dark plot with faint lines at the lowest and highest balance, a soft gold area
// under the line, the line itself and a dot on the newest balance.
//
// Conventions: the balances run oldest first from the left edge to the right edge, however many
// there are (a single balance is a dot in the middle). The range leaves a margin above and
// below, and spans at least kLeastSpan chips, so that a flat run is drawn as a flat line in the
// middle rather than as noise blown up. The axis labels are text labels beside the picture,
// placed with Height, not part of it.
#pragma once

#include <vector>

#include "engine/image.h"

namespace phom::scene {

class BalanceChart {
 public:
  static constexpr int kLeastSpan = 20;

  explicit BalanceChart(std::vector<int> balances);

  bool empty() const { return balances_.empty(); }
  int lowest() const { return lowest_; }
  int highest() const { return highest_; }
  // Where a balance sits, from 0 at the plot's bottom edge to 1 at its top.
  float Height(int balance) const;
  engine::Image Paint(int width, int height) const;

 private:
  std::vector<int> balances_;
  int lowest_ = 0;
  int highest_ = 0;
  double bottom_ = 0;  // the range drawn, margins included
  double top_ = 1;
};

}  // namespace phom::scene
