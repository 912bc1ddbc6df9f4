#pragma once
// The chapter star rewards' one rule, shared by the reward panel, the map's
// red dot and the chapter list: slot s (1 to 3) of chapter c is claimable when
// the reward table has a row for (c, s), the chapter's stars reach its "iStar"
// and "DB_MapReward" + c + "_" + s is not 1.
//
// The table's rows are keyed "1", "2", ... and scanned in that order; the first
// row whose "Mapid" and "inumber" match is the slot's. A row whose numbers
// cannot be read is logged with its key and skipped, so its slot is never
// claimable and nothing else stops.
#include <optional>
#include <string>

class ConfigTable;

namespace MapRewardRule {

// One slot's row, with its numbers read.
struct Slot {
    std::string key;  // the row key
    int need = 0;     // "iStar"
    int type = 0;     // "Reward"
    int count = 0;    // "RewardCount"
};

// The row of (chapter, slot) in the table; none when the table has no readable one.
std::optional<Slot> Find(const ConfigTable& table, int chapter, int slot);
std::optional<Slot> Find(int chapter, int slot);  // in the loaded chapter reward table

// "DB_MapReward" + chapter + "_" + slot.
std::string FlagKey(int chapter, int slot);
bool Claimed(int chapter, int slot);

// The claim rule, with the chapter's stars given.
bool GetRewardFlag(int iMapID, int iIndex, int iMapStart);
// Any of slots 1, 2, 3 of page `index` (chapter index + 1) is claimable with its stars now.
bool MapRewardHondianRes(int index);

// The star catcher of a chapter's stars won against its maximum: "..._0" with
// none, "..._3" with all, "..._2" from 60 percent (compared in whole numbers),
// else "..._1". A maximum of 0 reads as nothing won.
std::string StarCatcherPicture(int won, int possible);
// The fill of the stars won against the maximum, 0 to 1.
float StarFraction(int won, int possible);

// The two parts of the "mapnumber" cell of row 3 x chapter, split at "!";
// none (logged, unless the table is empty) when the row or the "!" is missing.
std::optional<std::pair<std::string, std::string>> MapNumber(int chapter);

// Levels, stars and thresholds of chapter index i (0-based).
int LevelCount(int index);
int FirstLevel(int index);

}  // namespace MapRewardRule
