/*
 * Runs a level-start window from its opening to the change into the game scene. OnStart binds the
 * widgets and fills in the level's texts, stars and booster toggles. A start then passes through
 * StartGame twice: the first pass sends the heart flying, and after the flight and a short lives
 * preview the second pass changes the scene. ClickGuide, bLoveFly, closing_ and started_ decide
 * which taps still count along the way, and the toggles work on the first two as well. Closing
 * waits for the button's press animation before the window goes.
 */
#include "level/PlayUI.h"

#include <string>

#include "core/DataManager.h"
#include "core/EnumSceneType.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelServices.h"
#include "level/PlayPanel.h"
#include "level/PlaySkillSelect.h"
#include "level/WindowCanvas.h"
#include "level/WindowWidgets.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/ScreenFurniture.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/FaceBookApi.h"

namespace {

void setActive(const engine::Weak<engine::Node>& node, bool on) {
    if (engine::Node* n = node.get()) n->setActive(on);
}

void click() {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
}

// While unlimited lives run, the maximum stands in for the stored count, so a player with 0 stored
// lives can still start.
int livesForStart() {
    int lives = DataManager::Instance().GetUserDataI("DB_LoveCount");
    engine::Log::info("num:", lives);
    if (UserManager::Instance().getLoveInfinite() > 0) lives = DataManager::Instance().iLoveMaxAll;
    return lives;
}

}  // namespace

// The guide value is also the id of the toggle that ends the guide, so level 28 gives 2 and waits
// for booster 2. The default's 0 means no guide, and its -1 matches no booster.
PlayUI::Guide PlayUI::GuideOf(int level) {
    switch (level) {
    case 16: return {1, -188, 1};
    case 28: return {2, 0, 2};
    case 56: return {3, 188, 3};
    default: return {0, 0, -1};
    }
}

void PlayUI::OnAwake() {
    // The level's camera comes first; the map's is asked for only when there is none. The choice
    // is made before BaseUI::OnAwake runs.
    engine::Node* camera = WindowCanvas::LevelCamera();
    if (!camera && ScreenFurniture::MapUISceneCamera) camera = ScreenFurniture::MapUISceneCamera();
    SetCanvasCamera(camera, CanvasOnCamera::Plane);
    BaseUI::OnAwake();
}

// Has to run before anything else in OnStart, since the later steps work through these handles.
// Handles left empty are tolerated by setActive, which skips them.
void PlayUI::Bind() {
    auto find = [this](const char* name) { return node().findDeep(name); };
    auto text = [this](const char* name) { return WindowWidgets::TextNamed(node(), name); };
    LevelRemark = text("LevelRemark");
    LevelTitle = text("LevelTitle");
    StartBtn = find("StartBtn");
    Star1 = find("Star1");
    Star2 = find("Star2");
    Star3 = find("Star3");
    SelectSkillFather = find("SelectSkillFather");
    CloseBtn = find("CloseBtn");
    AdBtn = find("AdBtn");
    AdBtnText = text("AdBtnText");
    PlayUIStarBtnText = text("PlayUIStarBtnText");
    PlayUILevelFaceBookConn = text("PlayUILevelFaceBookConn");
    PlayUIFaceBookConAwardText = text("PlayUIFaceBookConAwardText");
    ConnectObj = find("ConnectObj");
    ImageGuideObj = find("ImageGuideObj");
    fingerObj = find("fingerObj");
    LoveMoveObj = find("LoveMoveObj");
    fx_life = find("fx_life");
    ChinaLoveImage = find("ChinaLoveImage");
    TopObj = find("TopObj");
    HaopingObj = find("HaopingObj");
    FaceBookObj = find("FaceBookObj");

    WindowWidgets::OnClick(StartBtn.get(), *this, &PlayUI::_ClickStart);
    WindowWidgets::OnClick(CloseBtn.get(), *this, &PlayUI::_ClosePlayUI);
    WindowWidgets::OnClick(AdBtn.get(), *this, &PlayUI::ClickAdBtn);
    WindowWidgets::OnClick(HaopingObj.get(), *this, &PlayUI::ClickHaoping);
}

void PlayUI::OnStart() {
    Bind();
    DataManager& data = DataManager::Instance();
    LevelManager& levels = LevelManager::Instance();
    levels.bRstart2 = levels.bRstart3 = levels.bRstart4 = levels.bRstart5 = false;
    data.bplayExitMap = false;
    data.bGrilMoveing = false;
    data.bLevel3OpenPlay = false;
    levels.bGoNextMap = false;
    LevelServices::ShowBanner();

    // OpenGuide reads level_, so the level must be taken first. It is kept for the life of the
    // window, so texts, stars and toggles agree on one level.
    level_ = levels.iNowSelectLevelIndex;
    OpenGuide();
    // This edition shows the social row in the rating row's place.
    setActive(HaopingObj, false);
    setActive(fingerObj, false);
    setActive(FaceBookObj, true);
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (engine::Node* connect = ConnectObj.get()) {
        if (service) service->CreateButton(connect);
        if (FaceBookApi* social = FaceBookApi::Action.get()) social->CheckLoginIcon(connect);
    }
    levels.bRstart = false;

    // Must be set before LoadSelectSkill, because the toggles find their window, and with it their
    // level, through this handle.
    action = this;
    if (service && StartBtn) service->CreateButton(StartBtn.get());
    const int passed = data.GetUserDataI("DB_iNowPassLevelID");
    // Only levels up to one past the last passed are filled in. With level 10 passed, 11 goes on,
    // while 12 asks for a close and leaves before texts and toggles are made.
    if (level_ > passed + 1) {
        ClosePlayUI(false);
        return;
    }
    const std::string id = std::to_string(level_);
    if (service) {
        service->SetLanguageFont("PlayUIRemark", LevelRemark.get(), data.dDataLevelTypeAndRemark.get(id, "sRemark"),
                                 false);
        service->SetLanguageFont("PlayUILevelTitle", LevelTitle.get(), id, false);
        service->SetLanguageFont("PlayUIStarBtnText", PlayUIStarBtnText.get(), "", false);
        service->SetLanguageFont("PlayUIFaceBookConAwardText", PlayUIFaceBookConAwardText.get(), "", false);
        service->SetLanguageFont("PlayUILevelFaceBookConn", PlayUILevelFaceBookConn.get(), "", false);
    }
    LoadStar(UserManager::Instance().GetLevelStar(level_));
    LoadSelectSkill();
    // Hidden first, so the advert button shows only when a rewarded advert is ready at this
    // moment; ShwAdIcon turns it on again.
    setActive(AdBtn, false);
    if (AdvertFront::IsRewardedReady()) ShwAdIcon(iAdType);
    if (MusicController* music = MusicController::action.get()) music->AdReturnOpenMp3();
}

void PlayUI::update(float /*dt*/) {
    if (engine::InputSystem::of(engine()).pointerPressedThisFrame()) ifinger = 0;
}

void PlayUI::OpenGuide() {
    const Guide guide = GuideOf(level_);
    setActive(ImageGuideObj, false);
    if (guide.clickGuide <= 0) return;
    // Offered once per player and level: the key is set at every opening.
    const std::string key = "DB_ClickGuideBy_" + std::to_string(level_);
    DataManager& data = DataManager::Instance();
    // The old value has to be read before the save below, which would otherwise make every guide
    // look already offered. For level 28 the key is "DB_ClickGuideBy_28".
    const bool offered = data.GetUserDataI(key) != 0;
    data.SaveUserDate(key, 1);
    if (offered) return;
    ClickGuide = guide.clickGuide;
    setActive(fingerObj, false);
    SetGuideImagePos(guide.x);
    GuideImagePosAni(ImageGuideObj.get());
}

void PlayUI::SetGuideImagePos(int x) {
    if (engine::Node* arrow = ImageGuideObj.get()) {
        arrow->setActive(true);
        arrow->setLocalPosition({static_cast<float>(x), PlayPanel::kGuideY, 0});
    }
}

// Bobs the arrow by chaining two tweens and calling itself when both are done: from y -80 up to
// -30 in 0.6 s and back in another 0.6 s. ClickGuide is looked at only between bobs, so after the
// tap that ends the guide the arrow may finish its current bob before it hides.
void PlayUI::GuideImagePosAni(engine::Node* arrow) {
    if (!arrow) return;
    if (ClickGuide <= 0) {
        arrow->setActive(false);
        return;
    }
    const engine::Weak<PlayUI> self = this;
    const engine::Weak<engine::Node> target = arrow;
    constexpr float y = PlayPanel::kGuideY;
    engine::TweenSystem::of(engine())
        .localMoveY(arrow, y + PlayPanel::kGuideRise, PlayPanel::kGuideSeconds)
        .setEase(engine::Ease::InOutSine)
        .onComplete([self, target] {
            // The window or the arrow may be destroyed while a tween runs. The weak handles then
            // give null and the chain simply ends.
            PlayUI* w = self.get();
            engine::Node* a = target.get();
            if (!w || !a) return;
            engine::TweenSystem::of(w->engine())
                .localMoveY(a, y, PlayPanel::kGuideSeconds)
                .setEase(engine::Ease::InOutSine)
                .onComplete([self, target] {
                    if (PlayUI* v = self.get()) v->GuideImagePosAni(target.get());
                });
        });
}

// Each star has its own threshold, so 2 stars show the first and second, and 0 hides all three.
void PlayUI::LoadStar(int stars) {
    setActive(Star1, stars > 0);
    setActive(Star2, stars > 1);
    setActive(Star3, stars > 2);
}

void PlayUI::LoadSelectSkill() {
    engine::Node* father = SelectSkillFather.get();
    if (!father) return;
    // Booster 0 gets no toggle in this window. The order here is the order in which the toggles
    // are added under the father.
    for (int id : {1, 2, 3}) {
        engine::Node* made = engine::TemplateLibrary::of(engine()).instantiate(SelectSkillObj, father);
        PlaySkillSelect* toggle = made ? made->getComponent<PlaySkillSelect>() : nullptr;
        // A template that fails costs only its own toggle: the error is logged and the loop goes
        // on with the next id.
        if (!toggle) {
            engine::Log::error("PlayUI: the booster toggle \"", SelectSkillObj, "\" has no PlaySkillSelect");
            continue;
        }
        made->setActive(true);
        // The type must be set before LoadSelect below, because that stores the choice under the
        // toggle's current booster id.
        toggle->SetType(id);
        // A choice stored before (a partner advert's booster) opens chosen.
        if (DataManager::Instance().GetUserDataI("DB_Skill_Select_" + std::to_string(id)) == 1) toggle->LoadSelect();
    }
}

void PlayUI::ShwAdIcon(int kind) {
    if (engine::Node* start = StartBtn.get()) {
        if (auto* look = start->getComponent<engine::ui::Image>()) {
            look->setSprite(StartBtnSprite);
            look->setNativeSize();
        }
        // Moves the button relative to where it stands, so each further call would move it again.
        // ClickAdBtn adds the same kAdShift back; keep the two in step, for the button and the
        // heart alike.
        start->setLocalPosition(start->localPosition() - engine::Vec3{kAdShift, 0, 0});
    }
    // The heart stands on the start button and goes along with it.
    if (engine::Node* heart = ChinaLoveImage.get())
        heart->setLocalPosition(heart->localPosition() - engine::Vec3{kAdShift, 0, 0});
    setActive(AdBtn, true);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont(kind == 1 ? "PlayUIAdGift" : "PlayUIAdLive", AdBtnText.get(), "", false);
        service->CreateButton(AdBtn.get());
    }
}

bool PlayUI::Counted() const { return level_ >= kCountedFromLevel && InitGame::bChinaVersion && !bAutoStart_; }

// Counts an event per day and starts the count over after a time. The first call of a day makes
// the count 1 and returns. The second makes it 2 and stores the time. Later calls keep adding
// until more than kDayCounterSeconds have passed since that time; then the count goes back to 1
// and the stamp to 0, so the next call stores a new time.
void PlayUI::CountDay(std::string_view counter, std::string_view stamp, bool logSeconds) {
    DataManager& data = DataManager::Instance();
    const std::string day = Util::GetNowTime_Day();
    const std::string countKey = std::string(counter) + day;
    const std::string stampKey = std::string(stamp) + day;
    // Taken before the increment, so 0 marks the first event of the day, which leaves the stamp
    // alone.
    const int before = data.GetUserDataI(countKey);
    data.AddUserData(countKey, 1);
    if (before <= 0) return;
    const long long now = Util::GetNowTime();
    const int at = data.GetUserDataI(stampKey);
    if (at <= 0) {
        data.SaveUserStamp(stampKey, now);
        return;
    }
    const long long passed = now - at;
    if (logSeconds) engine::Log::info("itime=", passed);
    if (passed > kDayCounterSeconds) {
        data.SaveUserDate(stampKey, 0);
        data.SaveUserDate(countKey, 1);
    }
}

void PlayUI::_ClickStart() {
    click();
    StartGame(false);
}

void PlayUI::StartGame(bool automatic) {
    // Refuses a start while the guide waits for its toggle, once a close has begun, or once the
    // scene change has been asked for.
    if (ClickGuide > 0 || closing_ || started_) return;
    DataManager& data = DataManager::Instance();
    const bool enough = livesForStart() >= data.iLoveUse;
    // A tap arrives with automatic false and goes no further than the flight. PreviewThenStart
    // calls again with automatic true, which skips this branch and reaches the scene change below.
    if (enough && !automatic) {
        setActive(LoveMoveObj, true);
        // A second tap during the flight or the preview stops here, so one flight leads to one
        // scene change.
        if (bLoveFly) return;
        bLoveFly = true;
        LoveFly();
        return;
    }
    // The lives are counted afresh on each pass, so the automatic one can also end here if they
    // have dropped below iLoveUse in the meantime.
    if (!enough) {
        // The lives window opens; this window is remembered and comes back when it closes.
        data.bAutoPlayGame = true;
        data.SelectLevel = 0;
        UIManager::Instance().OpenUI(std::vector<EnumUIType>{EnumUIType::BuyLivesChinaUI, EnumUIType::PlayUI});
        ClosePlayUI(true);
        return;
    }
    // Set before the scene change is asked for, so a further call is turned away by the check at
    // the top.
    started_ = true;
    if (Counted()) CountDay("DB_PlayAdShow", "DB_PlayAdShow6", false);
    if (PayManager::MapLoadLove) PayManager::MapLoadLove();
    LevelManager::Instance().bLoadOver = false;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->HieMohu();
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene, GameSceneType::normal);
}

// The flight runs in TopObj's space and ends at the local position of ChinaLoveImage. The arrival
// callback holds the window weakly, so it does nothing if the window has gone by then.
void PlayUI::LoveFly() {
    engine::Node* heart = LoveMoveObj.get();
    engine::Node* target = ChinaLoveImage.get();
    const engine::Weak<PlayUI> self = this;
    auto arrived = [self] {
        if (PlayUI* w = self.get()) w->StartGM();
    };
    const bool flies =
        target && PlayPanel::FlyHeart(heart, TopObj.get(), kHeartOffset, target->localPosition(), arrived);
    // Without a target or the map's lives corner there is no flight and no arrival callback. The
    // next step is then called directly, or the start would hang with bLoveFly set.
    if (!flies) StartGM();
}

void PlayUI::StartGM() {
    // A close may have begun while the heart was in the air; the start is then dropped before its
    // effect and sound.
    if (closing_) return;
    setActive(fx_life, true);
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_life_fly", false, 300);
    startRoutine(PreviewThenStart());
}

engine::Routine PlayUI::PreviewThenStart() {
    DataManager& data = DataManager::Instance();
    // Both the hook and the node it returns can be null, so both are tested before the map is told
    // of the start.
    if (PlayPanel::MapLivesCorner && PlayPanel::MapLivesCorner()) {
        data.StarGameFlage = true;
        // Only the display changes: with 5 lives stored the map shows 4 and the stored count stays
        // 5. With unlimited lives there is nothing to take off, so the preview is skipped.
        if (UserManager::Instance().getLoveInfinite() <= 0 && PlayPanel::MapPreviewLives)
            PlayPanel::MapPreviewLives(data.GetUserDataI("DB_LoveCount") - 1);
    }
    // The wait happens with or without a map, so the life effect gets its 0.7 s on screen either
    // way.
    co_await engine::wait(PlayPanel::kPreviewSeconds);
    // Lowered before the start goes on, and also when no map raised it, so the flag never outlasts
    // the preview.
    data.StarGameFlage = false;
    StartGame(true);
}

void PlayUI::_ClosePlayUI() {
    // The close button is dead from the moment the heart takes off, and while the guide waits for
    // its toggle. These checks come before the day counter, so ignored taps are not counted.
    if (bLoveFly || ClickGuide > 0 || closing_) return;
    if (!BaseUIAnimation::bClickButton) return;
    if (Counted()) CountDay("DB_CloseAdShow", "DB_CloseAdShow6", true);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(CloseBtn.get());
    ClosePlayUI(false);
}

void PlayUI::ClosePlayUI(bool bDouble, bool /*unused*/) {
    if (ClickGuide > 0 || closing_) return;
    // Set at once, although the window goes only after the press animation. In that gap it blocks
    // a second close and a new start.
    closing_ = true;
    startRoutine(CloseAfterPress(bDouble));
}

engine::Routine PlayUI::CloseAfterPress(bool bDouble) {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    // OnStart clears this flag, and it is set again only when the wait is over and the window is
    // about to close.
    DataManager::Instance().bplayExitMap = true;
    CloseUI(bDouble, false, false);
}

void PlayUI::ClickAdBtn() {
    if (closing_ || bLoveFly) return;
    // The rewarded advert of this window has no show of its own in this edition.
    if (engine::Node* start = StartBtn.get()) {
        if (auto* look = start->getComponent<engine::ui::Image>()) {
            look->setSprite(PlayStartBtnSprite);
            look->setNativeSize();
        }
        // Takes back the shift made by ShwAdIcon, so the start button returns to its first place
        // before the advert button is hidden.
        start->setLocalPosition(start->localPosition() + engine::Vec3{kAdShift, 0, 0});
    }
    if (engine::Node* heart = ChinaLoveImage.get())
        heart->setLocalPosition(heart->localPosition() + engine::Vec3{kAdShift, 0, 0});
    setActive(AdBtn, false);
    ClosePlayUI(false);
    if (MapShowAdMask) MapShowAdMask();
}

void PlayUI::ClickHaoping() {
    // Ignored once a start is under way, like the close and advert buttons.
    if (bLoveFly) return;
    DataManager::Instance().ClickHaoping();
}

void PlayUI::CloseHaoping() { setActive(HaopingObj, false); }

// Compares the stored day with today's as strings, so it holds only while the two are written in
// the same format.
bool PlayUI::CheckDay() const {
    return DataManager::Instance().GetUserDataS("DB_InitFistLoginGameDayT") == Util::GetNowTime_Day();
}
