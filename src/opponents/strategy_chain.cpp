/*
 * Walks a chain's steps in order over one candidate list until a step settles the discard. Card
 * steps run in the loop itself, on the caller's list, while list steps go through a helper that
 * returns their matches as a separate list. A null result means either that the steps ran out or
 * that a list step's matches missed its minimum.
 */
#include "opponents/strategy_chain.h"

#include "opponents/discard_toolkit.h"
#include "opponents/opponent_filters.h"

namespace phom {
namespace {

CardList RunListStep(StepFilter filter, const CardList& list, const Seat& player,
                     const TableState& table) {
  switch (filter) {
    case StepFilter::kKhongAnDuoc:
      return DanhQuanKhongAnDuoc(player, list, table.NextPlayer(player));
    case StepFilter::kTaoPhom:
      return DanhQuanTaoPhomVoiBaiDaDanh(table, list);
    case StepFilter::kTaoCa:
      return DanhQuanTaoCaVoiBaiDaDanh(table, list);
    case StepFilter::kKhongConPhom:
      return DanhQuanKhongConPhomTrongTay(table, list);
    case StepFilter::kCauBai:
      return CauBai(list);
    case StepFilter::kChoDoiPhuongAn:
      return DanhChoDoiPhuongAn(table, list, player);
    // RunChain handles card steps before calling here, so these cases just yield the empty list.
    case StepFilter::kQuanK:
    case StepFilter::kQuanLonNhat:
      break;
  }
  return {};
}

}  // namespace

CardModel* RunChain(Chain chain, CardList& list, const Seat& player, const TableState& table) {
  for (const ChainStep& step : chain) {
    if (step.filter == StepFilter::kQuanK) {
      if (CardModel* card = UuTienDanhQuanK(list)) return card;
      continue;
    }
    if (step.filter == StepFilter::kQuanLonNhat) {
      if (CardModel* card = UuTienDanhQuanLonNhat(list, step.min)) return card;
      continue;
    }
    if (step.switched && !CoNenChoDoiPhuongAn(player)) continue;
    CardList found = RunListStep(step.filter, list, player, table);
    // With min 10 and a largest match of 8 this ends the chain with null, and later steps are not
    // tried.
    if (!found.empty()) return UuTienDanhQuanLonNhat(found, step.min);
  }
  return nullptr;
}

}  // namespace phom
