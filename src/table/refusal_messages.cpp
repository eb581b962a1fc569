#include "table/refusal_messages.h"

#include "cards/card_notation.h"

namespace phom {

std::string RefusalMessage(const Refusal& refusal) {
  const std::string cards = CardFaces(refusal.cards);
  const std::string eaten = CardFaces(refusal.eaten);
  switch (refusal.reason) {
    case RefusalReason::kNone:
      return {};
    case RefusalReason::kDealNotStarted:
      return "Ván chưa bắt đầu";
    case RefusalReason::kDealOver:
      return "Ván đã kết thúc";
    case RefusalReason::kPaused:
      return "Ván đang tạm dừng";
    case RefusalReason::kNotYourTurn:
      return "Chưa tới lượt bạn";
    case RefusalReason::kMoveUnderWay:
      return "Đợi một chút";
    case RefusalReason::kTakeFirst:
      return "Bốc hoặc ăn một lá trước đã";
    case RefusalReason::kDiscardNow:
      return "Bây giờ bạn đánh một lá";
    case RefusalReason::kLayDownNow:
      return "Bây giờ bạn hạ phỏm";
    case RefusalReason::kSendNow:
      return "Bây giờ bạn gửi bài hoặc bỏ qua";
    case RefusalReason::kDeckEmpty:
      return "Hết bài để bốc";
    case RefusalReason::kNothingToEat:
      return "Không có lá nào để ăn";
    case RefusalReason::kEatMakesNoMeld:
      return cards + " không thành phỏm với bài của bạn";
    case RefusalReason::kEatSharesEatenMeld:
      return "Không ăn được " + cards + ": mỗi lá ăn phải ở một phỏm riêng";
    case RefusalReason::kNoCardChosen:
      return "Chọn một lá để đánh";
    case RefusalReason::kDiscardEaten:
      return "Không được đánh lá đã ăn";
    case RefusalReason::kDiscardBreaksEaten:
      return "Không được đánh " + cards + ": phá phỏm có lá đã ăn " + eaten;
    case RefusalReason::kNotWholeMelds:
      return cards + " không thành phỏm";
    case RefusalReason::kEatenNotLaid:
      return "Phải hạ cả lá đã ăn " + eaten;
    case RefusalReason::kEatenShareMeld:
      return "Mỗi lá đã ăn phải ở một phỏm riêng: " + eaten;
    case RefusalReason::kNothingToSend:
      return "Không có lá nào gửi được";
  }
  return {};
}

}  // namespace phom
