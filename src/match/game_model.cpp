/*
 * Sets up and resets a match, and gives the rest of the game its view of it. The constructor seats
 * the players with their bots and balances, and Clear prepares the same seats for another deal.
 * Each deal has a token, deal_, that delayed work watches through a weak pointer to notice that
 * its deal is over.
 */
#include "match/game_model.h"

#include <string>
#include <utility>

#include "match/player_records.h"

namespace phom {

GameModel* GameModel::Instance = nullptr;

GameModel::GameModel(MatchHost& matchHost, MatchPlatform platform)
    : matchHost_(matchHost), platform_(platform) {
  Instance = this;
  engine::Log* log = platform_.log;
  const int so_tran = records::ReadCounter(prefs(), "SoTran", log);
  const int so_tran_thang = records::ReadCounter(prefs(), "SoTranThang", log);
  // The test for at least one match comes first, so the ratio never divides by zero.
  const bool strong = so_tran >= 1 && static_cast<double>(so_tran_thang) / so_tran > kStrongRatio;
  bots_ = CreateListAllBots();
  for (int i = 0; i < kSeatCount; ++i) {
    auto player = std::make_unique<PlayerModel>(*this);
    const int choices = i == 3 && strong ? kStrongChoices : static_cast<int>(bots_.size());
    // bots_ keeps ownership and the seat gets a plain pointer; as each seat draws on its own, two
    // may share a bot.
    player->SetBotController(bots_[random().Range(0, choices)].get());
    player->index = i;
    player->score = records::ReadBalance(prefs(), i, log);
    listPlayer.push_back(std::move(player));
  }
  listCardOnTable = boardModel.listCard;
  ShuffleList();
  gameState = GameState::START;
  scoreBet = kScoreBet;
  index_player_ha_dau = host = ReadSeat("FirstTurn");
  turnState = TurnState::NONE;
}

GameModel::~GameModel() {
  // Worker tasks must end before the members they may use, such as bots_, are destroyed.
  workers().WaitIdle();
  // A newer model may have taken over Instance already, and then it must stay.
  if (Instance == this) Instance = nullptr;
}

void GameModel::Clear() {
  // Replacing the token expires the weak pointers held by the old deal's routine and bound
  // actions, so they stop instead of touching the new deal.
  deal_ = std::make_shared<const int>(0);
  pausedFrom_.reset();
  record.clear();
  for (const auto& player : listPlayer) player->Clear();
  listCardOnTable = boardModel.listCard;
  ShuffleList();
  gameState = GameState::START;
  host = index_player_ha_dau = currentTurn = ReadSeat("FirstTurn");
  sumScoreWin = 0;
  turnState = TurnState::NONE;
}

void GameModel::Record(DealEvent event) {
  record.push_back(std::move(event));
  matchHost_.saved().SaveRecord(record);
}

int GameModel::Charge(const Payment& payment) {
  // Only the payer's score changes here. The record gets the amount taken from ChangeScore's
  // result rather than the one asked for: a result of -30 is recorded as 30.
  const int paid =
      -listPlayer[static_cast<std::size_t>(payment.from)]->ChangeScore(-payment.amount);
  Record({.kind = DealEventKind::kPay,
          .from = payment.from,
          .to = payment.to,
          .amount = paid,
          .reason = payment.reason});
  return paid;
}

int GameModel::ReadSeat(const char* key) const {
  return records::ReadSeat(prefs(), key, platform_.log);
}

TableState GameModel::Snapshot() const {
  TableState table;
  // Copies just the Seat part of each player, leaving the rest of PlayerModel out of the snapshot.
  for (int i = 0; i < kSeatCount; ++i) table.seats[i] = static_cast<const Seat&>(*listPlayer[i]);
  table.currentTurn = currentTurn;
  table.index_player_ha_dau = index_player_ha_dau;
  return table;
}

std::function<void()> GameModel::BindToDeal(std::function<void()> action) const {
  // Captures the token and not the model, so the call does nothing once the deal is replaced or
  // the model is gone.
  return [deal = std::weak_ptr<const int>(deal_), action = std::move(action)] {
    if (!deal.expired()) action();
  };
}

std::array<PlayerModel*, kSeatCount> GameModel::ListScore() const {
  const std::array<int, kSeatCount> order = phom::ListScore(Snapshot());
  std::array<PlayerModel*, kSeatCount> seats{};
  // Turns seat numbers into players: if order starts with 2, the first entry is listPlayer[2].
  for (int i = 0; i < kSeatCount; ++i) seats[i] = listPlayer[order[i]].get();
  return seats;
}

}  // namespace phom
