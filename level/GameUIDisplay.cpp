// The in-level display's own state: its set-up, the screen fits, the score's
// digits, the star bar and its flying stars, the boss's hit points, the combo
// glow and the shots-left counter.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "core/Edition.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/PadCamera.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/SceneFurniture.h"
#include "core/FuBenDataManager.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "core/platform/BannerAds.h"

namespace {

// One LSkillCountText node is bound for each of these digits, named by its index from 0 to 5.
constexpr int scoreDigits = 6;
// These two marks must match the 48 and 80 used in UpdateProgressBar's spans, because a star is
// launched when the fill reaches its mark.
constexpr float starOneFill = 0.48f;
constexpr float starTwoFill = 0.8f;
constexpr float tallScreenPixels = 1280;
constexpr engine::Color dimmed{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color white{1, 1, 1, 1};

using scenefurniture::PlaySound;
using scenefurniture::SetText;

// Does nothing when the node, its Text or the animation service is absent, so callers may pass an
// unbound slot.
void localise(engine::Node* n, const char* key) {
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    engine::ui::Text* text = n ? n->getComponent<engine::ui::Text>() : nullptr;
    if (service && text) service->SetLanguageFont(key, text, "");
}

// Looks for a UI Image first and a SpriteRenderer second, so the combo dimming works on either
// kind of background. The result is null when the node has neither.
engine::Graphic* graphicOf(engine::Node* n) {
    if (!n) return nullptr;
    if (auto* image = n->getComponent<engine::ui::Image>()) return image;
    return n->getComponent<engine::SpriteRenderer>();
}

void setFill(engine::Node* n, float amount) {
    if (!n) return;
    if (auto* image = n->getComponent<engine::ui::Image>()) image->setFillAmount(amount);
}

bool bossLevel() { return LevelManager::IsBossLevel(LevelManager::Instance().iNowSelectLevelIndex); }

}  // namespace

void GameUI::bindDisplay() {
    const auto bind = [this](engine::Weak<engine::Node>& slot, const std::string& name) {
        scenefurniture::Bind(node(), slot, name);
    };
    // Slot 0 is the units digit, because ShowScoreDigits writes the lowest digit first.
    for (int k = 0; k < scoreDigits; ++k)
        bind(LSkillCountText[static_cast<std::size_t>(k)], "LSkillCountText" + std::to_string(k));
    bind(ScoreImg, "ScoreImg");
    bind(ScoreImgBG, "ScoreImgBG");
    bind(Star1, "Star1");
    bind(Star2, "Star2");
    bind(Star3, "Star3");
    bind(bgImage, "bgImage");
    bind(fx_combleObj_Father, "fx_combleObj_Father");
    bind(ComboText, "ComboText");
    bind(BubbleBuyTipText, "BubbleBuyTipText");
    bind(TopBg, "TopBg");
    bind(TopBgBoss, "TopBgBoss");
    bind(LevelGameBossHp, "LevelGameBossHp");
    bind(LEVELTEXT, "LEVELTEXT");
    bind(LEVELNBTEXT, "LEVELNBTEXT");
    // Without a picture of its own the combo dims the game background.
    if (!bgImage) bgImage = GameBG;
}

// Runs from start() once the scene nodes are bound: bindDisplay falls back on GameBG, and
// FitScreen may move QiuPos. Binding comes before CheckBossLevel, which switches the bars that
// were just found.
void GameUI::setUpDisplay() {
    action = this;
    bindDisplay();
    if (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel(true);
    CheckBossLevel();
    FitScreen();

    LevelManager& level = LevelManager::Instance();
    DataManager& data = DataManager::Instance();
    data.StarGameFlage = false;
    data.isUpdateWinData = false;
    setFill(ScoreImg.get(), 0);
    const int id = level.iNowSelectLevelIndex;
    if (LevelManager::IsChallengeLevel(id)) {
        // A challenge carries its score along the chain, and has no star bar.
        if (engine::Node* bar = ScoreImgBG.get()) bar->setActive(false);
        iSkillCountText = data.iDareScore;
    } else {
        iSkillCountText = 0;
    }
    // iNowScore mirrors iSkillCountText here and in AddScore; change the two together.
    level.iNowScore = iSkillCountText;
    InitStarData();
    // A star stays hidden until its flying copy lands on it, or until FlyStar finds that no copy
    // can be made.
    for (engine::Node* star : {Star1.get(), Star2.get(), Star3.get()})
        if (star) star->setActive(false);
    ShowScoreDigits(iSkillCountText);

    if (MusicController* music = MusicController::action.get()) {
        music->bPlay = false;
        music->BG_play();
    }

    // The board background: one of six, chapter by chapter (the scene's own
    // until the chapter table is loaded).
    if (engine::Node* bg = GameBG.get(); bg && !GameBGSpriteList.empty() && !data.dDataLevel_Map.empty()) {
        // Ids past the last level are looked up as the last level, so they share its chapter.
        const int chapter = UserManager::Instance().GetMapForLevelID(std::min(id, LevelManager::iMaxLevelID));
        engine::Log::info("ChangeGameBg mapForLevelID:" + std::to_string(chapter));
        const int n = static_cast<int>(GameBGSpriteList.size());
        // The remainder is made non-negative because % keeps the sign of its left side. With six
        // pictures, chapter 1 picks index 0, chapter 7 picks 0 again, and chapter 0 picks 5
        // instead of -1.
        const int pick = ((chapter - 1) % n + n) % n;
        if (auto* renderer = bg->getComponent<engine::SpriteRenderer>())
            renderer->setSprite(engine::Sprite::file(GameBGSpriteList[static_cast<std::size_t>(pick)]));
    }

    localise(ComboText.get(), "ComboText");
    localise(BubbleBuyTipText.get(), "BubbleBuyTipText");
    localise(LEVELTEXT.get(), "WinLevelText1");
    std::string number = std::to_string(id);
    // An event level shows its own progress after "1-" in place of the level id.
    if (InitGame* game = InitGame::Action.get(); game && game->gameSceneType == GameSceneType::fuben)
        if (FuBenDataManager* event = FuBenDataManager::THIS.get())
            number = "1-" + std::to_string(event->FuBenProccessConfigString);
    SetText(LEVELNBTEXT.get(), number);

    if (kEdition.bChinaVersion && id > 20) {
        data.SaveUserDate("DB_ThisLoginPlay", 0);
        data.AddUserData("DB_ThisLoginEnterGame", 1);
    }
    level.RBubbleSum = 0;
    if (BannerAds* banner = BannerAds::THIS.get()) banner->HideAds();
    buyBuShuCount = 0;
}

// ---- the screen fits

void GameUI::FitScreen() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::PlatformFacts& screen = engine().platform();
    // A screen size of zero would make the aspect zero or divide by zero below.
    if (screen.screenWidth <= 0 || screen.screenHeight <= 0) return;
    const float aspect = static_cast<float>(screen.screenWidth) / static_cast<float>(screen.screenHeight);
    // orthographicSize is half the visible height, so the visible width is 2 * size * aspect. The
    // size is only ever raised here, until devWidth fits: with a devWidth of 7.2 on a 720x1280
    // screen (aspect 0.5625) it must be at least 7.2 / 1.125 = 6.4.
    if (devWidth > 2 * camera->orthographicSize * aspect) camera->orthographicSize = devWidth / (2 * aspect);
    // On tall screens AutoShipei replaces the camera size set just above; it does not add to it.
    if (static_cast<float>(screen.screenHeight) > tallScreenPixels) AutoShipei();
}

void GameUI::AutoShipei() {
    engine::Camera* camera = engine::Camera::main();
    const engine::PlatformFacts& screen = engine().platform();
    // The phone rule at 9:16 gives a tablet its fixed values.
    constexpr float designRatio = 0.5628f;
    // Anything that is not a phone keeps this ratio whatever its real shape, which leaves lift
    // near 0.003 and the camera size near 6.4.
    float r = 0.5625f;
    if (PadCamera::isPhone(screen.screenWidth, screen.screenHeight, screen.dpi))
        r = static_cast<float>(screen.screenWidth) / static_cast<float>(screen.screenHeight);
    const float lift = (designRatio - r) * 11.1607f;
    uiReferenceResolution = {720, 1280 + (designRatio - r) * 2232.1428f};
    if (camera) camera->orthographicSize = 6.4f + lift;
    // The anchor rises by as much as the camera's half height grows. The lift is added to its
    // present position, unlike the camera size, which is set outright, so this must run once per
    // scene.
    if (engine::Node* anchor = QiuPos.get()) {
        const engine::Vec3 p = anchor->localPosition();
        anchor->setLocalPosition({p.x, p.y + lift, p.z});
    }
}

// ---- score and stars

void GameUI::InitStarData() {
    // The thresholds are copied as floats so that the bar's divisions are not whole-number ones.
    const LevelManager& level = LevelManager::Instance();
    iStar1 = static_cast<float>(level.star1);
    iStar2 = static_cast<float>(level.star2);
    iStar3 = static_cast<float>(level.star3);
    // Bad thresholds are reported but kept as they are; UpdateProgressBar copes with them.
    // starErrorLevel_ limits the message to one per level, however often this is called.
    const bool rising = iStar1 > 0 && iStar2 > iStar1 && iStar3 > iStar2;
    if (!rising && starErrorLevel_ != level.iNowSelectLevelIndex) {
        starErrorLevel_ = level.iNowSelectLevelIndex;
        engine::Log::error("GameUI: level " + std::to_string(level.iNowSelectLevelIndex) +
                           " has star scores that do not rise from above 0: " + std::to_string(level.star1) + ", " +
                           std::to_string(level.star2) + ", " + std::to_string(level.star3));
    }
}

// The total must be updated before the last two calls, since UpdateProgressBar reads
// iSkillCountText and not the amount added.
void GameUI::AddScore(int score) {
    iSkillCountText += score;
    LevelManager::Instance().iNowScore = iSkillCountText;
    ShowScoreDigits(iSkillCountText);
    UpdateProgressBar();
}

// Resets each slot to "0" and then writes from the units upwards, so 1250 fills the slots with 0,
// 5, 2, 1 and leaves zeros above. Digits beyond the last slot are dropped.
void GameUI::ShowScoreDigits(int score) {
    for (engine::Weak<engine::Node>& digit : LSkillCountText) {
        SetText(digit.get(), "0");
        if (digit) digit->setActive(true);
    }
    // A negative score stops here, as its remainders would come out with minus signs.
    if (score <= 0) return;
    int rest = score;
    for (engine::Weak<engine::Node>& digit : LSkillCountText) {
        SetText(digit.get(), std::to_string(rest % 10));
        rest /= 10;
    }
}

// Works in two stages: the star rating from the raw score, then the visible bar with its flying
// stars. The rating in LevelManager only goes up, through std::max.
void GameUI::UpdateProgressBar() {
    // The stars follow the score even once the bar is hidden: the win sweep
    // still scores after the win screen has put the display away.
    if (!LevelManager::IsChallengeLevel(LevelManager::Instance().iNowSelectLevelIndex)) {
        const float score = static_cast<float>(iSkillCountText);
        // The third star is earned on reaching iStar3 exactly, while the first two need more than
        // their threshold. The test for iStar3 > 0 keeps an unset threshold from giving three
        // stars at a score of 0.
        const bool third = score > iStar3 || (iStar3 > 0 && score >= iStar3);
        const int earned = third ? 3 : score > iStar2 ? 2 : score > iStar1 ? 1 : 0;
        LevelManager& level = LevelManager::Instance();
        level.iNowStar = std::max(level.iNowStar, earned);
    }
    // With the bar missing or hidden, nothing is drawn and no star flies; the rating above is
    // already stored.
    if (!ScoreImgBG || !ScoreImgBG->activeInHierarchy()) return;
    const float s = static_cast<float>(iSkillCountText);
    // Each span's share of the bar; a span of none (thresholds that do not
    // rise) counts as reached rather than dividing by it.
    const auto part = [](float from, float to, float at) { return to > from ? (at - from) / (to - from) : 1.0f; };
    // The bar has three spans: 0 to 48 percent up to iStar1, 48 to 80 up to iStar2, and 80 to 100
    // up to iStar3. With thresholds 1000, 2000 and 3000, a score of 1500 gives (48 + 32 * 0.5) /
    // 100 = 0.64 and 2500 gives 0.9.
    float fill = 0;
    int stars = 0;
    if (s > iStar3) {
        fill = 1;
        stars = 3;
    } else if (s > iStar2) {
        fill = (80 + 20 * part(iStar2, iStar3, s)) / 100;
        stars = 2;
    } else if (s > iStar1) {
        fill = (48 + 32 * part(iStar1, iStar2, s)) / 100;
        stars = 1;
    } else {
        fill = 48 * part(0, iStar1, s) / 100;
    }
    fill = std::clamp(fill, 0.0f, 1.0f);
    setFill(ScoreImg.get(), fill);
    LevelManager& level = LevelManager::Instance();
    level.iNowStar = std::max(level.iNowStar, stars);
    // The three tests are separate and run in rising order, so one big score that jumps to 0.85
    // launches stars 1 and 2 in the same call.
    if (fill >= starOneFill) FlyStar(1, Star1.get());
    if (fill >= starTwoFill) FlyStar(2, Star2.get());
    if (fill >= 1) {
        FlyStar(3, Star3.get());
        // At exactly iStar3 the fill is 1 but the branch above counted two stars, so the third is
        // set here.
        level.iNowStar = 3;
    }
}

// The display's own iNowStar records the highest star already launched, apart from the rating in
// LevelManager. It makes repeated calls harmless, and it means star 2 must not be launched before
// star 1, or star 1 would be skipped.
void GameUI::FlyStar(int n, engine::Node* star) {
    if (iNowStar >= n) return;
    iNowStar = n;
    if (!star) return;
    // The copy shares the star's parent, so both local positions are in the same space and the
    // path can end on the star.
    engine::Node* copy = engine::TemplateLibrary::of(engine()).instantiate(fx_ui_goalStarObj, star->parent());
    if (!copy) {
        star->setActive(true);
        return;
    }
    copy->setLocalPosition({0, -500, 0});
    copy->setLocalScale({150, 150, 0});
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    tweens.scale(copy, engine::Vec3{200, 200, 0}, 0.4f).setEase(engine::Ease::OutSine);
    tweens.scale(copy, engine::Vec3{150, 150, 0}, 0.3f).setDelay(0.4f).setEase(engine::Ease::OutSine);
    tweens.scale(copy, engine::Vec3{200, 200, 0}, 0.2f).setDelay(0.3f).setEase(engine::Ease::OutSine);

    const engine::Vec3 start = copy->localPosition();
    const engine::Vec3 p{start.x + 20, start.y - 20, start.z};
    const engine::Vec3 q = star->localPosition();
    const engine::Vec3 m{(p.x + q.x) / 2, (p.y + q.y) / 2, p.z};
    // Bends the second leg by moving its midpoint sideways, at right angles to the line, by a
    // ninth of the half length. For a star at (200, 500), p is (20, -520), m is (110, -10) and c
    // is about (166.7, -20).
    const engine::Vec3 c{m.x + (m.y - p.y) / 9, m.y - (m.x - p.x) / 9, p.z};
    // The flight takes 0.8 + 0.7 = 1.5 seconds, in which the display or either node may be
    // destroyed, so the callback holds weak references and checks each.
    const engine::Weak<GameUI> self = this;
    const engine::Weak<engine::Node> weakCopy = copy;
    const engine::Weak<engine::Node> weakStar = star;
    engine::Sequence& flight = tweens.sequence();
    flight.append(tweens.localPath(copy, {p}, 0.8f).setEase(engine::Ease::OutSine));
    flight.append(tweens.localPath(copy, {c, {q.x, q.y, p.z}}, 0.7f).setEase(engine::Ease::InSine));
    flight.onComplete([self, weakCopy, weakStar] {
        GameUI* ui = self.get();
        PlaySound("ui_star");
        if (!ui) return;
        // The copy is removed before the check on the star, so it does not linger when the star
        // has gone.
        if (engine::Node* flying = weakCopy.get()) ui->engine().destroy(flying);
        engine::Node* landed = weakStar.get();
        if (!landed) return;
        if (engine::Node* flash =
                engine::TemplateLibrary::of(ui->engine()).instantiate(ui->fx_goalstar_lightObj, landed->parent())) {
            flash->setLocalPosition(landed->localPosition());
            ui->engine().destroy(flash, 1);
        }
        // Only now does the bar's own star appear, in the place the copy has just left.
        landed->setActive(true);
    });
}

// ---- combo glow

void GameUI::comboGlow(bool on) {
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    engine::Graphic* picture = graphicOf(bgImage.get());
    if (on) {
        // The live effect node doubles as the "on" flag, so a growing combo, which asks for the
        // glow again with each step, neither stacks effects nor restarts the dimming.
        if (_fx_combleObj) return;
        _fx_combleObj = engine::TemplateLibrary::of(engine()).instantiate(fx_combleObj, fx_combleObj_Father.get());
        if (picture) tweens.color(picture, dimmed, 0.1f);
        return;
    }
    // Without a glow there is no colour to restore, so the many low combos leave the background
    // alone.
    if (!_fx_combleObj) return;
    engine().destroy(_fx_combleObj.get());
    _fx_combleObj = nullptr;
    if (picture) tweens.color(picture, white, 0.05f);
}

void GameUI::WinCombo() { comboGlow(true); }

// ---- the shots-left counter

void GameUI::LoadBubbleCount(bool /*binit*/) {
    LevelManager& level = LevelManager::Instance();
    // The clamp is written back to LevelManager, so a count below zero is corrected for later
    // readers as well as on screen.
    level.iBubbleCount = std::max(level.iBubbleCount, 0);
    engine::Node* counter = BubbleCountText.get();
    if (!counter) return;
    SetText(counter, std::to_string(level.iBubbleCount));
    // A zero stays visible during play, and is hidden only once the level is won.
    if (PassLevel::bWin && level.iBubbleCount == 0) counter->setActive(false);
}

void GameUI::ShowBubbleCountText() {
    engine::Node* counter = BubbleCountText.get();
    if (!counter) return;
    // Brings back a counter that LoadBubbleCount may have hidden. Here only the text is clamped;
    // the stored count is not touched.
    counter->setActive(true);
    SetText(counter, std::to_string(std::max(LevelManager::Instance().iBubbleCount, 0)));
}

// ---- the boss

void GameUI::CheckBossLevel() {
    // Both bars are switched off first, so exactly one kind can be showing whatever the scene
    // started with.
    if (engine::Node* bar = TopBg.get()) bar->setActive(false);
    if (engine::Node* bar = TopBgBoss.get()) bar->setActive(false);
    if (!bossLevel()) {
        if (engine::Node* bar = TopBg.get()) bar->setActive(true);
        return;
    }
    if (engine::Node* bar = TopBgBoss.get()) bar->setActive(true);
    if (bossHpSet_) return;  // the level reader and the set-up both ask; the first sets the hit points
    bossHpSet_ = true;
    // Hit points are percentages of the bar: 100 is a full one, and the first boss's 10 starts it
    // at a fill of 0.1.
    iBossHp = 100;
    DataManager& data = DataManager::Instance();
    if (data.GetUserDataI("DB_FirstInHuangchong1") == 0) {
        data.SaveUserDate("DB_FirstInHuangchong1", 1);
        iBossHp = 10;  // the first boss ever goes down quickly
    }
    setFill(LevelGameBossHp.get(), static_cast<float>(iBossHp) / 100.0f);
}

// Takes a hit off the boss and wins the level when nothing is left. From 10 points, a hit of 4
// leaves 6, a fill of 0.06 and the hit sound; another of 6 ends the level without that sound.
void GameUI::CutHp(int iHp) {
    iBossHp -= iHp;
    setFill(LevelGameBossHp.get(), static_cast<float>(iBossHp) / 100.0f);
    if (iBossHp <= 0) {
        if (PassLevel::bWin) return;  // a hit on a won level only lowers the bar
        // Set before FlyOver so that further hits stop at the check above and cannot start the win
        // a second time.
        PassLevel::bWin = true;
        if (PassLevel* flow = PassLevel::action.get()) flow->FlyOver();
        return;
    }
    PlaySound("sfx_snails_hit");
}
