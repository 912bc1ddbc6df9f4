/*
 * Answers questions about chapter star rewards from the MapReward table, the saved claim flags and
 * the list of chapter sizes. Find turns a chapter and slot into a row; GetRewardFlag combines that
 * row with the stars won and the claim flag, and the red dot asks it for each of the three slots.
 * Nothing is cached, so each answer follows the data as it stands. Chapters count from 1 in some
 * functions and from 0 where the parameter is `index`.
 */
#include "map/MapRewardRule.h"

#include <utility>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/UserManager.h"
#include "engine/Log.h"

namespace MapRewardRule {

namespace {

// Gives no value both for a missing cell and for one that is not a number, so callers handle the
// two alike.
std::optional<int> number(const ConfigTable& table, const std::string& key, std::string_view column) {
    const std::string* cell = table.find(key, column);
    return cell ? ConfigTable::ToInt(*cell) : std::nullopt;
}

}  // namespace

std::optional<Slot> Find(const ConfigTable& table, int chapter, int slot) {
    // Tries the keys "1" up to the row count, so rows must be numbered within that range to be
    // found. A missing key or an unreadable row is passed over, and the first row that matches the
    // chapter and slot wins.
    for (std::size_t k = 1; k <= table.size(); ++k) {
        const std::string key = std::to_string(k);
        if (!table.contains(key)) continue;
        const std::optional<int> mapid = number(table, key, "Mapid");
        const std::optional<int> index = number(table, key, "inumber");
        if (!mapid || !index) {
            engine::Log::error("MapReward: row ", key, " cannot be read (Mapid, inumber)");
            continue;
        }
        if (*mapid != chapter || *index != slot) continue;
        const std::optional<int> need = number(table, key, "iStar");
        if (!need) {
            engine::Log::error("MapReward: row ", key, " has no readable iStar; its slot is not claimable");
            return std::nullopt;
        }
        // The threshold has to be readable, but a missing reward type or count only becomes 0 and
        // the slot still counts as found.
        return Slot{key, *need, number(table, key, "Reward").value_or(0), number(table, key, "RewardCount").value_or(0)};
    }
    return std::nullopt;
}

std::optional<Slot> Find(int chapter, int slot) { return Find(DataManager::Instance().dDataMapReward, chapter, slot); }

std::string FlagKey(int chapter, int slot) {
    // Chapter 3, slot 2 gives "DB_MapReward3_2". Saved claims are found by this text, so another
    // format would make claimed rewards look open again.
    return "DB_MapReward" + std::to_string(chapter) + "_" + std::to_string(slot);
}

bool Claimed(int chapter, int slot) { return DataManager::Instance().GetUserDataI(FlagKey(chapter, slot)) == 1; }

bool GetRewardFlag(int iMapID, int iIndex, int iMapStart) {
    const std::optional<Slot> row = Find(iMapID, iIndex);
    // The row is tested first, since `need` can be read only when one was found; exactly the
    // needed number of stars is enough.
    return row && iMapStart >= row->need && !Claimed(iMapID, iIndex);
}

bool MapRewardHondianRes(int index) {
    const int stars = UserManager::Instance().GetMapStar(index);
    for (int s = 1; s <= 3; ++s)
        if (GetRewardFlag(index + 1, s, stars)) return true;
    return false;
}

std::string StarCatcherPicture(int won, int possible) {
    const char* kind = "0";
    if (possible > 0 && won > 0) {
        if (won >= possible) kind = "3";
        else if (won * 10 >= possible * 6) kind = "2";
        else kind = "1";
    }
    return std::string("Img/levelmap/level_starcatcher_") + kind;
}

float StarFraction(int won, int possible) {
    // Also keeps a chapter without possible stars from dividing by zero.
    if (possible <= 0 || won <= 0) return 0;
    return won >= possible ? 1.0f : static_cast<float>(won) / static_cast<float>(possible);
}

std::optional<std::pair<std::string, std::string>> MapNumber(int chapter) {
    // With three rows a chapter in order this is the chapter's last row: chapter 2 reads row "6".
    const std::string key = std::to_string(3 * chapter);
    const ConfigTable& table = DataManager::Instance().dDataMapReward;
    const std::string* cell = table.find(key, "mapnumber");
    const std::size_t bang = cell ? cell->find('!') : std::string::npos;
    if (bang == std::string::npos) {
        // A table that failed to load was reported when it was read.
        if (!table.empty()) engine::Log::error("MapReward: row ", key, " has no \"mapnumber\" of two parts");
        return std::nullopt;
    }
    // Splits at the first "!" and drops it; any later one stays in the second part.
    return std::make_pair(cell->substr(0, bang), cell->substr(bang + 1));
}

int LevelCount(int index) {
    const std::vector<int>& sizes = DataManager::Instance().LMapBtnCount;
    // An index outside the list counts as a chapter without levels, so callers need no range
    // check.
    return index >= 0 && static_cast<std::size_t>(index) < sizes.size() ? sizes[static_cast<std::size_t>(index)] : 0;
}

int FirstLevel(int index) {
    int first = 1;
    // Adds up the sizes of the chapters before this one: with sizes 15 and 20, index 2 starts at
    // level 1 + 15 + 20 = 36, and index 0 starts at 1.
    for (int k = 0; k < index; ++k) first += LevelCount(k);
    return first;
}

}  // namespace MapRewardRule
