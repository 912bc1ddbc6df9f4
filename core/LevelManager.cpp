/*
 * Loads a level file into the manager's fields and keeps the counts an attempt runs on: shots,
 * buckets, goal and lives. StartLevelAttempt calls LoadLevelData, which settles the id and file
 * name, clears the last attempt with resetAttempt, reads a LevelFile and passes it to applyFile;
 * that ends with FailedGoGame, which adds help on a level lost before. During play CutBubble
 * counts the shots down and CheckBubble tells whether any are left to fire. Lives are a stored
 * count paired with a stored time at which they will be full, and CutLove and AddLove adjust the
 * two together.
 */
#include "core/LevelManager.h"

#include <algorithm>
#include <array>
#include <climits>
#include <limits>

#include "core/DataManager.h"
#include "core/InLevelDisplay.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelFile.h"
#include "core/TestScript.h"
#include "core/UserLevelManager.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "core/sound/SoundController.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FireBase.h"
#include "core/platform/aliyunlog.h"

namespace {

TestScript& store() { return TestScript::Instance(); }

int toStoredInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The failure assistance: by level band and losses of the level (1, 2, 3 or more),
// extra shots, the pre-level boosters given free, and whether one more bucket
// skill is granted.
struct Assistance {
    int shots;
    std::array<bool, 4> boosters;  // boosters 0 to 3
    bool extraBucket;
};
struct AssistanceBand {
    // Inclusive, and the first band that fits wins, so level 50 takes the first band and 51 the
    // second. The rows must stay in rising order.
    int upToLevel;
    std::array<Assistance, 3> byLosses;
};
constexpr std::array<AssistanceBand, 4> kAssistance = {{
    {50, {{{5, {false, true, false, false}, false},
           {8, {false, true, true, false}, false},
           {8, {false, true, true, false}, false}}}},
    {150, {{{3, {}, false},
            {3, {false, true, false, false}, false},
            {5, {true, true, false, false}, true}}}},
    {200, {{{3, {}, false},
            {3, {false, true, false, false}, false},
            {3, {false, true, true, false}, false}}}},
    // Every higher id, challenge and boss levels included.
    {INT_MAX, {{{3, {}, false}, {3, {}, false}, {3, {}, false}}}},
}};

}  // namespace

std::string LevelManager::LevelResourceName(int id) {
    std::string name = "Level_" + std::to_string(id);
    if (IsChallengeLevel(id) || IsBossLevel(id)) return name;
    if (id > kLastUnsuffixedMapLevel) name += "_1";
    return name;
}

// Runs before the file is read, so a failed load leaves zeros here and not the counts of the level
// before. An iLevelType of 0 is outside the 1 to 2 that a file can give.
void LevelManager::resetAttempt() {
    star1 = star2 = star3 = 0;
    iNowStar = 0;
    G1 = G2 = G3 = G4 = G5 = 0;
    RBubbleSum = 0;
    iBubbleCount = 0;
    iBubbleCountOver = 0;
    iBubbleUseCount = 0;
    iLevelType = 0;
    iLevelCount = 0;
    R1 = R2 = R3 = R4 = 0;
    bstartbubble = false;
    bflylevel = false;
    ijiesuanScore = 1000;
    aliyunlog::ClearUseSkill();
    DataManager::Instance().bLevel3OpenPlay = false;
}

// An iLevelID of -1 stands for the level held in iNowSelectLevelIndex. With bwww set and a
// document given, that document is read and no resource is loaded. After a false result bLoadOver
// is still false and the level lists are empty.
bool LevelManager::LoadLevelData(int iLevelID, bool bwww, const LevelDocument* www_dJsonData,
                                 GameSceneType gameSceneType) {
    DataManager& data = DataManager::Instance();
    data.bRateUsUIOpen = false;
    bBossHuang3Change = 0;
    bLoadOver = false;
    bBossHuang = false;
    bBossHuangReward = true;

    int id = iLevelID == -1 ? iNowSelectLevelIndex : iLevelID;

    if (IsBossLevel(id)) {
        int offset = engine::Engine::get().random().rangeInclusive(1, kBossCount);
        // The first boss level ever entered is always the first one.
        if (data.GetUserDataI("DB_FirstInHuangchong") == 0) {
            data.SaveUserDate("DB_FirstInHuangchong", 1);
            offset = 1;
        }
        // From the base, not from the id held: a second load of the same
        // attempt must still name one of the boss files.
        iNowSelectLevelIndex = kBossBase + offset;
        id = iNowSelectLevelIndex;
        LTbubbleBoss.clear();
        if (InLevelDisplay* ui = InLevelDisplay::Get()) ui->CheckBossLevel();
    }

    std::string prefix = "Data/level/";
    std::string name;
    if (gameSceneType == GameSceneType::normal) {
        name = LevelResourceName(id);
    } else if (gameSceneType == GameSceneType::fuben) {
        EventLevelSource event;
        if (CurrentEventLevel && CurrentEventLevel(event)) {
            name = std::to_string(event.step);
            prefix = event.folder;
        } else {
            // The name stays empty, which ends in the "no level file to load" error below unless a
            // document was passed in or the id is a boss level.
            engine::Log::error("LevelManager.LoadLevelData: level ", id, ": no event-mode state to name the level");
        }
    }
    if (IsBossLevel(id)) {
        name = "Level_" + std::to_string(id);
        bBossHuang = true;
    }

    resetAttempt();

    std::string error;
    std::optional<LevelFile> file;
    const std::string path = prefix + name;
    if (bwww && www_dJsonData) {
        file = LevelFile::Read(*www_dJsonData, error);
    } else if (name.empty()) {
        error = "no level file to load";
    } else if (auto text = engine::Engine::get().resources().loadText(path)) {
        file = LevelFile::Read(std::move(*text), error);
    } else {
        error = "the level file is missing";
    }
    if (!file) {
        engine::Log::error("LevelManager.LoadLevelData: level ", id, " (", path, "): ", error);
        // Nothing of the previous level may pass for this one.
        gemSpawnChance.clear();
        LTbubble.clear();
        LTsub.clear();
        Lqvsub.clear();
        LTDown.clear();
        dJsonData = LevelDocument();
        return false;
    }
    applyFile(*file, id);
    return true;
}

void LevelManager::applyFile(LevelFile& file, int id) {
    DataManager& data = DataManager::Instance();

    iBubbleCount = file.BallNumber;
    // With dareIndex 0 the file's count is recorded in iDareBushu, the value that later levels of
    // a challenge chain start from in place of their own file's count.
    if (dareIndex == 0) data.iDareBushu = file.BallNumber;
    // Later levels of a challenge chain play on with the shots left over.
    if (IsChallengeLevel(id) && dareIndex > 0) iBubbleCount = data.iDareBushu;
    iFailureAll += 1;
    const int sent = store().GetIntInRange(Keys::PerObject("DB_Level", id), 0, InitGame::kMaxLevelBubbles, 0);
    // A stored count for this level replaces both the file's and the chain's. The floor comes
    // after it, so a stored 1 still gives 3 shots.
    if (sent >= 1) iBubbleCount = sent;
    if (iBubbleCount <= 2) iBubbleCount = 3;

    star1 = file.star1;
    star2 = file.star2;
    star3 = file.star3;

    R1 = file.R[0];
    R2 = file.R[1];
    R3 = file.R[2];
    R4 = file.R[3];

    G1 = file.G[0];
    G2 = file.G[1];
    G3 = file.G[2];
    G4 = file.G[3];
    G5 = file.G[4];
    if (IsChallengeLevel(id) && file.bGangComplete) grantChallengeBuckets();

    iLevelType = file.iLevelType;
    iLevelCount = file.iLevelCount;
    bRstart7 = false;

    gemSpawnChance = std::move(file.ObjChance);
    LTbubble = std::move(file.bubble);
    if (bBossHuang) LTbubbleBoss = LTbubble;
    LTsub = std::move(file.sub);
    Lqvsub = std::move(file.qvsub);
    bflylevel = !Lqvsub.empty();

    if (InLevelDisplay* ui = InLevelDisplay::Get()) {
        if (engine::Node* icon = ui->mubiaoiCon1.get()) icon->setActive(!bflylevel);
        if (engine::Node* icon = ui->mubiaoiCon2.get()) icon->setActive(bflylevel);
    }

    LTDown = std::move(file.down);
    dJsonData = std::move(file.document);

    if (InLevelGoal* goal = InLevelGoal::Get()) goal->InitMubiao();
    aliyunlog::LevelLog("enter");
    bLoadOver = true;
    bGoNextMap = false;
    bExit = false;
    bFirstInMap = false;
    bRstart = false;
    bLastWin = false;
    bLoseGame = false;
    data.bFirstLose = true;
    if (FireBase::Action && FaceBookApi::Action && FaceBookApi::Action->bLoginState) {
        FireBase::Action->bSearchNoShow = true;
        FireBase::Action->UnitySearchRankScore(FaceBookApi::Action->LFacebookFriend, 0);
    }
    if (SoundController::action) SoundController::action->ClearPlay();
    if (InLevelDisplay* ui = InLevelDisplay::Get()) ui->InitStarData();
    isNew = true;
    // Has to follow the assignments above: it adds to iBubbleCount and may set a bucket field, and
    // they would overwrite both.
    FailedGoGame();
}

// On top of the file's buckets, never clearing one: each of buckets 1, 2, 4 and
// 5 by its own chance, and when that gave none, exactly one of them.
void LevelManager::grantChallengeBuckets() {
    engine::Random& random = engine::Engine::get().random();
    if (random.range(0, 1000) < 150) G1 = 1;
    if (random.range(0, 1000) < 350) G2 = 1;
    if (random.range(0, 1000) < 350) G4 = 1;
    if (random.range(0, 1000) < 350) G5 = 1;
    // The sum includes what the file gave, so a file with bucket 2 set to 1 skips the fallback
    // even when the rolls miss. Bucket 3 has no say in it.
    if (G1 + G2 + G4 + G5 != 0) return;
    // The limits 50, 350 and 650 split draws of 0 to 999 into shares of 50, 300, 300 and 350; an r
    // of 400 gives bucket 4.
    const int r = random.range(0, 1000);
    if (r < 50) G1 = 1;
    else if (r < 350) G2 = 1;
    else if (r < 650) G4 = 1;
    else G5 = 1;
}

bool LevelManager::StartLevelAttempt(GameSceneType gameSceneType) {
    // Loading first means a level that cannot be read costs no life.
    if (!LoadLevelData(-1, false, nullptr, gameSceneType)) return false;
    if (gameSceneType == GameSceneType::normal) CutLove();
    return true;
}

// The count drops even with no display or after a win, but RBubbleSum grows in neither case.
void LevelManager::CutBubble() {
    bstartbubble = true;
    iBubbleCount -= 1;
    InLevelDisplay* ui = InLevelDisplay::Get();
    if (!ui) return;
    ui->LoadBubbleCount(false);
    if (InLevelGoal::bWin) return;
    RBubbleSum += 1;
    if (iBubbleCount == 10) {
        // isNew is set again by each successful load, so if added shots bring the count back to 10
        // within an attempt, the notice is not repeated.
        if (!isNew) return;
        isNew = false;
        if (SoundController::action) SoundController::action->playNow("b_remain_10_bubbles", true, 300);
        ui->ShowTipBubbleObj();
        ui->CreateNowBuyBubble();
        ui->PlaySkillAniRandmo();
    }
    if (iBubbleCount == 5)
        if (InLevelGoal* goal = InLevelGoal::Get()) goal->Liuhan();
}

bool LevelManager::CheckBubble() const {
    if (InLevelGoal::Get() && InLevelGoal::bWin) return false;
    return iBubbleCount > 0;
}

int LevelManager::LoveCount() const {
    const std::string key = Keys::Plain("DB_LoveCount");
    // A player with no stored count has full lives, while a stored 0 is a real 0.
    if (!store().i_HasKey(key)) return DataManager::Instance().iLoveMaxAll;
    return store().GetInt(key, 0);
}

void LevelManager::CutLove() {
    if (UserManager::Instance().getLoveInfinite() > 0) return;
    const int lives = LoveCount();
    if (lives <= 0) {
        engine::Log::warning("LevelManager.CutLove: no life left to spend");
        return;
    }
    DataManager& data = DataManager::Instance();
    data.SaveUserDate("DB_LoveCount", lives - 1);
    // Still at or above the maximum, as when 7 becomes 6 with a maximum of 5: nothing has to
    // refill, so the full time is left alone.
    if (lives - 1 >= data.iLoveMaxAll) return;
    long long deadline = data.GetUserDataI("DB_FullLoveTime");
    const long long now = Util::GetNowTime();
    // A full time already past restarts from now; one still ahead is pushed back by another
    // ResTime. With the old time past, two lives spent at time 1000 give 1000 + ResTime and then
    // 1000 + 2 * ResTime.
    if (now >= deadline) deadline = now;
    data.SaveUserDate("DB_FullLoveTime", toStoredInt(deadline + ResTime));
}

void LevelManager::AddLove(int iCount) {
    if (iCount <= 0) return;
    DataManager& data = DataManager::Instance();
    const int lives = LoveCount();
    if (lives < data.iLoveMaxAll) {
        // Lives above the maximum do not shorten the wait. With 4 of 5 lives and 3 added, gained
        // is 1, so the full time comes forward by one ResTime while the count becomes 7.
        const long long gained = std::min(iCount, data.iLoveMaxAll - lives);
        const long long deadline = data.GetUserDataI("DB_FullLoveTime");
        data.SaveUserDate("DB_FullLoveTime", toStoredInt(std::max(deadline - gained * ResTime, 0LL)));
    }
    data.SaveUserDate("DB_LoveCount", toStoredInt(static_cast<long long>(lives) + iCount));
}

// Tests for exactly 1, so a file value such as 2 does not count as granted.
bool LevelManager::GetGangSkill(int iGangID) const {
    switch (iGangID) {
        case 1: return G1 == 1;
        case 2: return G2 == 1;
        case 3: return G3 == 1;
        case 4: return G4 == 1;
        case 5: return G5 == 1;
        default: return false;
    }
}

void LevelManager::FailedGoGame() {
    // Cleared before the early return, so marks from an earlier attempt do not survive on a level
    // without losses.
    Skill_Select_0_Gamelose = Skill_Select_1_Gamelose = Skill_Select_2_Gamelose = Skill_Select_3_Gamelose = false;
    const int losses = store().GetInt(Keys::PerObject("UserLevelGamelose", iNowSelectLevelIndex), 0);
    if (losses <= 0) return;
    const int level = iNowSelectLevelIndex;
    // The last band reaches INT_MAX, so the search finds one for any level and its result can be
    // dereferenced. Level 120 with 7 losses takes the band up to 150 and index min(7, 3) - 1 = 2:
    // 5 shots, boosters 0 and 1, and a bucket.
    const AssistanceBand& band =
        *std::find_if(kAssistance.begin(), kAssistance.end(), [level](const AssistanceBand& b) { return level <= b.upToLevel; });
    const Assistance& help = band.byLosses[static_cast<std::size_t>(std::min(losses, 3) - 1)];

    iBubbleCount += help.shots;
    bool* marks[4] = {&Skill_Select_0_Gamelose, &Skill_Select_1_Gamelose, &Skill_Select_2_Gamelose,
                      &Skill_Select_3_Gamelose};
    for (int k = 0; k < 4; ++k) {
        if (!help.boosters[static_cast<std::size_t>(k)]) continue;
        DataManager::Instance().SaveUserDate("DB_Skill_SelectNew_" + std::to_string(k), 1);
        *marks[k] = true;
    }
    if (help.extraBucket) {
        // One bucket skill among those not granted yet, all equally likely.
        int* buckets[4] = {&G1, &G2, &G4, &G5};
        std::array<int*, 4> missing{};
        int count = 0;
        for (int* g : buckets)
            if (*g == 0) missing[static_cast<std::size_t>(count++)] = g;
        if (count > 0) {
            // Each missing bucket owns 100 consecutive draws: with three missing, an r of 250
            // gives index 2, the third pointer.
            const int r = engine::Engine::get().random().range(0, 100 * count);
            *missing[static_cast<std::size_t>(r / 100)] = 1;
        }
    }
}

void LevelManager::LogGangUSE(int GangID) {
    if (!FireBase::Action) return;
    // Up to level 30 the tier is sent as 0 and the user's level is not looked up.
    const int tier = iNowSelectLevelIndex <= 30 ? 0 : UserLevelManager::Instance().GetUserLevel();
    FireBase::Action->UnityWriteLog("LOG_GangUSE", engine::Log::join(iNowSelectLevelIndex, "|", tier, "|", GangID));
}

void LevelManager::LogSKILL_USE(int SkillID, int /*iGameScene*/) {
    // Passes 1 to SetPassTask under a name built from the id, "SKILL3" for 3; no log line is
    // written here and the scene argument is not used.
    UserManager::Instance().SetPassTask("SKILL" + std::to_string(SkillID), 1);
}
