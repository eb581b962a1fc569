// A row's refresh: what the model's row and card events do to the seat's rows of sprites, posted
// in the order they fire, and folded into one action while they follow each other.
#include "presentation/list_card_view.h"
#include "table/game_controller.h"

namespace phom {

GameController::RowFill* GameController::OpenFill(int seat) {
  if (gameModel == nullptr) return nullptr;
  MainThreadQueue::Action* last = queue_->LastInFrame(gameModel->dealOwner());
  RowFill* fill = last != nullptr ? last->target<RowFill>() : nullptr;
  if (fill == nullptr || fill->seat != seat || fill->laidOut >= 0) return nullptr;
  return fill;
}

void GameController::ReleaseRow(int seat, int index_list) {
  RowFill fill{.table = this, .seat = static_cast<std::int8_t>(seat)};
  fill.released = static_cast<std::int8_t>(index_list);
  PostForDeal(fill);
}

void GameController::AddToRow(const CardModel& card, int seat, int index_list) {
  const auto board = static_cast<std::size_t>(card.boardIndex);
  if (viewOfCard_[board] == nullptr) return;
  const std::uint8_t view = viewIndexOfCard_[board];
  RowFill* fill = OpenFill(seat);
  if (fill != nullptr && fill->count < RowFill::kMost) {
    fill->views[fill->count] = view;
    fill->rows[fill->count] = static_cast<std::int8_t>(index_list);
    ++fill->count;
    return;
  }
  RowFill first{.table = this, .seat = static_cast<std::int8_t>(seat), .count = 1};
  first.views[0] = view;
  first.rows[0] = static_cast<std::int8_t>(index_list);
  PostForDeal(first);
}

void GameController::LayOutRow(int seat, int index_list) {
  if (RowFill* fill = OpenFill(seat)) {
    fill->laidOut = static_cast<std::int8_t>(index_list);
    return;
  }
  RowFill fill{.table = this, .seat = static_cast<std::int8_t>(seat)};
  fill.laidOut = static_cast<std::int8_t>(index_list);
  PostForDeal(fill);
}

void GameController::RunFill(const RowFill& fill) {
  PlayerView* view = playerViews[static_cast<std::size_t>(fill.seat)];
  if (view == nullptr) return;
  if (fill.released >= 0) view->SetUnChildToSort(fill.released);
  for (std::size_t i = 0; i < fill.count; ++i) {
    const int index_list = fill.rows[i];
    ListCardView* row =
        index_list > PlayerModel::kRowEat
            ? view->listPhom[static_cast<std::size_t>(index_list - PlayerModel::kRowPhom)]
            : view->GetListByIndex(index_list);
    if (row != nullptr) row->AddCardView(*arrCardViews[fill.views[i]]);
  }
  if (fill.laidOut < 0) return;
  if (fill.laidOut > PlayerModel::kRowEat) {
    view->SortPhom(gameModel->listPlayer[static_cast<std::size_t>(fill.seat)]->phom);
  } else {
    SortList(*view, fill.laidOut);
  }
}

}  // namespace phom
