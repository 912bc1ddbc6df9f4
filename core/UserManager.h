#pragma once
// The player's progress: highest passed level and chapter, the stars and best
// score of every level, task counters, unlimited lives, timed boosters, the
// flower mode's coins and doubling, and the map's gift-pack offers.
// Everything lives in the player store; only the two progress numbers, the
// pass streak and the random user id are cached here.
#include <string>
#include <string_view>

#include "core/Singleton.h"

class UserManager : public Singleton<UserManager> {
public:
    // Chapters of the world map.
    static constexpr int iMapCount = 26;
    // The alphabet of the random user id.
    static constexpr std::string_view constant = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // The flower mode's and the map's parts the player's data tells of a
    // change, which live above the game core: each fills its own when it
    // registers. Until then the calls are skipped and the speed is 0.
    static inline void (*InitHuaBi)() = nullptr;           // the flower shop shows the new coin count
    static inline int (*ichengzhang)() = nullptr;          // the flower's growth speed
    static inline void (*ResLbUI)(bool second) = nullptr;  // the second or deluxe pack's button shows its new pack

    int iNowPassLevelID = 0;  // highest map level passed ("DB_iNowPassLevelID")
    int iNowMapID = 0;        // current chapter, 0-based ("DB_iNowMapID")
    int iPassLevelCount = 0;  // levels passed in a row in this run
    bool busemoney12 = false;
    std::string sUserID;

    // ---- progress
    void LoadNowPassLevelNumber();
    void SetNowPassLevelNumber(int iPassLevelID, int iStar, int iScore);
    void SetLevelStarAndScore(int iPassLevelID, int iStar, int iScore);
    void GoNextMap();
    void SetNowMapID(int iNowMapid);
    int GetMapForLevelID(int indexLevel) const;
    int GetMapStar(int indexMap) const;
    int GetLevelStar(int iNumber) const;
    bool UpdateScore(int iPassLevelID);
    void EnterLog();
    void PassLevelAward(int /*iLevel*/) {}

    // ---- task counters: today's (keyed by the network day) and undated
    void SetPassTask(std::string_view sType, int iCount);
    int GetTaskCount(std::string_view sType) const;
    void SetPassTask1(std::string_view sType, int iCount);
    int GetTaskCount1(std::string_view sType) const;

    // ---- unlimited lives
    // Seconds of unlimited lives left; stores 0 once they have run out.
    int getLoveInfinite();
    // Adds unlimited lives for `iH` hours, to the second.
    void AddLoveInfinite(float iH);

    // ---- timed boosters
    // Drops, for each booster 1 to 6, the first timed copy that has expired.
    void ClearBackSkill();
    // All boosters 1 to 6 owned: counting timed copies with more than 60 s left.
    int iSKillCount() const;

    // ---- flower mode
    void AddHuaBi(int ibi);
    int GetHuaBi() const;
    int bOpenHua() const;
    bool bOpenHuaUI();
    std::string getHuaBuyID() const;
    void AddFeiliaoDouble(int iCount);
    void CutDouble(int iType);
    bool ResFeiliaoDouble();
    void KillHua();

    // ---- gift-pack offers
    void NextLb1();
    void NextLb2();
    int GetLb(int iR1, int iR2, int iR3);

    // ---- misc
    std::string initUserID();
    float useMoneyCount() const;
    bool UseMoney12() const { return busemoney12; }

protected:
    void Init() override {}

private:
    void nextLb(bool second);
};
