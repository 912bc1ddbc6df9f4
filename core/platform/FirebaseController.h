#pragma once
// The analytics facade of wallet, level and advert changes. The hooks send
// nothing in this edition; the wallet and level hooks write what they would
// report to the debug log. The three records are what a report would carry;
// nothing fills them yet.
#include <string>

class FirebaseController {
public:
    // Ten-minute snapshot of a play.
    struct Vk_TenTime {
        std::string UID, Zipcode, Version, CreateTime;
        int LevelID = 0;
        std::string NowTime;
        int IntervalDays = 0, Stagenum = 0;
        std::string Stage;
        int LevelType = 0, Life = 0, Gold = 0, Move = 0, LevelNumber = 0;
    };
    // The player's lifetime value.
    struct Vk_User_ltvData {
        std::string UID, Zipcode, Version, CreateTime;
        int IsNew = 0, IntervalDays = 0;
        std::string LogInTime, LogOutTime;
        int InadSnum = 0, Adsnum = 0, Buy = 0, Maxlevel = 0, GetCion = 0, Costcoin = 0, Gold = 0;
        std::string Props, GetpPops, CostProps;
        int Levelnum = 0, Failnum = 0, Succnum = 0;
    };
    // One level played.
    struct Vk_User_LevelData {
        std::string UID;
        int LevelID = 0, Stagenum = 0;
        std::string StarTime, EndTime, Success;
        int Move = 0;
    };

    static Vk_TenTime vk_TenTime;
    static Vk_User_ltvData vk_User_LtvData;
    static Vk_User_LevelData vk_User_LevelData;
    static inline bool isInitialized = false;
    static inline bool isStartLevel = false;

    static void AddOrSubStone(int count);           // diamonds added (+) or spent (-)
    static void AddOrSubProp(int type, int count);  // boosters added or used
    static void Buy(int cents);                     // a purchase, in hundredths
    static void ExitLevel(int state);               // a level's end
    static void ResumeLevel() {}                    // play goes on from the quit panel
    static void RestartLevel(int /*state*/) {}      // the quit panel restarts the level
    static void StoneAddFiveStep(int /*count*/) {}  // extra shots bought with diamonds
    static void VideoAddFiveStep() {}               // extra shots paid by an advert
    static void Initialize() {}                     // the game started
    static void LoginOrOutGame(int /*state*/) {}    // 1 into the foreground, 0 out of it

    static void Initialize_Vk_TenTime() {}
    static void Initialize_Vk_User_ltvData() {}
    static void Initialize_Vk_User_LevelData() {}
    static void Update_Vk_TenTime() {}
    static void Update_Vk_User_ltvData() {}
    static void Update_Vk_User_LevelData() {}
    static void StartLevel() {}
    static void PauseLevel(int /*state*/) {}
    static void PopFailureBuyForm() {}
    static void PlayScreenAds() {}
    static void PlayVideoAds() {}
};
