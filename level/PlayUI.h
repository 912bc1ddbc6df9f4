#pragma once
// The older level-start window (window kind PlayUI). It does the level-start
// panel's job with the toggles of boosters 1, 2 and 3 as stored: the level's
// number, remark and stars, the start through the lives check, the heart
// flown from the map's lives counter and the 0.7 s lives preview, and the
// close. On levels 16, 28 and 56 it points once per player at the level's
// free booster, and start and close wait until that toggle is tapped.
//
// With too few lives the lives window opens and this window comes back when
// that one closes; it does not start by itself. Start and close act once.
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "presentation/windows/BaseUI.h"

namespace engine::ui {
class Text;
}

class PlayUI : public BaseUI {
public:
    static inline engine::Weak<PlayUI> action;

    // The heart starts this far from the map's lives corner, in the top group's space.
    static constexpr engine::Vec3 kHeartOffset{-90, 0, 0};
    // The start button moves this far aside for the advert button.
    static constexpr float kAdShift = 150;
    // The day counters restart after this many seconds since their stamp.
    static constexpr int kDayCounterSeconds = 21600;
    // Starts and closes are counted from this level on.
    static constexpr int kCountedFromLevel = 20;

    // The once-per-player guide of a level: the guide value, the arrow's x and
    // the toggle it points at; {0, 0, -1} for a level without one.
    struct Guide {
        int clickGuide;
        int x;
        int booster;
    };
    static Guide GuideOf(int level);
    // The map's advert mask; the map fills it when it registers.
    static inline void (*MapShowAdMask)() = nullptr;

    engine::Weak<engine::ui::Text> LevelRemark, LevelTitle;
    engine::Weak<engine::Node> StartBtn, Star1, Star2, Star3, SelectSkillFather, CloseBtn, AdBtn;
    const char* SelectSkillObj = "Prefabs/Panels/PlaySkillSelect";
    engine::Weak<engine::ui::Text> AdBtnText, PlayUIStarBtnText, PlayUILevelFaceBookConn, PlayUIFaceBookConAwardText;
    engine::Sprite StartBtnSprite = engine::Sprite::file("Img/PlayUI/btn_green");
    engine::Sprite PlayStartBtnSprite = engine::Sprite::file("Img/PlayUI/btn_green");
    engine::Weak<engine::Node> ConnectObj, ImageGuideObj, fingerObj, LoveMoveObj, fx_life, ChinaLoveImage, TopObj,
        HaopingObj, FaceBookObj;
    bool bAutoStart_ = false;
    int ClickGuide = 0;
    int ifinger = 0;
    int ifingercount = 2;
    int iPlayAdShowMax = 0;
    // The start has begun: further starts, closes and toggle taps are ignored.
    bool bLoveFly = false;
    int iAdType = 0;

    // The level the window shows and starts.
    int ShownLevel() const { return level_; }

    EnumUIType GetUIType() const override { return EnumUIType::PlayUI; }
    void OnAwake() override;
    void OnStart() override;
    void update(float dt) override;

    void _ClickStart();
    void _ClosePlayUI();
    void ClickAdBtn();
    void ClickHaoping();
    void CloseHaoping();
    void ClickAddSkillbtn1() {}
    void ClickAddSkillbtn2() {}
    void ClickAddSkillbtn3() {}

    void StartGame(bool automatic);
    // bDouble: another window takes over, so the window-open flag stays set.
    void ClosePlayUI(bool bDouble, bool unused = false);
    void LoveFly();
    void StartGM();
    void OpenGuide();
    void SetGuideImagePos(int x);
    void GuideImagePosAni(engine::Node* arrow);
    void LoadStar(int stars);
    void LoadSelectSkill();
    void ShwAdIcon(int kind);
    void SaleAd() {}
    void SaleAdClose() {}
    bool CheckDay() const;

    // The day counter of starts ("DB_PlayAdShow") or closes ("DB_CloseAdShow"):
    // one more, restarting at 1 once its stamp is older than six hours.
    static void CountDay(std::string_view counter, std::string_view stamp, bool logSeconds);

private:
    engine::Routine PreviewThenStart();
    engine::Routine CloseAfterPress(bool bDouble);
    void Bind();
    bool Counted() const;
    int level_ = 0;
    bool closing_ = false;
    bool started_ = false;
};
