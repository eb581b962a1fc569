// The keys of the saved deal and of the player's records in the preferences store.
//
// Conventions: a seat key is its prefix followed directly by the seat index in decimal (seat 2's
// hand: "ListHold2"); a meld key is "ListPhom", the seat index and the meld index one after the
// other, without a separator (seat 3's third meld: "ListPhom32"). A seat lays at most three
// melds (a hand never holds more than ten cards), so meld indexes stay single digits and the
// reset of a saved deal clears melds 0 to 2. The records (scores and deal counts) outlive every
// saved deal. The seat and meld keys are made once and kept: a deal writes them at every move.
// A seat is 0 to 3, a meld 0 to kMaxMelds - 1.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace phom::save_keys {

inline constexpr int kMaxMelds = 3;

// The saved deal.
inline constexpr std::string_view kGameState = "GameState";
inline constexpr std::string_view kCurrentTurn = "CurrentTurn";
inline constexpr std::string_view kTurnState = "TurnState";
// The first-to-lay-down seat (hạ đầu).
inline constexpr std::string_view kIndexPlayerHaDau = "IndexPlayerHaDau";
inline constexpr std::string_view kCanDownCards = "CanDownCards";
inline constexpr std::string_view kListCardOnTable = "ListCardOnTable";
// The level the deal is played at (độ khó của ván), which a resumed deal keeps whatever the
// settings say now; a saved deal without it plays at the medium level.
inline constexpr std::string_view kDealDifficulty = "DoKhoVan";
// The seat's hand, eaten cards included.
const std::string& ListHold(int seat);
// The seat's discards.
const std::string& ListOut(int seat);
// The seat's eaten cards not yet laid.
const std::string& ListEat(int seat);
// The card the seat took last, drawn or eaten (vừa lấy: just taken).
const std::string& CardVuaLay(int seat);
// How many melds (phỏm) the seat has laid.
const std::string& CountPhom(int seat);
// How many cards the seat has eaten this deal. The eaten list alone cannot tell once eaten cards
// have been laid in melds, and the end-of-deal payments (paying for the table after three eats)
// read the count; a store written before this key existed falls back to the eaten list's size.
const std::string& SoQuanAnDuoc(int seat);
// One of the seat's laid melds (phỏm).
const std::string& ListPhom(int seat, int meld);
// The record of the deal in progress: its length, and each event as one line of the game
// record's format, from "DealRecord0" on. Keys past the length are left from an earlier deal.
inline constexpr std::string_view kDealRecordCount = "DealRecordCount";
// Made in place, without an allocation: the record saves one key for each event.
class RecordEventKey {
 public:
  explicit RecordEventKey(int index);
  operator std::string_view() const { return {text_.data(), size_}; }

 private:
  std::array<char, 24> text_;
  std::size_t size_ = 0;
};
RecordEventKey DealRecordEvent(int index);

// The player's records.
inline constexpr std::string_view kFirstTurn = "FirstTurn";
// Deals played (số trận).
inline constexpr std::string_view kSoTran = "SoTran";
// Deals the human won (số trận thắng).
inline constexpr std::string_view kSoTranThang = "SoTranThang";
inline constexpr std::string_view kNewGame = "NewGame";
const std::string& ScoreOfPlayer(int seat);

// The human's statistics (thống kê, save/statistics.h), written with the records at each deal's
// end. Its own deal counter, so that what the statistics add up to always matches the deals they
// counted, even on a store whose "SoTran" came before them.
inline constexpr std::string_view kThongKeSoTran = "ThongKeSoTran";
// Outright wins by kind, in LoaiU order: ù tròn, ù thường, ù khan.
inline constexpr std::array<std::string_view, 3> kThongKeU = {"ThongKeUTron", "ThongKeUThuong",
                                                              "ThongKeUKhan"};
// Places at the deck's end, first to last: nhất, nhì, ba, bét.
inline constexpr std::array<std::string_view, 4> kThongKeHang = {"ThongKeNhat", "ThongKeNhi",
                                                                 "ThongKeBa", "ThongKeBet"};
// Cards eaten (ăn bài), and deals ended at the deck with no meld laid (móm).
inline constexpr std::string_view kThongKeAnBai = "ThongKeAnBai";
inline constexpr std::string_view kThongKeMom = "ThongKeMom";
// The highest and lowest balance after a counted deal (cao nhất, thấp nhất).
inline constexpr std::string_view kThongKeCaoNhat = "ThongKeCaoNhat";
inline constexpr std::string_view kThongKeThapNhat = "ThongKeThapNhat";
// The balances after the last deals (lịch sử), as one text.
inline constexpr std::string_view kThongKeLichSu = "ThongKeLichSu";

}  // namespace phom::save_keys
