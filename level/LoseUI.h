#pragma once
// The older fail window (window kind LoseUI): records and shows the loss as
// the fail panel does, without its analytics, banner advert and partner-video
// flags. Restart leaves for the map at once, asking it to reopen this level's
// start panel; Close leaves after the press. A second in, as Restart pops in,
// the window moves into the level camera's space. The lives row, the
// social-connect and the rate-us parts are built and stay hidden in this
// edition, which shows the score instead.
#include <string>
#include <string_view>

#include "core/Edition.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/BaseUI.h"

class LoseUI : public BaseUI {
public:
    static constexpr double kRestartDelay = 1.0;
    static constexpr int kLivesShown = 5;
    static inline engine::Weak<LoseUI> action;

    // Where the template keeps the widgets.
    static constexpr std::string_view kTitlePath = "Panel/LoseUILevelTitle";
    static constexpr std::string_view kFailedPath = "Panel/LoseUILevelFailedText";
    static constexpr std::string_view kRestartPath = "Panel/RestartBtn";
    static constexpr std::string_view kRestartTextPath = "Panel/RestartBtn/LoseUILevelRestartText";
    static constexpr std::string_view kClosePath = "Panel/CloseBtn";
    static constexpr std::string_view kScorePath = "Panel/ScoreChinaObj";
    static constexpr std::string_view kScoreLabelPath = "Panel/ScoreChinaObj/LoseLevelText";
    static constexpr std::string_view kScoreTextPath = "Panel/ScoreChinaObj/ScoreChinaText";
    static constexpr std::string_view kStarPaths[3] = {"Panel/StarPanel/star1", "Panel/StarPanel/star2",
                                                       "Panel/StarPanel/star3"};
    static constexpr std::string_view kFaceBookPath = "Panel/FaceBookObj";
    static constexpr std::string_view kFaceBookConnPath = "Panel/FaceBookObj/LoseUILevelFaceBookConn";
    static constexpr std::string_view kFaceBookAwardPath = "Panel/FaceBookObj/LoseUIFaceBookConAwardText";
    static constexpr std::string_view kFaceBookBtnPath = "Panel/FaceBookObj/FaceBookBtn";
    static constexpr std::string_view kHaopingPath = "Panel/HaopingObj";
    static constexpr std::string_view kLivesPath = "Panel/StarObj_Father";

    // One heart of the lives row, and the broken one for the life just lost.
    std::string StarObj = "Prefabs/UI/LoseUIStarObj";
    std::string StarObj_crush = "Img/lose/heart_broken";
    EditionFlags edition = kEdition;

    EnumUIType GetUIType() const override { return EnumUIType::LoseUI; }
    void OnStart() override;

    void RestartGame();
    void CloseLoseUI();
    void _CloseLoseUI();
    void ClickHaoping();
    void CloseHaoping();
    void OstrelCheck();
    void failLevel() {}

private:
    engine::Routine ShowRestartLater();
    engine::Routine LeaveAfterPress();
    void LoadLives();
    engine::Node* At(std::string_view path) const;
    void SetText(std::string_view key, std::string_view path, std::string_view levelText = "");
    bool leaving_ = false;
};
