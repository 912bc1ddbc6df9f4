/*
 * Drives the fail panel from set-up to the change to the map. The binding table links template
 * paths to the slots in detail, and InitUI fills the panel through those slots, records the loss
 * and starts the wait for Restart. Both button handlers pass through Leave, which lets one press
 * through, and then close the panel. The map scene itself is requested in OnExit, not in the
 * handlers.
 */
#include "level/LosePanel.h"

#include <string>

#include "core/DataManager.h"
#include "core/EnumSceneType.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "engine/Engine.h"
#include "level/LevelFailure.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/BannerAds.h"
#include "core/platform/ZavrelFirebaseManager.h"

const LosePanelBase::Table& LosePanelBase::Binding() {
    using D = LosePanelDetail;
    using P = LosePanelBase;
    // Built on the first call and returned by reference afterwards, since a local static is
    // initialised once. A node with several components has a row for each bound one, so a path
    // such as Top/RestartBtn appears both as an image and as a button.
    static const Table table = [] {
        std::vector<Table::Row> rows;
        // The parts come in a fixed order: path, text, shadow, size fitter.
        auto text = [&rows](auto&&... parts) { Table::text(rows, parts...); };
        text("Top/LoseUILevelTitle", &D::LoseUILevelTitle_Text, &D::LoseUILevelTitle_Shadow,
             &D::LoseUILevelTitle_ContentSizeFitter);
        rows.push_back(Table::widget("Top/Image", &D::Image_Image));
        text("Top/CenterImg/LoseUILevelFailedText", &D::LoseUILevelFailedText_Text, &D::LoseUILevelFailedText_Shadow,
             &D::LoseUILevelFailedText_ContentSizeFitter);
        rows.push_back(Table::widget("Top/CenterImg", &D::CenterImg_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg1/star1", &D::star1_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg1", &D::starbg1_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg2/star2", &D::star2_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg2", &D::starbg2_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg3/star3", &D::star3_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg3", &D::starbg3_Image));
        text("Top/LoseStarPanel/StarBg/ScoreChina/LoseLevelText", &D::LoseLevelText_Text, &D::LoseLevelText_Shadow,
             &D::LoseLevelText_ContentSizeFitter);
        // LosePanelDetail has no size fitter slot for the score, so null holds that place.
        text("Top/LoseStarPanel/StarBg/ScoreChina/WinScoreText", &D::WinScoreText_Text, &D::WinScoreText_Shadow,
             nullptr);
        rows.push_back(Table::widget("Top/LoseStarPanel/StarBg", &D::StarBg_Image));
        rows.push_back(Table::widget("Top/LoseStarPanel/StarBg", &D::StarBg_GridLayoutGroup));
        text("Top/RestartBtn/LoseUILevelRestartText", &D::LoseUILevelRestartText_Text,
             &D::LoseUILevelRestartText_Shadow, &D::LoseUILevelRestartText_ContentSizeFitter);
        rows.push_back(Table::widget("Top/RestartBtn", &D::RestartBtn_Image));
        // The handler is a pointer to a virtual member of the base, so a call through it reaches
        // the override in LosePanel.
        rows.push_back(Table::button("Top/RestartBtn", &D::RestartBtn_Button, NewBtnType::NONE, &P::OnRestartBtn));
        rows.push_back(Table::widget("Top/CloseButton", &D::CloseButton_Image));
        rows.push_back(Table::button("Top/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton));
        rows.push_back(Table::widget("Top", &D::Top_Image));
        return Table(std::move(rows));
    }();
    return table;
}

namespace {

// Switches the whole node, children included, not just the image. An empty slot is passed over.
void setActive(const engine::Weak<engine::ui::Image>& image, bool on) {
    if (engine::ui::Image* i = image.get()) i->node().setActive(on);
}

}  // namespace

void LosePanel::InitUI() {
    LevelManager& level = LevelManager::Instance();
    DataManager& data = DataManager::Instance();
    const int id = level.iNowSelectLevelIndex;
    ZavrelFirebaseManager::LevelFail(id);
    if (BannerAds* banner = BannerAds::THIS.get()) banner->ShowAds();
    data.bAdRewardPlay = data.bAdRewardLose = data.bAdRewardHome = false;
    // The native side's hook finds the open panel through this static handle.
    panel = this;
    data.SaleChangeMapLose = false;

    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont("LoseLevelText1", detail.LoseLevelText_Text.get(), "", false);
        service->SetLanguageFont(LevelFailure::TitleKey(), detail.LoseUILevelTitle_Text.get(), std::to_string(id),
                                 false);
        service->SetLanguageFont("LoseUILevelFailedText", detail.LoseUILevelFailedText_Text.get(), "", false);
        service->SetLanguageFont("LoseUILevelRestartText", detail.LoseUILevelRestartText_Text.get(), "", false);
    }
    // Restart stays hidden until ShowRestartLater has waited; Close is left as it is, so the
    // player can leave during that second.
    setActive(detail.RestartBtn_Image, false);
    // The label's parent is the ScoreChina row, which also holds the score text, so switching it
    // on brings up both.
    if (engine::ui::Text* label = detail.LoseLevelText_Text.get())
        if (engine::Node* row = label->node().parent()) row->setActive(true);
    if (engine::ui::Text* score = detail.WinScoreText_Text.get()) score->setText(std::to_string(level.iNowScore));
    // With 2 stars reached, stars 1 and 2 show (2 >= 1, 2 >= 2) and star 3 is hidden (2 >= 3
    // fails).
    const int stars = level.iNowStar;
    setActive(detail.star1_Image, LevelFailure::StarShown(1, stars));
    setActive(detail.star2_Image, LevelFailure::StarShown(2, stars));
    setActive(detail.star3_Image, LevelFailure::StarShown(3, stars));

    // Record counts a loss at each call, so calling it again for the same failure would raise the
    // tier's count and the streak twice.
    LevelFailure::Record();
    startRoutine(ShowRestartLater());
}

engine::Routine LosePanel::ShowRestartLater() {
    co_await engine::wait(kRestartDelay);
    ShowRestartBtn();
}

void LosePanel::ShowRestartBtn() {
    if (engine::ui::Image* image = detail.RestartBtn_Image.get()) LevelFailure::PopIn(&image->node());
}

// Shared gate of both buttons. A press is refused once leaving has begun, or while another panel
// lies on top; in the second case leaving_ stays false, so a later press can still work.
bool LosePanel::Leave() {
    if (leaving_ || UI::Instance().GetTopPanelType() != UIPanelType::Lose) return false;
    // Set before anything else happens and not cleared again, so this panel object leaves once.
    leaving_ = true;
    if (BannerAds* banner = BannerAds::THIS.get()) banner->HideAds();
    // Shown, not waited for: the panel slides out and the map loads meanwhile.
    if (AdvertFront::IsInterstitialReady()) AdvertFront::ShowInterstitial();
    return true;
}

void LosePanel::OnRestartBtn() {
    if (!Leave()) return;
    // Raised before the panel closes, so the request to reopen the start panel already stands when
    // OnExit asks for the map. OnCloseButton takes the same way out without raising it.
    LevelManager::Instance().bRstart = true;
    UI::Instance().ClosePanel(true);
    ZavrelUnityAnalyticsManager::LevelStart(LevelManager::Instance().iNowSelectLevelIndex);
}

void LosePanel::OnCloseButton() {
    if (!Leave()) return;
    UI::Instance().ClosePanel(true);
}

void LosePanel::OnExit() { SceneManager::Instance().ChangeScene(EnumSceneType::MapScene, GameSceneType::normal); }

void LosePanel::OnHaoping() { DataManager::Instance().ClickHaoping(); }
