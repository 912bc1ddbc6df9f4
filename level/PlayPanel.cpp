/*
 * Runs the level-start panel. InitUI() settles the level and fills in texts, stars and booster
 * toggles; a start press goes through StartBtn_(), a possible heart flight, StartGM() and
 * StartRoutine(), which closes the panel. The scene change itself is made in OnExit(), and only if
 * StartRoutine() has set isChangeScene, so a plain close starts no level. Tween callbacks hold
 * weak pointers and the routine asks StillOpen() after its wait, since the panel may have closed
 * meanwhile. closing_, bLoveFly and sceneChanged_ guard the close, the flight and the scene change
 * against running twice.
 */
#include "level/PlayPanel.h"

#include <string>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "level/LevelServices.h"
#include "level/PlaySkillSelect.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "core/platform/BannerAds.h"

namespace {

std::string SelectKey(int id) { return "DB_Skill_Select_" + std::to_string(id); }

// Takes null, so a widget that is not bound is skipped and callers need no check.
void SetActive(engine::Component* widget, bool on) {
    if (widget) widget->node().setActive(on);
}

}  // namespace

// Three levels carry a guide: level 61, for example, sets ClickGuide to 3 and puts the arrow at x
// 150. The default's zero clickGuide is what OpenGuide() reads as no guide.
PlayPanel::Guide PlayPanel::GuideOf(int level) {
    switch (level) {
    case 28: return {2, -7, 2};
    case 61: return {3, 150, 3};
    case 81: return {4, -159, 0};
    default: return {0, 0, -1};
    }
}

int PlayPanel::LivesForStart() {
    int lives = DataManager::Instance().GetUserDataI("DB_LoveCount");
    engine::Log::info("num:", lives);
    // Unlimited lives override the stored count with the maximum, so a player with 0 stored still
    // passes as full. The stored count is not changed.
    if (UserManager::Instance().getLoveInfinite() > 0) lives = DataManager::Instance().iLoveMaxAll;
    return lives;
}

// A newer panel that has taken over `panel` in its InitUI() makes the older one fail this test,
// even while the Play kind is open.
bool PlayPanel::StillOpen() const {
    return !closing_ && panel.get() == this && UI::Instance().IsOpen(UIPanelType::Play);
}

void PlayPanel::InitUI() {
    panel = this;
    DataManager& data = DataManager::Instance();
    // Booster choices do not carry over from an earlier opening: the four marks are cleared, then
    // id 1 alone is set. LoadSelectSkill() builds no toggle for id 1.
    for (int id = 0; id <= 3; ++id) data.SaveUserDate(SelectKey(id), 0);
    data.SaveUserDate(SelectKey(1), 1);
    data.bAdRewardPlay = data.bAdRewardLose = data.bAdRewardHome = false;
    data.PlayGameOpenSale = false;
    skills.clear();

    const int selected = LevelManager::Instance().iNowSelectLevelIndex;
    const int passed = data.GetUserDataI("DB_iNowPassLevelID");
    UserManager::Instance().PassLevelAward(passed);
    // With 12 levels passed, a selection of 0 means level 13 and a selection of 5 replays level 5.
    level_ = selected <= 0 ? passed + 1 : selected;
    // At most one level past the last passed may start: with 12 passed, 13 is accepted and 14
    // refused. closing_ is set even when another panel is on top, so StartBtn_() and StillOpen()
    // refuse from then on.
    if (level_ > passed + 1) {
        closing_ = true;
        if (UI::Instance().GetTopPanelType() == UIPanelType::Play) UI::Instance().ClosePanel(true);
        return;
    }
    // The domestic look would apply here; it needs the iOS edition flag off, and it is on.

    OpenGuide();
    // The number serves both as the key of the level's remark and as the text put into the title.
    const std::string id = std::to_string(level_);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        const std::string remark = data.dDataLevelTypeAndRemark.get(id, "sRemark");
        service->SetLanguageFont("PlayUIRemark", detail.LevelRemarkText_Text.get(), remark, false);
        service->SetLanguageFont("PlayUILevelTitle", detail.PlayUILevelTitle_Text.get(), id, false);
        service->SetLanguageFont("PlayUIStarBtnText", detail.PlayUIStarBtnText_Text.get(), "", false);
    }
    LoadStar(UserManager::Instance().GetLevelStar(level_));
    // Has to come before LoadSelectSkill(), which returns without building anything when it has no
    // parent node.
    if (engine::ui::GridLayoutGroup* grid = detail.PlaySkillSelectFather_GridLayoutGroup.get())
        SelectSkillFather = &grid->node();
    LoadSelectSkill();
    LevelServices::CheckPlayVideo();
}

// Hiding the image does not unbind it: StartBtn_() still reads its position as the end of the
// heart's flight.
void PlayPanel::InitVersion() { SetActive(detail.ChinaLoveImage_Image.get(), false); }

// Each star has its own threshold: 2 lights the first two, 0 leaves all three dark.
void PlayPanel::LoadStar(int stars) {
    SetActive(detail.star1_Image.get(), stars > 0);
    SetActive(detail.star2_Image.get(), stars > 1);
    SetActive(detail.star3_Image.get(), stars > 2);
}

void PlayPanel::LoadSelectSkill() {
    engine::Node* father = SelectSkillFather.get();
    if (!father) return;
    for (int id : {0, 2, 3}) {
        engine::Node* made = engine::TemplateLibrary::of(engine()).instantiate(SelectSkillObj, father);
        PlaySkillSelect* toggle = made ? made->getComponent<PlaySkillSelect>() : nullptr;
        // A toggle that cannot be made is logged and left out, and the loop goes on with the other
        // ids.
        if (!toggle) {
            engine::Log::error("PlayPanel: the booster toggle \"", SelectSkillObj, "\" has no PlaySkillSelect");
            continue;
        }
        made->setActive(true);
        toggle->SetType(id);
        skills.push_back(toggle);
        if (DataManager::Instance().GetUserDataI(SelectKey(id)) == 1) toggle->LoadSelect();
    }
}

void PlayPanel::OpenGuide() {
    const Guide guide = GuideOf(level_);
    engine::ui::Image* arrow = detail.GuideImg_Image.get();
    if (guide.clickGuide <= 0) {
        SetActive(arrow, false);
        return;
    }
    // While this is above zero StartBtn_() refuses to start and the arrow keeps moving, as
    // GuideImagePosAni() checks it again at the start of each round.
    ClickGuide = guide.clickGuide;
    SetActive(detail.finger_SkeletonAnimation.get(), false);
    SetGuideImagePos(guide.x);
    if (arrow) GuideImagePosAni(&arrow->node());
}

void PlayPanel::SetGuideImagePos(int x) {
    if (engine::ui::Image* arrow = detail.GuideImg_Image.get()) {
        arrow->node().setActive(true);
        arrow->node().setLocalPosition({static_cast<float>(x), kGuideY, 0});
    }
}

// Plays one round, up by kGuideRise and back to kGuideY, then calls itself for the next. Once
// ClickGuide drops to zero the current round finishes, and the next call hides the arrow and ends
// the loop.
void PlayPanel::GuideImagePosAni(engine::Node* arrow) {
    if (!arrow) return;
    if (ClickGuide <= 0) {
        arrow->setActive(false);
        return;
    }
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    // Either object may be destroyed while a tween runs, so the callbacks hold weak pointers and
    // stop quietly when one is gone.
    const engine::Weak<PlayPanel> self = this;
    const engine::Weak<engine::Node> target = arrow;
    const float y = kGuideY;
    tweens.localMoveY(arrow, y + kGuideRise, kGuideSeconds)
        .setEase(engine::Ease::InOutSine)
        .onComplete([self, target, y] {
            PlayPanel* p = self.get();
            engine::Node* a = target.get();
            if (!p || !a) return;
            engine::TweenSystem::of(p->engine())
                .localMoveY(a, y, kGuideSeconds)
                .setEase(engine::Ease::InOutSine)
                .onComplete([self, target] {
                    if (PlayPanel* q = self.get()) q->GuideImagePosAni(target.get());
                });
        });
}

void PlayPanel::OnostrelAdBtn2() {
    DataManager& data = DataManager::Instance();
    // The flags are settled before the video begins, so of the three only this panel's is set
    // while it plays.
    data.bAdRewardPlay = true;
    data.bAdRewardLose = data.bAdRewardHome = false;
    LevelServices::PlayVideoAd();
    engine::Log::info("OnostrelAdBtn2------------");
}

void PlayPanel::OnCloseButton() {
    // The close acts once, and only on this panel.
    if (closing_ || UI::Instance().GetTopPanelType() != UIPanelType::Play || panel.get() != this) return;
    // Set before ClosePanel(), so a second close is refused. It also ends a start under way, since
    // StartGM() and StartRoutine() give up once StillOpen() fails.
    closing_ = true;
    if (BannerAds* banner = BannerAds::THIS.get()) banner->HideAds();
    DataManager::Instance().PlayGameOpenSale = false;
    UI::Instance().ClosePanel(true);
}

void PlayPanel::NewOnStartBtn() {
    TestScript::Instance().SetInt(Keys::Unprefixed("StartLevel"), level_);
    StartBtn_(false);
}

void PlayPanel::StartBtn_(bool isAd) {
    if (ClickGuide > 0 || closing_) return;
    // Checked before bLoveFly is set, so a player short of lives can press again after the
    // purchase panel. If a start needs 5, then 4 lives open that panel and 5 go on.
    if (LivesForStart() < DataManager::Instance().iLoveUse) {
        UI::Instance().OpenPanel(UIPanelType::BuyLivesChinaUI);
        return;
    }
    if (bLoveFly) return;
    // Refuses further presses while the heart flies and the start runs.
    bLoveFly = true;
    if (isAd) {
        bLoveFly = false;
        StartGM(false);
        return;
    }
    engine::ui::Image* heart = detail.LoveMove_Image.get();
    engine::ui::Image* target = detail.ChinaLoveImage_Image.get();
    // The flight is decoration: without either image the level starts at once.
    if (!heart || !target) {
        StartGM(true);
        return;
    }
    // FlyHeart() reads this target in the space of the heart's parent, so the two images must
    // share a parent for the heart to land on it.
    LoveFly(&heart->node(), target->node().localPosition());
}

bool PlayPanel::FlyHeart(engine::Node* heart, engine::Node* space, engine::Vec3 offset, engine::Vec3 target,
                         std::function<void()> arrived) {
    engine::Node* corner = MapLivesCorner ? MapLivesCorner() : nullptr;
    // False means that nothing was moved and `arrived` will not be called, so the caller must
    // carry on by itself.
    if (!corner || !heart || !space) return false;
    // The corner's place in `space`: read with the corner put under it, then
    // put back where it was.
    engine::Node* home = corner->parent();
    // localPosition() is relative to the parent, so the corner has to hang under `space` for
    // `start` to be in the same coordinates as `target`.
    corner->setParent(space, true);
    const engine::Vec3 start = corner->localPosition() + offset;
    corner->setParent(home, true);

    const engine::Vec3 d = (target - start) * 0.5f;
    // The bend is the midpoint pushed sideways by a ninth of the half distance. From (0, 0) to
    // (180, 90), d is (90, 45) and the bend is (95, 35) instead of (90, 45), which curves the
    // path.
    const engine::Vec3 bend{start.x + d.x + d.y / 9, start.y + d.y - d.x / 9, start.z};
    heart->setLocalPosition(start);
    heart->setActive(true);
    engine::TweenSystem::of(heart->engine())
        .localPath(heart, {start, bend, target}, kLoveFlySeconds)
        .setEase(engine::Ease::InSine)
        .onComplete(std::move(arrived));
    return true;
}

void PlayPanel::LoveFly(engine::Node* heart, engine::Vec3 target) {
    const engine::Weak<PlayPanel> self = this;
    const bool flies = FlyHeart(heart, heart ? heart->parent() : nullptr, kHeartOffset, target, [self] {
        if (PlayPanel* p = self.get()) p->StartGM(true);
    });
    // Exactly one of the two calls happens: the callback after a flight, or this one when no
    // flight began.
    if (!flies) StartGM(true);
}

void PlayPanel::StartGM(bool showEffect) {
    // A close that came first (the close button, the back key) ends the start here.
    if (!StillOpen()) return;
    // What is switched on is the parent node of the elf, not the elf itself.
    if (showEffect)
        if (engine::SkeletonAnimation* elf = detail.ui_elf_SkeletonAnimation.get())
            if (engine::Node* effect = elf->node().parent()) effect->setActive(true);
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_life_fly", false, 300);
    startRoutine(StartRoutine());
    LevelServices::LevelStart(level_);
}

engine::Routine PlayPanel::StartRoutine() {
    DataManager& data = DataManager::Instance();
    if (MapLivesCorner && MapLivesCorner()) {
        // Marks the preview as running. It is cleared after the wait and also in OnExit(), so a
        // close during the wait does not leave it set.
        data.StarGameFlage = true;
        // Previews the lives after the cost, 5 stored showing as 4, without changing the stored
        // count. Unlimited lives show no drop.
        if (UserManager::Instance().getLoveInfinite() <= 0 && MapPreviewLives)
            MapPreviewLives(data.GetUserDataI("DB_LoveCount") - 1);
    }
    co_await engine::wait(kPreviewSeconds);
    data.StarGameFlage = false;
    if (!StillOpen()) co_return;
    // Must be set before ClosePanel(), because OnExit() takes a close without it for a plain one
    // and changes no scene.
    isChangeScene = true;
    UI::Instance().ClosePanel(true);
}

void PlayPanel::OnResumeBase() {
    // The list holds weak pointers, so toggles destroyed in the meantime are passed over.
    for (const engine::Weak<PlaySkillSelect>& toggle : skills)
        if (PlaySkillSelect* t = toggle.get()) {
            t->LoadSKillType();
            t->LoadSKillCount();
        }
}

void PlayPanel::OnResume() { OnResumeBase(); }

void PlayPanel::OnExit() {
    DataManager& data = DataManager::Instance();
    data.StarGameFlage = false;
    if (!isChangeScene || sceneChanged_) return;
    // openSale() stands first in the condition, so it rewrites sale_adKey even when the flag
    // beside it then stops the offer. When the offer opens, sceneChanged_ stays false and the
    // scene change is still available.
    if (openSale() && !InitGame::bCloseLBForEnIos) {
        engine::Log::info("Playpanel OnExit   PlayGameOpenSale = true");
        data.PlayGameOpenSale = true;
        UI::Instance().OpenPanel(UIPanelType::SaleAdUI);
        return;
    }
    // Lives are counted again here, because they may have changed during the preview since
    // StartBtn_() checked them.
    if (LivesForStart() < data.iLoveUse) return;
    sceneChanged_ = true;
    if (PayManager::MapLoadLove) PayManager::MapLoadLove();
    LevelManager& levels = LevelManager::Instance();
    // Writes back the level actually chosen: a selection of 0 with 12 passed is stored as 13.
    levels.iNowSelectLevelIndex = level_;
    UserManager::Instance().EnterLog();
    levels.bLoadOver = false;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->HieMohu();
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene, GameSceneType::normal);
}

bool PlayPanel::openSale() {
    DataManager& data = DataManager::Instance();
    // Cleared first, so a refusal below leaves no key from an earlier offer.
    data.sale_adKey.clear();
    UserManager& user = UserManager::Instance();
    // The offer needs the China version and a level above 30 that has not been passed yet, so
    // level 31 is the earliest.
    if (!InitGame::bChinaVersion || level_ <= 30 || level_ <= user.iNowPassLevelID) return false;
    int first = 50;
    int second = 85;
    const int lives = data.GetUserDataI("DB_LoveCount");
    // With 10 lives or fewer and none unlimited the bounds stay 50 and 85. With 11 lives they
    // become 15 and 85, with more than 50 gold as well 15 and 45, and with 10 or more boosters on
    // top of that there is no offer.
    if (lives > 10 || user.getLoveInfinite() > 0) {
        first = 15;
        if (data.GetUserDataI("DB_GOLD") > 50) {
            if (user.iSKillCount() > 9) return false;
            second = 45;
        }
    }
    // A result of 2 from GetLb() gives the key "Bubble_LB2".
    data.sale_adKey = "Bubble_LB" + std::to_string(user.GetLb(first, second, 100));
    return true;
}

// Swaps the start button and lives image for the two ad buttons. HideOstrelAd() reverses the same
// four widgets, so a widget added to one belongs in the other.
void PlayPanel::ShowOstrelAd() {
    SetActive(detail.ChinaLoveImage_Image.get(), false);
    SetActive(detail.StartBtn_Button.get(), false);
    SetActive(detail.ostrelAdBtn1_Button.get(), true);
    SetActive(detail.ostrelAdBtn2_Button.get(), true);
}

void PlayPanel::HideOstrelAd() {
    SetActive(detail.ChinaLoveImage_Image.get(), true);
    SetActive(detail.StartBtn_Button.get(), true);
    SetActive(detail.ostrelAdBtn1_Button.get(), false);
    SetActive(detail.ostrelAdBtn2_Button.get(), false);
}
