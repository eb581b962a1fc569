#include "presentation/dealer_controller.h"

#include "presentation/ui_controller.h"

namespace phom {

void DealerController::OnTap() {
  if (can_boc && UIController::Instance != nullptr) UIController::Instance->onClickBoc();
}

}  // namespace phom
