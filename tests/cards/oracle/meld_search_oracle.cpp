#include "cards/oracle/meld_search_oracle.h"

#include <cassert>

#include "cards/meld_rules.h"

namespace phom::oracle {

std::vector<CardList> toHopNChapK(const CardList& listOriginal, int k) {
  std::vector<CardList> listCachXep;
  const int n = static_cast<int>(listOriginal.size());
  if (k <= 0 || k > n) return listCachXep;
  assert(k < static_cast<int>(IndexArray().size()));
  IndexArray arrCachXep{};
  arrCachXep[0] = 0;
  backtrack(listOriginal, 1, n, k, listCachXep, arrCachXep);
  return listCachXep;
}

void backtrack(const CardList& listOriginal, int i, int n, int k,
               std::vector<CardList>& listCachXep, IndexArray& arrCachXep) {
  for (int j = arrCachXep[i - 1] + 1; j <= n - k + i; ++j) {
    arrCachXep[i] = j;
    if (i == k) {
      printResult(listOriginal, listCachXep, k, arrCachXep);
    } else {
      backtrack(listOriginal, i + 1, n, k, listCachXep, arrCachXep);
    }
  }
}

void printResult(const CardList& listOriginal, std::vector<CardList>& listCachXep, int k,
                 const IndexArray& arrCachXep) {
  CardList combination;
  for (int i = 1; i <= k; ++i) combination.push_back(listOriginal[arrCachXep[i] - 1]);
  listCachXep.push_back(std::move(combination));
}

namespace {

// One branch of CachXepABC: `taken` holds the groups chosen so far, `remaining` what they left.
// A size without combinations in what remains contributes no group.
void BranchOverGroups(const std::array<int, 3>& sizes, size_t level, const CardList& remaining,
                      std::vector<CardListPtr>& taken, PhomModel& working, CandidateList& result) {
  if (level == sizes.size()) {
    if (taken.empty()) return;
    working.Clear();
    for (const CardListPtr& group : taken) CheckAddPhom(working, group);
    AddNewPhom(result, working, 0);
    return;
  }
  std::vector<CardList> groups = toHopNChapK(remaining, sizes[level]);
  if (groups.empty()) {
    BranchOverGroups(sizes, level + 1, remaining, taken, working, result);
    return;
  }
  // After the last size nothing reads the remaining cards, so that branch skips removing its
  // group (a copy per combination, and this search makes millions in the differential test).
  const bool last = level + 1 == sizes.size();
  for (CardList& group : groups) {
    CardList rest;
    if (!last) {
      rest = remaining;
      DeleteCardByList(rest, group);
    }
    taken.push_back(MakeCardList(std::move(group)));
    BranchOverGroups(sizes, level + 1, rest, taken, working, result);
    taken.pop_back();
  }
}

void Append(CandidateList& to, const CandidateList& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// L(3), then L(4), L(5), ... until one is empty. False when the hand has no three-card meld, in
// which case it has no meld at all and the whole search is empty.
bool AppendSingleMelds(const CardList& hand, CandidateList& result) {
  const CandidateList three = CachXepABC(hand, 0, 0, 3);
  if (three.empty()) return false;
  Append(result, three);
  for (int k = 4; k <= static_cast<int>(hand.size()); ++k) {
    const CandidateList more = CachXepABC(hand, 0, 0, k);
    if (more.empty()) break;
    Append(result, more);
  }
  return true;
}

// Three to five cards cannot hold two melds.
CandidateList SingleMeldsOnly(const CardList& hand) {
  CandidateList result;
  AppendSingleMelds(hand, result);
  return result;
}

// One two-meld step: P(k, m) joins the result when some candidate has the shape k+m; the shape
// test has already reordered the candidates it looked at by then.
bool TryTwoMeldStep(const CardList& hand, CandidateList& result, int k, int m) {
  CandidateList list = CachXepABC(hand, 0, k, m);
  if (list.empty() || !CheckTrongListCoPhomTheoDang(list, 0, k, m)) return false;
  Append(result, list);
  return true;
}

// The three-meld step.
CandidateList& AppendThreeMelds(const CardList& hand, CandidateList& result) {
  const CandidateList grown = ListPhom3TuListPhom2(hand, result);
  if (!grown.empty()) Append(result, grown);
  return result;
}

int CountMelds(const PhomModel& phom) { return static_cast<int>(phom.list_phom.size()); }

template <typename Score>
std::optional<PhomModel> ChooseFirstBest(CandidateList candidates, const CardList& list_eated,
                                         Score score) {
  LocPhomHopLeTuListEat(candidates, list_eated);
  if (candidates.empty()) return std::nullopt;
  size_t best = 0;
  for (size_t i = 1; i < candidates.size(); ++i) {
    if (score(candidates[i]) > score(candidates[best])) best = i;
  }
  return candidates[best];
}

int Points(const PhomModel& phom) { return phom.GetTongDiem(); }
int CardCount(const PhomModel& phom) { return phom.GetTongBai(); }

}  // namespace

CandidateList CachXepABC(const CardList& listOriginal, int n1, int n2, int n3) {
  CandidateList result;
  std::vector<CardListPtr> taken;
  PhomModel working;
  BranchOverGroups({n1, n2, n3}, 0, listOriginal, taken, working, result);
  return result;
}

bool CheckTrongListCoPhomTheoDang(CandidateList& listPhom, int a, int b, int c) {
  for (PhomModel& phom : listPhom) {
    if (CheckPhomCoDang(phom, a, b, c)) return true;
  }
  return false;
}

bool CheckPhomCoDang(PhomModel& phom, int a, int b, int c) {
  std::array<int, 3> s = {a, b, c};
  for (int i = 0; i < 2; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      if (s[i] < s[j]) std::swap(s[i], s[j]);
    }
  }
  if ((s[2] > 2 && CountMelds(phom) < 3) || (s[1] > 2 && CountMelds(phom) < 2)) return false;
  XepPhomTheoSoLaGiamDan(phom);
  if (CountMelds(phom) > 3) return false;
  for (int i = 0; i < CountMelds(phom); ++i) {
    if (static_cast<int>(phom.list_phom[i]->size()) != s[i]) return false;
  }
  return true;
}

void XepPhomTheoSoLaGiamDan(PhomModel& phom) {
  std::vector<CardListPtr>& melds = phom.list_phom;
  for (size_t i = 0; i + 1 < melds.size(); ++i) {
    for (size_t j = i + 1; j < melds.size(); ++j) {
      if (melds[i]->size() < melds[j]->size()) std::swap(melds[i], melds[j]);
    }
  }
}

CandidateList ListPhom3TuListPhom2(const CardList& listOriginal, const CandidateList& list_phom_2) {
  CandidateList result;
  for (const PhomModel& two : list_phom_2) {
    if (CountMelds(two) < 2) continue;
    CardList rest = listOriginal;
    DeleteCardByList(rest, two.GetAllCards());
    CandidateList grown = TimTatCaListPhom(rest);
    for (PhomModel& three : grown) {
      for (const CardListPtr& meld : two.list_phom) three.AddPhom(meld);
      result.push_back(std::move(three));
    }
  }
  return result;
}

CandidateList TimTatCaListPhom(const CardList& list_kiem_tra) {
  switch (list_kiem_tra.size()) {
    case 3:
      return TimTatCaListPhomTrong3La(list_kiem_tra);
    case 4:
      return TimTatCaListPhomTrong4La(list_kiem_tra);
    case 5:
      return TimTatCaListPhomTrong5La(list_kiem_tra);
    case 6:
      return TimTatCaListPhomTrong6La(list_kiem_tra);
    case 7:
      return TimTatCaListPhomTrong7La(list_kiem_tra);
    case 8:
      return TimTatCaListPhomTrong8La(list_kiem_tra);
    case 9:
      return TimTatCaListPhomTrong9La(list_kiem_tra);
    case 10:
      return TimTatCaListPhomTrong10La(list_kiem_tra);
    default:
      return {};
  }
}

CandidateList TimTatCaListPhomTrong3La(const CardList& listOriginal) {
  return SingleMeldsOnly(listOriginal);
}

CandidateList TimTatCaListPhomTrong4La(const CardList& listOriginal) {
  return SingleMeldsOnly(listOriginal);
}

CandidateList TimTatCaListPhomTrong5La(const CardList& listOriginal) {
  return SingleMeldsOnly(listOriginal);
}

// Two-meld steps, named as in the step table: A = P(3,3), B = P(3,4), C = P(3,5), D = P(3,6),
// E = P(4,4), F = P(4,5), G = P(4,6), H = P(5,5); X = the three-meld step (the end for six to
// eight cards).
CandidateList TimTatCaListPhomTrong6La(const CardList& listOriginal) {
  CandidateList result;
  if (!AppendSingleMelds(listOriginal, result)) return result;
  TryTwoMeldStep(listOriginal, result, 3, 3);  // A, then the end either way
  return result;
}

CandidateList TimTatCaListPhomTrong7La(const CardList& listOriginal) {
  CandidateList result;
  if (!AppendSingleMelds(listOriginal, result)) return result;
  if (!TryTwoMeldStep(listOriginal, result, 3, 3)) return result;  // A failed: end
  TryTwoMeldStep(listOriginal, result, 3, 4);                      // B, then the end
  return result;
}

CandidateList TimTatCaListPhomTrong8La(const CardList& listOriginal) {
  CandidateList result;
  if (!AppendSingleMelds(listOriginal, result)) return result;
  if (!TryTwoMeldStep(listOriginal, result, 3, 3)) return result;  // A failed: end
  if (!TryTwoMeldStep(listOriginal, result, 3, 4)) return result;  // B failed: X, the end
  TryTwoMeldStep(listOriginal, result, 3, 5);                      // C, then E either way
  TryTwoMeldStep(listOriginal, result, 4, 4);                      // E, then the end
  return result;
}

CandidateList TimTatCaListPhomTrong9La(const CardList& listOriginal) {
  CandidateList result;
  if (!AppendSingleMelds(listOriginal, result)) return result;
  if (!TryTwoMeldStep(listOriginal, result, 3, 3)) return result;  // A failed: end
  if (!TryTwoMeldStep(listOriginal, result, 3, 4)) return AppendThreeMelds(listOriginal, result);
  if (TryTwoMeldStep(listOriginal, result, 3, 5)) {  // C: D on success, E on failure
    TryTwoMeldStep(listOriginal, result, 3, 6);      // D, then E
  }
  if (!TryTwoMeldStep(listOriginal, result, 4, 4)) return AppendThreeMelds(listOriginal, result);
  TryTwoMeldStep(listOriginal, result, 4, 5);  // F, then X either way
  return AppendThreeMelds(listOriginal, result);
}

CandidateList TimTatCaListPhomTrong10La(const CardList& listOriginal) {
  CandidateList result;
  if (!AppendSingleMelds(listOriginal, result)) return result;
  if (!TryTwoMeldStep(listOriginal, result, 3, 3)) return result;  // A failed: end
  if (!TryTwoMeldStep(listOriginal, result, 3, 4)) return AppendThreeMelds(listOriginal, result);
  if (TryTwoMeldStep(listOriginal, result, 3, 5)) {  // C: D on success, E on failure
    TryTwoMeldStep(listOriginal, result, 3, 6);      // D, then E
  }
  if (!TryTwoMeldStep(listOriginal, result, 4, 4)) return AppendThreeMelds(listOriginal, result);
  if (!TryTwoMeldStep(listOriginal, result, 4, 5)) return AppendThreeMelds(listOriginal, result);
  TryTwoMeldStep(listOriginal, result, 4, 6);  // G, then H either way
  TryTwoMeldStep(listOriginal, result, 5, 5);  // H, then X either way
  return AppendThreeMelds(listOriginal, result);
}

void LocPhomHopLeTuListEat(CandidateList& list_phom, const CardList& list_eat) {
  std::erase_if(list_phom,
                [&](const PhomModel& phom) { return !CheckPhomHopLeTuListEat(phom, list_eat); });
}

bool CheckPhomHopLeTuListEat(const PhomModel& phom, const CardList& list_eat) {
  if (phom.list_phom.size() < list_eat.size()) return false;
  std::vector<bool> meld_used(phom.list_phom.size(), false);
  std::vector<bool> eat_used(list_eat.size(), false);
  for (size_t i = 0; i < phom.list_phom.size(); ++i) {
    if (meld_used[i]) continue;
    for (size_t j = 0; j < list_eat.size(); ++j) {
      if (!eat_used[j] && Contains(*phom.list_phom[i], list_eat[j])) {
        meld_used[i] = true;
        eat_used[j] = true;
        break;
      }
    }
  }
  for (bool used : eat_used) {
    if (!used) return false;
  }
  return true;
}

bool ExistsPhomHopLeTuListEat(const CardList& list_hold, const CardList& list_eat) {
  return ExistsHopLeTrong(TimTatCaListPhom(list_hold), list_eat);
}

std::optional<PhomModel> TimPhomToiUu(const CardList& list_hold, const CardList& list_eated) {
  return ChonPhomToiUu(TimTatCaListPhom(list_hold), list_eated);
}

std::optional<PhomModel> TimPhomNhieuLa(const CardList& list_hold, const CardList& list_eated) {
  return ChonPhomNhieuLa(TimTatCaListPhom(list_hold), list_eated);
}

bool ExistsHopLeTrong(CandidateList list_phom, const CardList& list_eat) {
  LocPhomHopLeTuListEat(list_phom, list_eat);
  return !list_phom.empty();
}

std::optional<PhomModel> ChonPhomToiUu(CandidateList list_phom, const CardList& list_eated) {
  return ChooseFirstBest(std::move(list_phom), list_eated, Points);
}

std::optional<PhomModel> ChonPhomNhieuLa(CandidateList list_phom, const CardList& list_eated) {
  return ChooseFirstBest(std::move(list_phom), list_eated, CardCount);
}

}  // namespace phom::oracle
