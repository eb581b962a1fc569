// The posted saves, the reset of a saved deal, the resume offer and the rebuilding of a match.
#include "save/data_model.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "save/deal_record_json.h"
#include "save/save_keys.h"
#include "save/save_utilities.h"
#include "save/saved_deal.h"

namespace phom {
namespace {

// Far above the events of any deal (a deal has fewer than a hundred); a longer stored length is
// damage.
constexpr int kMaxRecordEvents = 1000;
// The undealt rest of the deck once the hands are dealt.
constexpr std::size_t kDeckAfterDealing = 15;

std::string_view TurnStateName(GameModel::TurnState state) {
  switch (state) {
    case GameModel::TurnState::NONE:
      return "NONE";
    case GameModel::TurnState::BOCHOACAN:
      return "BOCHOACAN";
    case GameModel::TurnState::DANH:
      return "DANH";
    case GameModel::TurnState::HA:
      return "HA";
    case GameModel::TurnState::GUI:
      return "GUI";
  }
  return "?";
}

}  // namespace

DataModel::DataModel(GameModel& gameModel, engine::Log& log, bool& canDownCards)
    : gameModel_(gameModel), log_(log), canDownCards_(canDownCards) {}

DataModel::~DataModel() = default;

void DataModel::SaveListHold(const PlayerModel& player) {
  Post([seat = player.index](DataModel& data) {
    Utilities::SaveListCardToPreference(data.prefs(), data.Player(seat).list_hold,
                                        save_keys::ListHold(seat));
  });
}

void DataModel::SaveListOut(const PlayerModel& player) {
  Post([seat = player.index](DataModel& data) {
    Utilities::SaveListCardToPreference(data.prefs(), data.Player(seat).list_out,
                                        save_keys::ListOut(seat));
  });
}

void DataModel::SaveListEat(const PlayerModel& player) {
  Post([seat = player.index](DataModel& data) {
    const PlayerModel& now = data.Player(seat);
    Utilities::SaveListCardToPreference(data.prefs(), now.list_eat, save_keys::ListEat(seat));
    data.prefs().SetInt(save_keys::SoQuanAnDuoc(seat), now.so_quan_an_duoc);
  });
}

void DataModel::SaveListPhom(const PlayerModel& player) {
  Post([seat = player.index](DataModel& data) {
    const std::vector<CardListPtr>& melds = data.Player(seat).phom.list_phom;
    data.prefs().SetInt(save_keys::CountPhom(seat), static_cast<int>(melds.size()));
    for (size_t j = 0; j < melds.size(); ++j) {
      Utilities::SaveListCardToPreference(data.prefs(), *melds[j],
                                          save_keys::ListPhom(seat, static_cast<int>(j)));
    }
  });
}

void DataModel::SaveCardVuaLay(const PlayerModel& player) {
  Post([seat = player.index](DataModel& data) {
    Utilities::SaveCardToPreference(data.prefs(), data.Player(seat).cardVuaLay,
                                    save_keys::CardVuaLay(seat));
  });
}

void DataModel::SaveIndexPlayerHaDau() {
  Post([](DataModel& data) {
    data.prefs().SetInt(save_keys::kIndexPlayerHaDau, data.gameModel_.index_player_ha_dau);
  });
}

void DataModel::SaveCurrentTurn() {
  Post([](DataModel& data) {
    data.prefs().SetInt(save_keys::kCurrentTurn, data.gameModel_.currentTurn);
  });
}

void DataModel::SaveGameState() { SaveGameState(gameModel_.gameState); }

// The state is taken when it changes, not when the write runs: a pause tapped in between would
// otherwise reach the store, and a deal stored as paused resumes as playing, so an ended deal
// would be played and paid again and a dealt one would skip its instant-win check.
void DataModel::SaveGameState(GameModel::GameState state) {
  Post([state](DataModel& data) {
    data.prefs().SetInt(save_keys::kGameState, static_cast<int>(state));
  });
}

void DataModel::SaveTurnState() {
  Post([](DataModel& data) {
    const GameModel& game = data.gameModel_;
    data.prefs().SetInt(save_keys::kTurnState, static_cast<int>(game.turnState));
    // Made on the stack: it is written at every step of every turn.
    std::array<char, 32> line;
    char* at = std::to_chars(line.data(), line.data() + line.size(), game.currentTurn).ptr;
    *at++ = ':';
    const std::string_view name = TurnStateName(game.turnState);
    at = std::copy(name.begin(), name.end(), at);
    data.log_.Write(std::string_view(line.data(), static_cast<std::size_t>(at - line.data())));
  });
}

void DataModel::SaveTurnState(GameModel::TurnState stored) {
  Post([stored](DataModel& data) {
    data.prefs().SetInt(save_keys::kTurnState, static_cast<int>(stored));
  });
}

void DataModel::SaveCanDownCards() {
  Post([](DataModel& data) {
    data.prefs().SetInt(save_keys::kCanDownCards, Utilities::BoolToInt(data.canDownCards_));
  });
}

void DataModel::SaveListCardOnTable() {
  Post([deck = gameModel_.listCardOnTable](DataModel& data) {
    Utilities::SaveListCardToPreference(data.prefs(), deck, save_keys::kListCardOnTable);
  });
}

void DataModel::SaveGameModel() {
  // The parts are posted from inside the snapshot's own action, so they run after it, in this
  // order, and each reads the model of that moment; the game state is the one of this call.
  Post([state = gameModel_.gameState](DataModel& data) {
    data.SaveCurrentTurn();
    data.SaveGameState(state);
    data.SaveIndexPlayerHaDau();
    for (const auto& player : data.gameModel_.listPlayer) {
      data.SaveListHold(*player);
      data.SaveListOut(*player);
      data.SaveListEat(*player);
      data.SaveListPhom(*player);
    }
  });
}

void DataModel::SaveDifficulty() {
  Post([difficulty = static_cast<int>(gameModel_.difficulty)](DataModel& data) {
    data.prefs().SetInt(save_keys::kDealDifficulty, difficulty);
  });
}

void DataModel::Reset() {
  Post([](DataModel& data) { ResetData(data.prefs()); });
}

void DataModel::ResetData(engine::Preferences& prefs) {
  prefs.DeleteKey(save_keys::kCurrentTurn);
  prefs.DeleteKey(save_keys::kGameState);
  prefs.DeleteKey(save_keys::kIndexPlayerHaDau);
  prefs.DeleteKey(save_keys::kTurnState);
  prefs.DeleteKey(save_keys::kDealDifficulty);
  for (int i = 0; i < kSeatCount; ++i) {
    prefs.DeleteKey(save_keys::ListHold(i));
    prefs.DeleteKey(save_keys::ListOut(i));
    prefs.DeleteKey(save_keys::ListEat(i));
    prefs.DeleteKey(save_keys::CardVuaLay(i));
    prefs.DeleteKey(save_keys::CountPhom(i));
    prefs.DeleteKey(save_keys::SoQuanAnDuoc(i));
    for (int j = 0; j < save_keys::kMaxMelds; ++j) {
      prefs.DeleteKey(save_keys::ListPhom(i, j));
    }
  }
  prefs.DeleteKey(save_keys::kCanDownCards);
}

bool DataModel::IsResume() {
  const SavedDeal deal = ReadSavedDeal(prefs(), gameModel_.boardModel);
  if (!deal.problems.empty()) DiscardDamaged(deal.problems);
  return deal.Resumable();
}

void DataModel::DiscardDamaged(const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) log_.Write("Saved game: " + problem);
  log_.Write("Saved game: the saved deal is damaged and is not resumed; it is cleared");
  Reset();
}

void DataModel::LoadListCardOnTable() {
  gameModel_.listCardOnTable.clear();
  Utilities::ImportDataCards(prefs().GetString(save_keys::kListCardOnTable),
                             gameModel_.listCardOnTable, gameModel_.boardModel, log_);
}

bool DataModel::LoadData() {
  const SavedDeal deal = ReadSavedDeal(prefs(), gameModel_.boardModel);
  if (!deal.problems.empty()) DiscardDamaged(deal.problems);
  if (!deal.Resumable()) return false;
  LoadRecord();

  GameModel& game = gameModel_;
  game.currentTurn = prefs().GetInt(save_keys::kCurrentTurn);
  game.gameState = static_cast<GameModel::GameState>(prefs().GetInt(save_keys::kGameState));
  game.index_player_ha_dau = prefs().GetInt(save_keys::kIndexPlayerHaDau);
  game.turnState = static_cast<GameModel::TurnState>(prefs().GetInt(save_keys::kTurnState));
  game.difficulty = DifficultyOfStored(
      prefs().GetInt(save_keys::kDealDifficulty, static_cast<int>(Difficulty::kMedium)));
  for (const auto& player : game.listPlayer) LoadSeat(*player);
  // The deck was refilled with the whole deck of the deal's start; what no seat holds is the
  // undealt rest, still in the shuffled order.
  for (const auto& player : game.listPlayer) {
    DeleteCardByList(game.listCardOnTable, player->list_hold);
    DeleteCardByList(game.listCardOnTable, player->list_eat);
    DeleteCardByList(game.listCardOnTable, player->list_out);
    for (const CardListPtr& meld : player->phom.list_phom) {
      DeleteCardByList(game.listCardOnTable, *meld);
    }
  }
  for (const auto& player : game.listPlayer) {
    player->SetViewListHold();
    player->SetViewListOut();
    player->SetViewListEat();
    player->SetViewListPhom();
  }
  ShowLoadedCards();
  canDownCards_ = Utilities::IntToBool(prefs().GetInt(save_keys::kCanDownCards));
  return true;
}

void DataModel::SaveRecord(const DealRecord& record) {
  if (record.empty()) return;
  const int index = static_cast<int>(record.size()) - 1;
  // Encoded at the call: the record is emptied when the next deal starts.
  Post([index, line = DealEventLine(1, record.back())](DataModel& data) {
    data.prefs().SetString(save_keys::DealRecordEvent(index), line);
    data.prefs().SetInt(save_keys::kDealRecordCount, index + 1);
  });
}

void DataModel::LoadRecord() {
  GameModel& game = gameModel_;
  game.record.clear();
  const int count = prefs().GetInt(save_keys::kDealRecordCount);
  if (count == 0) return;
  DealRecord record;
  std::string problem;
  if (count < 0 || count > kMaxRecordEvents) problem = "its length is " + std::to_string(count);
  for (int i = 0; problem.empty() && i < count; ++i) {
    DealEventRead read = ReadDealEventLine(prefs().GetString(save_keys::DealRecordEvent(i)));
    if (!read.error.empty()) {
      problem = std::string(save_keys::DealRecordEvent(i)).append(": ").append(read.error);
    }
    record.push_back(std::move(read.event));
  }
  // The deck still holds the whole deck of the deal's start, its top last: the deal event of
  // this deal names its undealt rest, top first.
  const CardList& start = game.listCardOnTable;
  if (problem.empty()) {
    const DealEvent& dealt = record.front();
    RecordCards rest;
    for (std::size_t i = std::min(start.size(), kDeckAfterDealing); i-- > 0;) {
      rest.push_back(RecordCard(*start[i]));
    }
    if (dealt.kind != DealEventKind::kDeal || dealt.host != game.host || dealt.deck != rest) {
      problem = "it is the record of another deal";
    }
  }
  if (!problem.empty()) {
    log_.Write("The deal's record is not kept (" + problem + "); it starts again from here.");
    return;
  }
  game.record = std::move(record);
}

void DataModel::LoadSeat(PlayerModel& seat) {
  const BoardModel& board = gameModel_.boardModel;
  const int i = seat.index;
  Utilities::ImportDataCards(prefs().GetString(save_keys::ListHold(i)), seat.list_hold, board,
                             log_);
  Utilities::ImportDataCards(prefs().GetString(save_keys::ListOut(i)), seat.list_out, board, log_);
  Utilities::ImportDataCards(prefs().GetString(save_keys::ListEat(i)), seat.list_eat, board, log_);
  // Never fewer than the cards still eaten in hand; a damaged or missing count falls back to them.
  const int eaten = static_cast<int>(seat.list_eat.size());
  const int stored = prefs().GetInt(save_keys::SoQuanAnDuoc(i), eaten);
  seat.so_quan_an_duoc = stored >= eaten && stored <= BoardModel::kCardCount ? stored : eaten;
  Utilities::ImportDataCardModel(prefs().GetString(save_keys::CardVuaLay(i)), seat.cardVuaLay,
                                 board, log_);
  // Read as the saved deal was checked (see saved_deal.h): a seat lays at most kMaxMelds.
  const int count = std::min(prefs().GetInt(save_keys::CountPhom(i)), save_keys::kMaxMelds);
  for (int j = 0; j < count; ++j) {
    CardList meld;
    Utilities::ImportDataCards(prefs().GetString(save_keys::ListPhom(i, j)), meld, board, log_);
    seat.phom.AddPhom(MakeCardList(std::move(meld)));
  }
}

// The human's hand face up and tappable; every seat's discards, eaten cards (shaded) and melds
// face up. The computer seats' hands stay face down.
void DataModel::ShowLoadedCards() {
  for (CardModel* card : gameModel_.GetMainPlayer().list_hold) {
    card->SetVisible(true);
    card->SetCanClick(true);
  }
  for (const auto& player : gameModel_.listPlayer) {
    for (CardModel* card : player->list_out) card->SetVisible(true);
    for (CardModel* card : player->list_eat) {
      card->SetVisible(true);
      card->SetShadow(1);
    }
    for (CardModel* card : player->phom.GetAllCards()) card->SetVisible(true);
  }
}

}  // namespace phom
