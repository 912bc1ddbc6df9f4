#pragma once
// The level being played: what its file says, the shots left, the lives and
// their refill deadline, the failure assistance, the challenge-chain position
// and the flags the result windows leave for the map.
//
// Lives live in the player store ("DB_LoveCount", "DB_FullLoveTime"); the
// unlimited-lives end time is kept by UserManager.
#include <string>
#include <string_view>
#include <vector>

#include "core/BUBBLEDATA.h"
#include "core/GameSceneType.h"
#include "core/LevelDocument.h"
#include "core/Singleton.h"

class LevelFile;

// The event mode's current level: the folder of its event group and the step of
// its chain to play next.
struct EventLevelSource {
    std::string folder;
    int step = 0;
};

class LevelManager : public Singleton<LevelManager> {
public:
    // One palette entry of a level: a bubble kind and its odds value.
    struct LevelObject {
        std::string key;
        int value = 0;
    };

    // The event mode's state lives above the game core: the side modes fill
    // this when they register; empty, or answering false, when there is none.
    static inline bool (*CurrentEventLevel)(EventLevelSource& out) = nullptr;

    // Highest map level id.
    static constexpr int iMaxLevelID = 600;
    // Levels and the language and flower tables from a web address instead of
    // the resources: off in this edition, and nothing switches it on.
    static constexpr bool bWwwDataFlag = false;

    // Level id ranges.
    static constexpr int kChallengeFirst = 10001;
    static constexpr int kChallengeLast = 19999;
    static constexpr int kBossBase = 80000;  // the flower mode selects this; the loader adds 1 to 10
    static constexpr int kBossCount = 10;
    static constexpr int kLastUnsuffixedMapLevel = 101;
    static bool IsChallengeLevel(int id) { return id >= kChallengeFirst && id <= kChallengeLast; }
    static bool IsBossLevel(int id) { return id >= kBossBase; }

    // ---- hand-offs between a level and the map
    bool bExit = false;
    bool bFirstInMap = true;
    bool bRstart = false;
    bool bRstart2 = false, bRstart3 = false, bRstart4 = false, bRstart5 = false, bRstart6 = false, bRstart7 = false;
    bool bLastWin = false;
    int ijiesuanScore = 1000;  // score of the next bubble cleared in the win sweep
    int iFailure = 0;          // failures in a row on iLastFailureLevelID
    bool bLoseGame = false;
    int iLastFailureLevelID = 0;
    bool bstartbubble = false;  // the attempt's first shot has been fired

    // ---- what the level file gave
    LevelDocument dJsonData;
    std::vector<LevelObject> gemSpawnChance;
    std::vector<BUBBLEDATA> LTbubble;
    std::vector<BUBBLEDATA> LTsub;
    std::vector<BUBBLEDATA> Lqvsub;
    bool bflylevel = false;
    std::vector<BUBBLEDATA> LTDown;

    int iBubbleCount = 0;      // shots left
    int iBubbleCountOver = 0;  // shots left when the win sweep began
    int iBubbleUseCount = 0;
    int iLevelType = 0;
    int iLevelCount = 0;       // elves to free
    int star1 = 0, star2 = 0, star3 = 0;
    int G1 = 0, G2 = 0, G3 = 0, G4 = 0, G5 = 0;  // bucket skills granted (1)
    int RBubbleSum = 0;        // shots fired before the goal was met
    int R1 = 0, R2 = 0, R3 = 0, R4 = 0;  // preset ready bubbles; 0 = drawn at random
    int iNowStar = 0;
    int iNowScore = 0;
    int iNowSelectLevelIndex = 1;
    bool bOpenPlay = false;
    int iFailureAll = 0;       // loads since the last win
    bool bOpenNewLevel = false;
    bool bGoNextMap = false;
    int dareIndex = 0;         // position in the challenge chain, 0 to 4
    std::vector<int> dareLevels;
    bool bLoadOver = false;
    bool bBossHuang = false;
    bool bBossHuangReward = false;
    int bBossHuang3Change = 0;  // the boss acts on every third resolved shot
    std::vector<BUBBLEDATA> LTbubbleBoss;
    bool Skill_Select_0_Gamelose = false;
    bool Skill_Select_1_Gamelose = false;
    bool Skill_Select_2_Gamelose = false;
    bool Skill_Select_3_Gamelose = false;
    bool isNew = false;  // the ten-shots-left warning is still to come
    int ResTime = 1800;  // seconds to refill one life

    // ---- the level file
    // Loads a level (-1: the selected one) into the fields above. Returns false,
    // with an error logged that names the level, when the file is missing or
    // broken; the level is then not set up and the caller goes back to the map.
    // `bwww` with a document hands in one already parsed.
    bool LoadLevelData(int iLevelID = -1, bool bwww = false, const LevelDocument* www_dJsonData = nullptr,
                       GameSceneType gameSceneType = GameSceneType::normal);
    // The board's start of an attempt: loads the selected level and, when it
    // loaded and is not an event-mode level, spends its life. A level that did
    // not load costs nothing.
    bool StartLevelAttempt(GameSceneType gameSceneType);
    // "Level_" + id, with "_1" from 102 on for map-rule ids.
    static std::string LevelResourceName(int id);

    // ---- shots
    void CutBubble();
    bool CheckBubble() const;

    // ---- lives
    void CutLove();
    void AddLove(int iCount);
    // "DB_LoveCount", or the maximum when the player has none stored yet.
    int LoveCount() const;

    // ---- buckets and assistance
    bool GetGangSkill(int iGangID) const;
    void FailedGoGame();

    // ---- logs
    void LogGangUSE(int GangID);
    void LogSKILL_USE(int SkillID, int iGameScene);

protected:
    void Init() override {}

private:
    void resetAttempt();
    void applyFile(LevelFile& file, int id);
    void grantChallengeBuckets();
};
