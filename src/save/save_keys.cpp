// The key names: a prefix, then the seat, then the meld.
#include "save/save_keys.h"

namespace phom::save_keys {
namespace {

std::string SeatKey(std::string_view prefix, int seat) {
  std::string key;
  // One growth at most: a key is made for every save of a seat's list.
  key.reserve(prefix.size() + 2);
  key.append(prefix);
  if (seat >= 0 && seat < 10) {
    key.push_back(static_cast<char>('0' + seat));
  } else {
    key.append(std::to_string(seat));
  }
  return key;
}

}  // namespace

std::string ListHold(int seat) { return SeatKey("ListHold", seat); }
std::string ListOut(int seat) { return SeatKey("ListOut", seat); }
std::string ListEat(int seat) { return SeatKey("ListEat", seat); }
std::string CardVuaLay(int seat) { return SeatKey("CardVuaLay", seat); }
std::string CountPhom(int seat) { return SeatKey("CountPhom", seat); }
std::string SoQuanAnDuoc(int seat) { return SeatKey("SoQuanAnDuoc", seat); }
std::string ListPhom(int seat, int meld) {
  return SeatKey("ListPhom", seat) + std::to_string(meld);
}
std::string DealRecordEvent(int index) { return "DealRecord" + std::to_string(index); }
std::string ScoreOfPlayer(int seat) { return SeatKey("ScoreOfPlayer", seat); }

}  // namespace phom::save_keys
