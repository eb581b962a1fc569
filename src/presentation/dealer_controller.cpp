/*
 * Forwards pile taps to ui, dropping them when unarmed or ui is null.
 */
#include "presentation/dealer_controller.h"

#include "presentation/ui_controller.h"

namespace phom {

void DealerController::OnTap() {
  if (can_boc && ui != nullptr) ui->onClickBoc();
}

}  // namespace phom
