// The meld arrangement search written out step by step as the rules state it: every combination
// is materialised, every candidate goes through the quadratic duplicate test, the shape test
// reorders the candidates it looks at. Slow by design; it is the reference that the product's
// search (cards/meld_search.h) must match candidate for candidate.
//
// Conventions: positions handed to the combination generator are 1-based (entry 0 of the index
// array is 0); card lists are never changed except where a function says it reorders.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "cards/phom_model.h"

namespace phom::oracle {

using CandidateList = std::vector<PhomModel>;

// The generator's index array: entry 0 is 0, entries 1..k the chosen positions.
using IndexArray = std::array<int, 11>;

std::vector<CardList> toHopNChapK(const CardList& listOriginal, int k);
void backtrack(const CardList& listOriginal, int i, int n, int k,
               std::vector<CardList>& listCachXep, IndexArray& arrCachXep);
void printResult(const CardList& listOriginal, std::vector<CardList>& listCachXep, int k,
                 const IndexArray& arrCachXep);

CandidateList CachXepABC(const CardList& listOriginal, int n1, int n2, int n3);

bool CheckTrongListCoPhomTheoDang(CandidateList& listPhom, int a, int b, int c);
bool CheckPhomCoDang(PhomModel& phom, int a, int b, int c);
void XepPhomTheoSoLaGiamDan(PhomModel& phom);
CandidateList ListPhom3TuListPhom2(const CardList& listOriginal, const CandidateList& list_phom_2);

CandidateList TimTatCaListPhom(const CardList& list_kiem_tra);
CandidateList TimTatCaListPhomTrong3La(const CardList& listOriginal);
CandidateList TimTatCaListPhomTrong4La(const CardList& listOriginal);
CandidateList TimTatCaListPhomTrong5La(const CardList& listOriginal);
CandidateList TimTatCaListPhomTrong6La(const CardList& listOriginal);
CandidateList TimTatCaListPhomTrong7La(const CardList& listOriginal);
CandidateList TimTatCaListPhomTrong8La(const CardList& listOriginal);
CandidateList TimTatCaListPhomTrong9La(const CardList& listOriginal);
CandidateList TimTatCaListPhomTrong10La(const CardList& listOriginal);

void LocPhomHopLeTuListEat(CandidateList& list_phom, const CardList& list_eat);
bool CheckPhomHopLeTuListEat(const PhomModel& phom, const CardList& list_eat);
// The eating rule's test: some candidate of the hand survives the eaten-card filter.
bool ExistsPhomHopLeTuListEat(const CardList& list_hold, const CardList& list_eat);

std::optional<PhomModel> TimPhomToiUu(const CardList& list_hold, const CardList& list_eated);
std::optional<PhomModel> TimPhomNhieuLa(const CardList& list_hold, const CardList& list_eated);

// The same three answers from a candidate list already found with TimTatCaListPhom, so that a
// caller asking all of them searches the hand once.
bool ExistsHopLeTrong(CandidateList list_phom, const CardList& list_eat);
std::optional<PhomModel> ChonPhomToiUu(CandidateList list_phom, const CardList& list_eated);
std::optional<PhomModel> ChonPhomNhieuLa(CandidateList list_phom, const CardList& list_eated);

}  // namespace phom::oracle
