#include "core/platform/FireBase.h"

#include <algorithm>

FireBase::Ranking FireBase::DictionarySort(Ranking ranking) {
    std::erase_if(ranking, [](const auto& entry) { return entry.second <= 0; });
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return ranking;
}
