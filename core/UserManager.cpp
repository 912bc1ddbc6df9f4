/*
 * Keeps the player's progress, counters and timed rights in the player store, reached through
 * DataManager and TestScript. A passed level goes through SetLevelStarAndScore, which feeds the
 * day's counters, keeps a better result, moves the progress mark and opens the next chapter when
 * the level ends one. LoadNowPassLevelNumber has to run before that, because passes are compared
 * with the cached progress and not with the stored one. Unlimited lives and the flower doubling
 * are stored as absolute end seconds, so the time left follows from the clock. Function pointers,
 * skipped while null, tell the screens of changes.
 */
#include "core/UserManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/SkillTimeList.h"
#include "core/TestScript.h"
#include "core/UserLevelManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "core/platform/FireBase.h"
#include "core/platform/FirebaseController.h"

namespace {

DataManager& data() { return DataManager::Instance(); }

// Sums are made in 64 bits and cut to the int range here: 2147483647 + 5 stays 2147483647 instead
// of overflowing.
int saturate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Today's counters follow the network day ("0" while none is known).
std::string taskKey(std::string_view sType) { return Keys::PerNetDay("DB_TaskCount" + std::string(sType)); }

// A flower event window ("start" and "end" days, local midnight) that holds now.
struct HuaWindow {
    // Kept as the table's text, because it becomes part of a stored flag's name and is handed out
    // as an id.
    std::string start;
    std::int64_t end = 0;
};
// Calls f for the windows that hold now until f returns true. Both ends count, and the end is the
// midnight that begins the "end" day: "20240101" to "20240103" closes as 3 January starts. A row
// lacking either field is skipped silently; a day that does not parse is logged by StringToIntTime
// and its row skipped.
template <class F>
void forEachRunningHuaWindow(F&& f) {
    const std::int64_t now = Util::GetNowTime();
    for (const auto& [key, row] : data().dDataHua5) {
        const std::string* startText = row.find("start");
        const std::string* endText = row.find("end");
        if (!startText || !endText) continue;
        const auto start = Util::StringToIntTime(*startText);
        const auto end = Util::StringToIntTime(*endText);
        if (!start || !end || now < *start || now > *end) continue;
        if (f(HuaWindow{*startText, *end})) return;
    }
}

}  // namespace

// ---- progress

void UserManager::LoadNowPassLevelNumber() {
    iNowPassLevelID = data().GetUserDataI("DB_iNowPassLevelID", 0, LevelManager::iMaxLevelID);
    iNowMapID = data().GetUserDataI("DB_iNowMapID");
}

void UserManager::SetNowPassLevelNumber(int iPassLevelID, int iStar, int iScore) {
    SetLevelStarAndScore(iPassLevelID, iStar, iScore);
    FirebaseController::ExitLevel(1);
}

void UserManager::SetLevelStarAndScore(int iPassLevelID, int iStar, int iScore) {
    // A three-star pass feeds two counters, "PassStar3" and "starCount3"; a two-star pass feeds
    // "starCount2" alone.
    if (iStar > 2) SetPassTask("PassStar3", 1);
    SetPassTask("starCount" + std::to_string(iStar), 1);

    // Challenge and boss levels only count the streak.
    if (iPassLevelID > LevelManager::iMaxLevelID) {
        iPassLevelCount += 1;
        SetPassTask("PassLevelCount", iPassLevelCount);
        return;
    }

    // Stars are kept only together with a better score.
    if (data().GetUserDataI("DB_LevelScore_" + std::to_string(iPassLevelID)) < iScore) {
        data().SaveUserDate("DB_LevelStar_" + std::to_string(iPassLevelID), iStar);
        data().SaveUserDate("DB_LevelScore_" + std::to_string(iPassLevelID), iScore);
        // Has to follow both saves, since UpdateScore reads the stars and the score back from the
        // store.
        UpdateScore(iPassLevelID);
    }

    // Only a level above the mark moves it and extends the streak: with 41 reached, passing 42
    // does both, while passing 41 again sets the streak to 0. The day's best streak already stored
    // is not lowered by that.
    if (iPassLevelID > iNowPassLevelID) {
        iPassLevelCount += 1;
        SetPassTask("PassLevelCount", iPassLevelCount);
        if (iPassLevelID != LevelManager::iMaxLevelID) LevelManager::Instance().bOpenNewLevel = true;
        iNowPassLevelID = iPassLevelID;
        if (iPassLevelID == 1 || iPassLevelID == 2) {
            data().iFirstLoginGameLoadCloud = 1;
            data().SaveUserDate("DB_FirstLoginGameLoadCloud", 1);
        }
        // Saved before the chapter check, because GoNextMap reads this key from the store to see
        // whether the last map level has been passed.
        data().SaveUserDate("DB_iNowPassLevelID", iNowPassLevelID);
        for (int last : data().LMapEndBtnID)
            if (last == iPassLevelID) GoNextMap();
    } else {
        iPassLevelCount = 0;
    }
}

void UserManager::GoNextMap() {
    if (iNowMapID > iMapCount) return;
    if (data().GetUserDataI("DB_iNowPassLevelID") == LevelManager::iMaxLevelID) return;
    SetNowMapID(iNowMapID + 1);
    LevelManager::Instance().bGoNextMap = true;
}

void UserManager::SetNowMapID(int iNowMapid) {
    // A chapter outside 0 to 25 is ignored, which leaves the cached and the stored number as they
    // were.
    if (iNowMapid < 0 || iNowMapid >= iMapCount) return;
    iNowMapID = iNowMapid;
    data().SaveUserDate("DB_iNowMapID", iNowMapID);
}

int UserManager::GetMapForLevelID(int indexLevel) const {
    // Levels past the last map level are looked up as that last one, so they share its chapter. A
    // level absent from the table is logged and gives chapter 0.
    const int level = std::min(indexLevel, LevelManager::iMaxLevelID);
    const auto it = data().dDataLevel_Map.find(level);
    if (it == data().dDataLevel_Map.end()) {
        engine::Log::error("UserManager.GetMapForLevelID: level ", indexLevel, " lies in no chapter");
        return 0;
    }
    return it->second;
}

int UserManager::GetMapStar(int indexMap) const {
    const std::vector<int>& sizes = data().LMapBtnCount;
    // Chapter 0 is taken as levels 1 to 10. For a later one the first level is 1 plus the sizes
    // before it: with sizes 10, 15 and 20, chapter 2 covers levels 26 to 45.
    int first = 1;
    int count = 10;
    if (indexMap >= 1) {
        if (static_cast<std::size_t>(indexMap) >= sizes.size()) return 0;
        for (int k = 0; k < indexMap; ++k) first += sizes[static_cast<std::size_t>(k)];
        count = sizes[static_cast<std::size_t>(indexMap)];
    }
    int stars = 0;
    for (int level = first; level < first + count; ++level)
        stars += data().GetUserDataI("DB_LevelStar_" + std::to_string(level));
    return stars;
}

int UserManager::GetLevelStar(int iNumber) const {
    // Levels above the progress mark report 0 without a look at the store.
    if (iNumber > iNowPassLevelID) return 0;
    return data().GetUserDataI("DB_LevelStar_" + std::to_string(iNumber));
}

bool UserManager::UpdateScore(int iPassLevelID) {
    const int stars = data().GetUserDataI("DB_LevelStar_" + std::to_string(iPassLevelID));
    const int score = data().GetUserDataI("DB_LevelScore_" + std::to_string(iPassLevelID));
    // A result without stars, or with a score of 100 or less, is not sent. True means that the
    // result qualified, and it is returned even when no FireBase::Action is set to receive it.
    if (stars <= 0 || score <= 100) return false;
    if (FireBase::Action) FireBase::Action->UnityUpdateScore(iPassLevelID, stars, score);
    return true;
}

void UserManager::EnterLog() {
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    // Levels up to 30 are logged with tier 0: level 30 gives "30|0" and level 31 gives "31|1".
    const int tier = level <= 30 ? 0 : UserLevelManager::Instance().GetUserLevel();
    if (FireBase::Action) FireBase::Action->UnityWriteLog("LOG_LevelEnter", engine::Log::join(level, "|", tier));
}

// ---- task counters

void UserManager::SetPassTask(std::string_view sType, int iCount) {
    // The day is part of the key, so a new network day starts on a fresh counter and no reset step
    // is needed.
    const std::string key = taskKey(sType);
    TestScript& store = TestScript::Instance();
    const int stored = store.GetInt(key, 0);
    // The streak task keeps the day's best, not a sum.
    if (sType == "PassLevelCount") {
        if (iCount > stored) store.SetInt(key, iCount);
        return;
    }
    store.SetInt(key, saturate(static_cast<long long>(stored) + iCount));
}

int UserManager::GetTaskCount(std::string_view sType) const { return TestScript::Instance().GetInt(taskKey(sType), 0); }

void UserManager::SetPassTask1(std::string_view sType, int iCount) {
    const std::string name = "DB_TaskCount1" + std::string(sType);
    // This key carries no day, so the count runs on across days, unlike that of SetPassTask.
    data().SaveUserDate(name, saturate(static_cast<long long>(data().GetUserDataI(name)) + iCount));
}

int UserManager::GetTaskCount1(std::string_view sType) const {
    return data().GetUserDataI("DB_TaskCount1" + std::string(sType));
}

// ---- unlimited lives

int UserManager::getLoveInfinite() {
    const long long end = data().GetUserDataI("DB_LoveInfinite");
    const long long left = end - Util::GetNowTime();
    if (end > 0 && left > 0) return saturate(left);
    // A passed end is overwritten with 0 once; later calls find 0 and write nothing.
    if (end != 0) data().SaveUserDate("DB_LoveInfinite", 0);
    return 0;
}

void UserManager::AddLoveInfinite(float iH) {
    // Paid to the second: half an hour is 1,800 s, an hour and a half 5,400 s.
    if (!(iH > 0.0f)) return;
    const double seconds = std::round(static_cast<double>(iH) * 3600.0);
    // Now plus the seconds left is the running end, or simply now when nothing is left, so time is
    // added to what remains: with 600 s left, half an hour more ends 2,400 s from now.
    const long long base = Util::GetNowTime() + getLoveInfinite();
    // The cap is applied in double, before the cast, because a huge iH would not fit in a 64-bit
    // integer. The test at the top has already turned away NaN along with zero and negative hours.
    const double end = std::min(static_cast<double>(base) + seconds, double{std::numeric_limits<int>::max()});
    data().SaveUserDate("DB_LoveInfinite", saturate(static_cast<long long>(end)));
}

// ---- timed boosters

void UserManager::ClearBackSkill() {
    // One clock reading serves all six lists, so their entries are judged against the same moment.
    // A list is written back only when RemoveFirst returns true.
    const std::int64_t now = Util::GetNowTime();
    for (int id = 1; id <= 6; ++id) {
        std::string list = SkillTimeList::Read(id);
        if (list.empty()) continue;
        // An entry that is no time can never be used: it goes like an expired one.
        if (SkillTimeList::RemoveFirst(list, [now](std::optional<std::int64_t> end) { return !end || *end - now <= 0; }))
            SkillTimeList::Write(id, list);
    }
}

int UserManager::iSKillCount() const {
    const std::int64_t now = Util::GetNowTime();
    long long total = 0;
    for (int id = 1; id <= 6; ++id) {
        // Timed copies count only in the China version, owned copies in both. A negative owned
        // count adds nothing, so it cannot reduce the share of the other boosters.
        if (InitGame::bChinaVersion) total += SkillTimeList::CountLive(SkillTimeList::Read(id), now);
        const int owned = data().GetUserDataI("DB_Skill_Count_" + std::to_string(id));
        if (owned >= 0) total += owned;
    }
    return saturate(total);
}

// ---- flower mode

void UserManager::AddHuaBi(int ibi) {
    data().SaveUserDate("DB_HuaBiCount", saturate(static_cast<long long>(GetHuaBi()) + ibi));
    engine::Log::info("iBi = ", ibi);
    // Runs after the save, so a hook that calls GetHuaBi sees the new count.
    if (InitHuaBi) InitHuaBi();
}

int UserManager::GetHuaBi() const { return data().GetUserDataI("DB_HuaBiCount"); }

// Gives the seconds left in the first running window, with 0 for closed. It also gives 0 while
// bEnios is set or before level 30 has been passed, whatever the windows say.
int UserManager::bOpenHua() const {
    if (InitGame::bEnios || iNowPassLevelID < 30) return 0;
    int left = 0;
    const std::int64_t now = Util::GetNowTime();
    forEachRunningHuaWindow([&](const HuaWindow& w) {
        left = saturate(w.end - now);
        return true;
    });
    return left;
}

bool UserManager::bOpenHuaUI() {
    bool announce = false;
    forEachRunningHuaWindow([&](const HuaWindow& w) {
        const std::string flag = "iFlagbOpenHuaUI" + w.start;
        // Each window has its own stored flag, named after its start day. Returning false for one
        // already announced keeps the search going, so a second window running at the same time
        // still gets its turn on a later call.
        if (data().GetUserDataI(flag) != 0) return false;
        data().SaveUserDate(flag, 1);
        announce = true;
        return true;
    });
    return announce;
}

// Gives the start day of the first running window, or an empty text when none is running. Unlike
// bOpenHua, it does not look at the level reached.
std::string UserManager::getHuaBuyID() const {
    std::string start;
    forEachRunningHuaWindow([&](const HuaWindow& w) {
        start = w.start;
        return true;
    });
    return start;
}

void UserManager::AddFeiliaoDouble(int iCount) {
    if (iCount <= 0) return;
    const double hours = data().dDataHua4.getFloat("4", "iConfigData", 0.0f);
    // The table holds hours per item: with 0.5 there, 3 items give 5,400 s.
    const long long seconds = static_cast<long long>(std::llround(iCount * hours * 3600.0));
    if (seconds <= 0) return;
    const int speed = ichengzhang ? ichengzhang() : 0;
    // Only whole spans of 600 s earn charges: speed 2 over 5,400 s gives 2 * 9 = 18. While the
    // ichengzhang hook is null the charges are 0, but the time is still added.
    const long long charges = static_cast<long long>(speed) * (seconds / 600);
    const long long now = Util::GetNowTime();
    const long long end = data().GetUserDataI("iFeiliaoDoubleiTime");
    // After a run has ended, its leftover charges are overwritten and the time counts from now. A
    // run still going, the end second included, has its charges and its end extended instead.
    if (end < now) {
        data().SaveUserDate("iFeiliaoDoubleiTimeShui", saturate(charges));
        data().SaveUserDate("iFeiliaoDoubleiTimeFei", saturate(charges));
        data().SaveUserDate("iFeiliaoDoubleiTime", saturate(now + seconds));
    } else {
        data().SaveUserDate("iFeiliaoDoubleiTimeShui", saturate(data().GetUserDataI("iFeiliaoDoubleiTimeShui") + charges));
        data().SaveUserDate("iFeiliaoDoubleiTimeFei", saturate(data().GetUserDataI("iFeiliaoDoubleiTimeFei") + charges));
        data().SaveUserDate("iFeiliaoDoubleiTime", saturate(end + seconds));
    }
}

void UserManager::CutDouble(int iType) {
    const char* name = iType == 0 ? "iFeiliaoDoubleiTimeShui" : "iFeiliaoDoubleiTimeFei";
    // Type 0 uses up one "Shui" charge and any other type one "Fei" charge; the floor keeps an
    // empty counter at 0.
    data().SaveUserDate(name, std::max(data().GetUserDataI(name) - 1, 0));
}

bool UserManager::ResFeiliaoDouble() {
    // The end second itself still counts as running. Past it all three fields are zeroed, so no
    // charges outlive their run.
    if (data().GetUserDataI("iFeiliaoDoubleiTime") >= Util::GetNowTime()) return true;
    data().SaveUserDate("iFeiliaoDoubleiTimeShui", 0);
    data().SaveUserDate("iFeiliaoDoubleiTimeFei", 0);
    data().SaveUserDate("iFeiliaoDoubleiTime", 0);
    return false;
}

void UserManager::KillHua() {
    for (const char* name : {"iHuaShuiCount1", "iHuaFeiCount1", "DB_HuaShuiStarTime", "DB_HuaFeiStarTime", "Huajieduan",
                             "HuajieduanOk", "DB_NowHuaID"})
        data().SaveUserDate(name, 0);
    // Read before its field is cleared, because it names one more key to clear: with 7 stored,
    // "DB_NowHuaRandID7" is set to 0 as well.
    const int identity = data().GetUserDataI("DB_NowHuaRandID");
    data().SaveUserDate("DB_NowHuaRandID", 0);
    data().SaveUserDate("DB_NowHuaRandID" + std::to_string(identity), 0);
    data().SaveUserDate("DB_NowHuangChong", 0);
    data().SaveUserDate("iinitjiankang", 0);
}

// ---- gift-pack offers

void UserManager::nextLb(bool second) {
    const char* mine = second ? "DB_NextLb2" : "DB_NextLb1";
    const char* other = second ? "DB_NextLb1" : "DB_NextLb2";
    // The pack on this button and the one on the other are both ruled out, so the new pick differs
    // from the two shown now.
    const int a = data().GetUserDataI(mine);
    const int b = data().GetUserDataI(other);
    const bool bought = data().GetUserDataI("First_Pay") == 1;
    // Drawing among the allowed ids is the same as redrawing until one is allowed.
    std::vector<int> allowed;
    for (int c = 2; c <= 13; ++c) {
        // Id 9 drops out after a first payment, and id 3 is kept off the second button. At most
        // four of the twelve ids go, so at least eight are left and the draw below has something
        // to index.
        if ((c == 9 && bought) || c == a || c == b || (second && c == 3)) continue;
        allowed.push_back(c);
    }
    const int pick = allowed[static_cast<std::size_t>(
        engine::Engine::get().random().range(0, static_cast<int>(allowed.size())))];
    data().SaveUserDate(mine, pick);
    if (ResLbUI) ResLbUI(second);
}

void UserManager::NextLb1() { nextLb(false); }
void UserManager::NextLb2() { nextLb(true); }

int UserManager::GetLb(int iR1, int iR2, int /*iR3*/) {
    engine::Random& random = engine::Engine::get().random();
    const int x = random.rangeInclusive(1, 100);
    // Both limits are exclusive: with iR1 = 11 and iR2 = 41, draws 1 to 10 give pack 4, draws 11
    // to 40 give one of packs 5 to 7, and the other 60 go on to the second draw.
    if (x < iR1) return 4;
    if (x < iR2) return random.rangeInclusive(5, 7);
    // Of the 99 equal outcomes, 32 give pack 2, 33 give pack 3 and 34 give pack 8.
    const int y = random.rangeInclusive(1, 99);
    if (y <= 32) return 2;
    if (y <= 65) return 3;
    return 8;
}

// ---- misc

std::string UserManager::initUserID() {
    // The cache is asked first, then the store, and an id is drawn only when both are empty.
    // Saving the drawn id lets later runs find the same one.
    if (!sUserID.empty()) return sUserID;
    std::string id = data().GetUserDataS("sRandomUserID");
    if (id.empty()) {
        engine::Random& random = engine::Engine::get().random();
        id.reserve(32);
        for (int k = 0; k < 32; ++k)
            id += constant[static_cast<std::size_t>(random.range(0, static_cast<int>(constant.size())))];
        data().SaveUserDate("sRandomUserID", id);
    }
    sUserID = id;
    return sUserID;
}

float UserManager::useMoneyCount() const { return data().GetUserDataF("DB_PayGOLDCount"); }
