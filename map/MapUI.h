#pragma once
// The map scene's controller: its entry sequence and the pop-ups that greet
// the player, the top bar (lives with their refill, coins, diamonds), and the
// chapter switch. Published in `action` from its start for as long as the
// scene lives; other subsystems reach the map only there.
//
// Its objects are found by name below its node when it wakes (the scene's
// template "Prefabs/Map/MapScene" lays them out); any that is missing skips
// its step.
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Image;
class Text;
}

class MapUI : public engine::Component {
public:
    // Set while the map scene's top bar exists.
    static inline engine::Weak<MapUI> action;
    // The diamonds and coins the counters show right now; they outlive the scene.
    static inline int OldGold = 0;
    static inline int OldGB = 0;

    // Chapter page shown, 0 to 25.
    int iMapIndex = 0;

    // The unlimited-lives timer and the refill timer of the lives counter.
    engine::Weak<engine::Node> LoveInfiniteTimeObj;
    engine::Weak<engine::Node> LoveTimeObj;
    // The map scene's camera; the settings window's canvas renders for it once
    // the settings panel has closed.
    engine::Weak<engine::Node> MapUISceneCamera;
    // Where reward icons fly: the lives, coin and diamond counters and the
    // bottom-left button (every other reward).
    engine::Weak<engine::Node> TopLeftObj, TopCenterObj, TopRightObj, DownLeftOtherObj;
    // Two icons that breathe and press like buttons; the chapter buttons.
    engine::Weak<engine::Node> LeftIcon, RightIcon, DownLeftBtn, DownRightBtn;
    // The short cover over a page change.
    engine::Weak<engine::Node> LodingUI;
    engine::Weak<engine::Node> MapRewardBtn;
    // ---- the feature entries' windmill menu
    // Its animator's trigger "hide" folds it after every completed tap on the map.
    engine::Weak<engine::Node> FengcheObj;
    engine::Weak<engine::ui::Text> CNMapNameRemark, MapNameRemark;
    engine::Weak<engine::ui::Text> GoldText, GBText, LoveText;
    engine::Weak<engine::ui::Text> TimeFull, TimeCalcText;

    // Seconds until the next life; 0 when no refill runs.
    int iRtime = 0;
    // Idle counters: the avatar's pointing hand and the advert counter.
    int iTimefinger = 10, iTimeAd = 30, iTimeAdMax = 30, iTimefingerMax = 10;
    // The novice pack may still be offered.
    bool isCanXinshoulibao = false;
    bool isCanQiandao = false, isCanShouchong = false;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // ---- entry and its pop-ups
    void ResetSelectSkill();
    // Gives the store-rating reward once when "DB_bHaoping" is 1; also on a
    // return from the background while the map is open.
    virtual void ChinaHaopingCheck();
    void RewardHaoping();
    // The monthly pass's step 0.2 s after the entry.
    engine::Routine MapAutoPopPanelFlow();
    // After the avatar reaches level 5: the chapter star-reward panel.
    void ShowMapRewardForced_guidance();
    void HideMapRewardForced_guidance() {}
    void _iFirstLoginMap();
    // Re-localises the map's texts (lives-full text, reward map, chapter name).
    virtual void resLanguage();
    void SetMapName(int index);
    // Idle routines, one tick a second; a press on the map resets both counters.
    engine::Routine UpdateTimeShowFinger();
    engine::Routine UpdateTimeShowOppoAd();
    void ResetIdle();

    // ---- the top bar
    virtual void LoadGold(bool bUpdate, int bType);
    virtual void LoadGB(bool bUpdate, int bType);
    virtual void LoadLove();
    // Shows a lives count in the counter without storing it (the level start's preview).
    virtual void ShowLoveCount(int lives);
    void CalcTime();
    void LoadTime();
    virtual void LoadLoveInfiniteTime();
    // Restarts the unlimited-lives routine (the wallet's refresh after a grant).
    virtual void IEUpdateLoveInfinite();
    // Restarts the lives routine.
    void StartUpdateViewLove();
    engine::Routine UpdateViewLove();
    engine::Routine UpdateLoveInfinite();
    engine::Routine IELoadGold(bool bType);
    engine::Routine IELoadGB(bool bType);

    // ---- chapter switch
    void GoMap(int index);
    void GoLeftMap();
    void GoRightMap();
    void CallGoLeftMap();
    void CallGoRightMap();
    void ShowLodingUI();
    engine::Routine IEShowLodingUI();

    // ---- feature buttons, red dots, countdowns and the back key
    // A press and its release on the same top-bar group open that group's window.
    bool bClickUI = false, bClickTopLeft = false, bClickTopRight = false, bClickTopCenter = false;
    engine::Vec2 oldPos{};
    engine::Weak<engine::ui::Image> MapRewardBtnImg;
    engine::Weak<engine::ui::Text> RewardStarCount, MapLevelText, daoJiShiTime;
    engine::Weak<engine::Node> RenwuHongDian, mapQianDaoHongdian, mapVideoRewardHongdain, AdMask;
    bool bShowAd = false;
    // The test key acts once per map scene.
    bool b = true;
    bool bTestAdPlay = false;

    virtual void TopLeft();
    virtual void TopRight();
    virtual void TopCenter();
    void CallTopLeft();
    void CallTopRight();
    void CallTopCenter();
    void ClickShopUI();
    void ClickGoogleSigninUI();
    void ClickFirstPacksUI();
    void ClickSigninUI();
    void ClickInvitation();
    void CallShopUI();
    void CallGoogleSigninUI();
    void CallFirstPacksUI();
    void CallSigninUI();
    // Whether the top bar and the feature buttons take a tap now.
    static bool FeatureButtonsOpen();

    void SetQiandaoRedDot();
    void SetVideoRewardRedDot();
    void InitShowGuan();
    // The chapter star-reward button's picture and counts, for a page.
    void ResRewardMap(int index);
    // The chapter star-reward button's red dot, for a page.
    virtual void _MapRewardHondianRes(int index);
    bool MapRewardHondianRes(int index) const;
    bool GetRewardFlag(int iMapID, int iIndex, int iMapStart) const;

    // The 24-hour gift's countdown.
    static constexpr int kDaySeconds = 86400;
    void AutoTIme();
    void SetTime(int iTime);
    engine::Routine IESetTime(int iTime);

    // The advert blocker: taps of the map and older windows wait 1 s to 6 s after it starts.
    void ShowAdMask();
    engine::Routine IEShowAdMask();
    // The back key: closes the top panel, else opens the exit panel.
    void ReturnClick();

    // Test operations, for scene buttons of debug builds.
    static constexpr bool kTestOperations =
#ifdef NDEBUG
        false;
#else
        true;
#endif
    void clickTestBtn();
    void TestAdPlay();
    void ChangeScenceGame();
    engine::Routine IEUpdateUserLog(std::string str);
    engine::Routine Time10();

    // ---- hooks other parts call, which do nothing on this edition
    // Refresh hook of the invitation area, called whenever an older window opens or closes.
    virtual void ResInvitationObj() {}
    void ResInvitation() {}
    // The mail count of a logged-in social player; the social login never holds on this edition.
    void CheckFacebookMailCountIcon() {}
    void HideDownUI1() {}
    void ShowDownUI1() {}
    void HideUI() {}
    void ShowUI() {}
    void InitHuabiChangeGB() {}
    void ResCheckMapRewarDian() {}
    void MapShowAd() {}
    void UpdateMyData() {}
    void SaleAd1() {}
    void OneDayOneSigninUI() {}
    void TestFirebase() {}
    void ResChinaBtn();

private:
    void showLives(bool infinite);
    void setText(engine::ui::Text* text, const std::string& value);
    void loadBalance(bool diamonds, bool bUpdate, bool increase);

    void featureUpdate();
    void ResFeatureLabels();
    void wireFeatureButtons();

    engine::RoutineHandle lives_;
    engine::RoutineHandle dayCountdown_;
    engine::RoutineHandle adMask_;
    engine::RoutineHandle goldCount_;
    engine::RoutineHandle gbCount_;
};
