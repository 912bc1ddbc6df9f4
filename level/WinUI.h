#pragma once
// The older level-won window (window kind WinUI): the stars land and the
// score shows as on the level-won panel, a hint finger points at Next, and
// Next or close leads to the map. It records the win it is shown for, once:
// a play whose win is recorded already is not recorded again.
//
// Next and close act only once the window has set itself up (`bLoad`), and
// only once.
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/BaseUI.h"

namespace engine::ui {
class Text;
}

class WinUI : public BaseUI {
public:
    static inline engine::Weak<WinUI> action;
    // Up to this level the hint finger shows at once; above it after idle seconds.
    static constexpr int kFingerAtOnceUpTo = 15;
    static constexpr double kFingerFirstWait = 0.1;
    static constexpr double kFingerCheckEvery = 1.0;
    // The domestic layout's Next button.
    static constexpr float kNextY = -321;

    engine::Weak<engine::ui::Text> LevelTitle, WinScoreText, WinScoreTextChina, WinScoreTextChinaHua, WinUITitle,
        WinUILevelScoreText, WinUILevelScoreTextChina, WinUINext, WinUIShare, WinUILevelFaceBookConn,
        WinUIFaceBookConAwardText, AddGBText, AddGBTextHua, AddHuaBiText;
    engine::Weak<engine::Node> NextBtn, CloseBtn, FaceBookShareBtn, FaceBookConnbtn, Star1, Star2, Star3, ScoreObj,
        ScoreObj_ChinaAddGold, ScoreBgChinaHua, fingerObj, HaopingObj, FaceBookObj;
    const char* fx_winui_starObj = "Prefabs/Effect/fx_winui_star";
    // The window has set itself up: Next and close act from now on.
    bool bLoad = false;
    // Seconds without a touch, as the hint finger counts them.
    int ifinger = 0;
    int ifingercount = 2;

    EnumUIType GetUIType() const override { return EnumUIType::WinUI; }
    void OnStart() override;
    void update(float dt) override;

    void NextGame();
    void CloseWinUI();
    void _CloseWinUI();
    void ClickShare();
    void ClickHaoping();
    void CloseHaoping();
    // The win record without the plays count, the life back and the log.
    void UpdateWinData();
    void AddGB() {}
    void showInterstitial() {}
    void finishLevel() {}

private:
    engine::Routine FingerRoutine();
    engine::Routine LeaveAfter(double seconds);
    void Leave();
    void Bind();
    bool leaving_ = false;
};
