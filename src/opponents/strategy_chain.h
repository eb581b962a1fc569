// A strategy's discard chain as data: the strategies differ only in which filters they chain, in
// what order and with which minimum card number.
//
// Three kinds of step: a list step runs a filter and, when it finds anything, ends the chain with
// the largest card found if that card's number reaches the step's minimum (none otherwise: a
// non-empty list always ends the chain); a card step asks a preference for a card and goes on when
// there is none; a switched step is a list step taken only while CoNenChoDoiPhuongAn holds.
#pragma once

#include <span>

#include "cards/seat.h"

namespace phom {

// What a chain step runs: a discard filter, or a preference for one card.
enum class StepFilter {
  kKhongAnDuoc,     // DanhQuanKhongAnDuoc, offered to the seat after the deciding one
  kTaoPhom,         // DanhQuanTaoPhomVoiBaiDaDanh
  kTaoCa,           // DanhQuanTaoCaVoiBaiDaDanh
  kKhongConPhom,    // DanhQuanKhongConPhomTrongTay
  kCauBai,          // CauBai
  kChoDoiPhuongAn,  // DanhChoDoiPhuongAn, given the deciding seat itself
  kQuanK,           // UuTienDanhQuanK (card step)
  kQuanLonNhat,     // UuTienDanhQuanLonNhat (card step)
};

struct ChainStep {
  StepFilter filter;
  int min = 0;  // the minimum card number of a list step or of UuTienDanhQuanLonNhat
  bool switched = false;
};

constexpr ChainStep ListStep(StepFilter filter, int min) { return {filter, min, false}; }
constexpr ChainStep SwitchedStep(StepFilter filter, int min) { return {filter, min, true}; }
// A card step that prefers a king (quân K).
constexpr ChainStep QuanKStep() { return {StepFilter::kQuanK, 0, false}; }
// A card step that prefers the largest card (quân lớn nhất), if its number reaches `min`.
constexpr ChainStep QuanLonNhatStep(int min) { return {StepFilter::kQuanLonNhat, min, false}; }

using Chain = std::span<const ChainStep>;

// Runs the chain over `list` for `player`, the seat whose turn it is. Card steps reorder `list` in
// place and later steps see that order (CauBai searches the list in its current order).
CardModel* RunChain(Chain chain, CardList& list, const Seat& player, const TableState& table);

}  // namespace phom
