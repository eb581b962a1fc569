#include "presentation/player_view.h"

#include "presentation/card_view.h"

namespace phom {

void PlayerView::Start() {
  engine::GameObject& seat = gameObject();
  auto row = [&](int child) {
    return child < seat.childCount() ? seat.child(child)->GetComponent<ListCardView>() : nullptr;
  };
  listHold = row(0);
  listOut = row(1);
  listEat = row(2);
  for (int p = 0; p < kMeldRows; ++p) listPhom[static_cast<std::size_t>(p)] = row(3 + p);
  index = seat.siblingIndex();
  self_ = seat.ref();
}

ListCardView* PlayerView::GetListByIndex(int code) const {
  switch (code) {
    case 0:
      return listHold;
    case 1:
      return listOut;
    case 2:
      return listEat;
    default:
      return nullptr;
  }
}

void PlayerView::SetUnChildToSort(int code) {
  if (ListCardView* row = GetListByIndex(code)) {
    row->Release();
    return;
  }
  if (code < 3) return;
  for (ListCardView* meld_row : listPhom) {
    if (meld_row != nullptr) meld_row->Release();
  }
}

void PlayerView::SetInsertPhom(const PhomModel& phom) {
  ListCardView* first = listPhom[0];
  ListCardView* middle = listPhom[1];
  if (phom.list_phom.size() != 1 || first == nullptr || middle == nullptr) return;
  // Copied first: moving a card changes neither list, but Clear below empties the source.
  const std::vector<CardView*> cards = first->listCardViews;
  for (CardView* card : cards) middle->AddCardView(*card);
  first->Clear();
}

void PlayerView::SortPhom(const PhomModel& phom) {
  SetInsertPhom(phom);
  for (int p = 0; p < kMeldRows; ++p) {
    ListCardView* meld_row = listPhom[static_cast<std::size_t>(p)];
    if (meld_row == nullptr) continue;
    // Seat 1 sits on the right and its melds grow inwards to the left; seat 3 the other way.
    if (index == 1) {
      meld_row->SortRightPhom(0.5f, p);
    } else if (index == 3) {
      meld_row->SortLeftPhom(0.5f, p);
    } else {
      meld_row->SortCenterPhom(0.5f, p);
    }
  }
}

void PlayerView::ShowEffectHaPhom() {
  // Nothing of the seat is read here: this may run on a worker thread, and the seat may be gone
  // by the time the action runs.
  if (!post_) return;
  post_([self = self_, effect = effectHaPhom] {
    engine::GameObject* seat = self.get();
    const PlayerView* view = seat != nullptr ? seat->GetComponent<PlayerView>() : nullptr;
    if (view == nullptr || view->listPhom[1] == nullptr) return;
    seat->scene().Instantiate(effect, view->listPhom[1]->gameObject().position());
  });
}

void PlayerView::XoeBai() {
  if (listHold == nullptr) return;
  switch (index) {
    case 0:
      return;
    case 2:
      listHold->SortCenter(0.5f);
      return;
    default:
      listHold->SortCenterVertical(0.7f);
      return;
  }
}

void PlayerView::Clear() {
  for (ListCardView* row : {listHold, listEat, listOut}) {
    if (row != nullptr) row->Clear();
  }
  for (ListCardView* meld_row : listPhom) {
    if (meld_row != nullptr) meld_row->Clear();
  }
}

}  // namespace phom
