/*
 * Fills the level-won panel and carries it to its exit. InitUI binds the widgets, hides the stars,
 * writes title and score, picks the score box, records the win and leaves a routine behind that
 * lands the stars and then pops Next in. OnNextBtn asks openSale for an offer, and OnExit turns
 * the answer, kept in DataManager's SaleChangeMapWin, into the sale panel or a change to the map
 * scene. The WinStars and WinFlowerLine helpers work from their arguments and the managers, so
 * they do not need the panel itself.
 */
#include "level/WinPanel.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/EnumSceneType.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/WinRecord.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"

namespace {

engine::Vec3 flat(float s) { return {s, s, s}; }

void setActive(engine::Component* widget, bool on) {
    if (widget) widget->node().setActive(on);
}

void setText(std::string_view key, engine::ui::Text* text, std::string_view level = "") {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->SetLanguageFont(key, text, level, false);
}

void sound(const std::string& key) {
    if (SoundController* player = SoundController::action.get()) player->playNow(key, false, 300);
}

}  // namespace

// ------------------------------------------------------------------ the stars

void WinStars::Reset(const Stars& stars) {
    for (const auto& s : stars.star)
        if (engine::Node* n = s.get()) n->setActive(false);
    if (engine::Node* next = stars.next.get()) {
        next->setLocalScale(flat(0));
        next->setActive(false);
    }
}

void WinStars::nextShow(engine::Node* next) {
    if (!next) return;
    // Starts from zero whatever Reset left; the pop then takes 0.2 + 0.06 + 0.06 = 0.32 s.
    next->setLocalScale(flat(0));
    next->setActive(true);
    engine::TweenSystem& tweens = engine::TweenSystem::of(next->engine());
    engine::Sequence& pop = tweens.sequence();
    pop.setTarget(next);
    pop.append(tweens.scale(next, engine::Vec3{1.2f, 1.1f, 1}, 0.2f));
    pop.append(tweens.scale(next, engine::Vec3{0.9f, 0.9f, 1}, 0.06f));
    pop.append(tweens.scale(next, engine::Vec3{1, 1, 1}, 0.06f));
}

// The stars are taken by value so that they live on in the routine after the caller returns; the
// weak pointers are read after the waits, because the panel may be gone by then. With three stars
// they land at 0.6, 1.1 and 1.6 s and Next pops at 1.9 s; with none, Next pops at 0.6 s.
engine::Routine WinStars::PalyStar(Stars stars, int earned, std::function<void()> nextShown) {
    co_await engine::wait(kFirstStar);
    const int n = std::clamp(earned, 0, 3);
    for (int k = 1; k <= n; ++k) {
        if (k > 1) co_await engine::wait(kStarGap);
        engine::Node* star = stars.star[static_cast<std::size_t>(k - 1)].get();
        // A missing star is skipped, but its gap has already been waited, so the later ones keep
        // their times.
        if (!star) continue;
        sound("ui_winstar" + std::to_string(k));
        star->setActive(true);
        if (stars.window)
            if (engine::Node* fx = engine::TemplateLibrary::of(star->engine()).instantiate(stars.effect, star))
                fx->setLocalPosition({0, 0, 0});
        // The star drops from scale 5 to 0.9, rebounds to 1.1 and settles at 1 in 0.31 s, which
        // fits inside the 0.5 s gap before the next one.
        star->setLocalScale(flat(kStarLandScale));
        engine::TweenSystem& tweens = engine::TweenSystem::of(star->engine());
        engine::Sequence& land = tweens.sequence();
        land.setTarget(star);
        land.append(tweens.scale(star, engine::Vec3{0.9f, 0.9f, 1}, 0.2f).setEase(engine::Ease::InOutSine));
        land.append(tweens.scale(star, engine::Vec3{1.1f, 1.1f, 1}, 0.06f).setEase(engine::Ease::OutSine));
        land.append(tweens.scale(star, engine::Vec3{1, 1, 1}, 0.05f).setEase(engine::Ease::OutSine));
    }
    if (n > 0) co_await engine::wait(kNextAfterLast);
    nextShow(stars.next.get());
    if (nextShown) nextShown();
}

// ------------------------------------------------------------------ the flower line

bool WinFlowerLine::Running() {
    const int left = SecondsLeft ? SecondsLeft() : UserManager::Instance().bOpenHua();
    return left > 0;
}

std::string WinFlowerLine::Text(int level, int passed) {
    // Passed 11 and level 12 is a first win, row "5"; passed 12 and level 12 is a replay, row "6".
    const char* row = passed < level ? "5" : "6";
    const ConfigTable& table = DataManager::Instance().dDataHua4;
    if (!table.contains(row)) {
        engine::Log::error("hua4: no row ", row, "; the flower line shows +0");
        return "+0";
    }
    return "+" + std::to_string(table.getInt(row, "iConfigData", 0));
}

// ------------------------------------------------------------------ the panel

void WinPanel::InitUI() {
    // Without a binding the set-up is given up here, and SetUp() stays false.
    if (!Bind()) return;
    panel = this;
    setUp_ = true;
    DataManager& data = DataManager::Instance();
    LevelManager& level = LevelManager::Instance();
    // Cleared here so that a sale chosen after an earlier win cannot steer this panel's exit;
    // OnNextBtn may set it again.
    data.SaleChangeMapWin = false;
    level.bLastWin = true;
    OstrelCheck();
    // Each widget is tested first, since an unbound one has no node to take; its slot stays empty
    // and is skipped later.
    WinStars::Stars stars{{detail.star1_Image ? &detail.star1_Image->node() : nullptr,
                           detail.star2_Image ? &detail.star2_Image->node() : nullptr,
                           detail.star3_Image ? &detail.star3_Image->node() : nullptr},
                          detail.NextBtn_Image ? &detail.NextBtn_Image->node() : nullptr,
                          &node(),
                          fx_winui_starObj};
    WinStars::Reset(stars);
    if (MusicController* music = MusicController::action.get()) music->BG_Over();
    sound("ui_win");

    const std::string id = std::to_string(level.iNowSelectLevelIndex);
    setText("WinUITitle", detail.WinUITitle_Text.get());
    setText("WinUILevelScoreText", detail.ScoreBgWinUILevelScoreText_Text.get());
    setText("WinUINext", detail.NextText_Text.get());
    setText("WinUILevelScoreTextChina", detail.ScoreBgChinaWinUILevelScoreText_Text.get());
    setText("WinUILevelScoreTextChina", detail.ScoreBgChinaHuaWinUILevelScoreText_Text.get());
    setText(level.bBossHuang ? "WinUIBossLevelTitle" : "WinUILevelLevelTitle", detail.LevelText_Text.get(), id);

    startRoutine(WinStars::PalyStar(stars, level.iNowStar, {}));
    // All three score boxes are filled, as FlowerLine only afterwards decides which one is
    // visible.
    const std::string score = std::to_string(level.iNowScore);
    for (engine::ui::Text* t : {detail.ScoreBgChinaWinScoreText_Text.get(),
                                detail.ScoreBgChinaHuaWinScoreText_Text.get(), detail.ScoreBgWinScoreText_Text.get()})
        if (t) t->setText(score);
    // Read before the record moves it on.
    FlowerLine(data.GetUserDataI("DB_iNowPassLevelID"));
    WinRecord::RecordOnce("WinPanel");
}

void WinPanel::FlowerLine(int passedBefore) {
    const bool flowers = WinFlowerLine::Running();
    // This edition lays the score out in the domestic boxes.
    setActive(detail.ScoreBg_Image.get(), !InitGame::bChinaVersion);
    // With the line above, exactly one box is on: ScoreBg outside the China version, otherwise the
    // plain or the flower box.
    setActive(detail.ScoreBgChina_Image.get(), InitGame::bChinaVersion && !flowers);
    setActive(detail.ScoreBgChinaHua_Image.get(), InitGame::bChinaVersion && flowers);
    if (flowers)
        if (engine::ui::Text* line = detail.ScoreBgChinaHuaAddHua_Text.get())
            line->setText(WinFlowerLine::Text(LevelManager::Instance().iNowSelectLevelIndex, passedBefore));
}

void WinPanel::OstrelCheck() {
    engine::ui::Image* rate = detail.haoping_Image.get();
    if (DataManager::bChinaIos) {
        setActive(rate, false);
        return;
    }
    const DataManager& data = DataManager::Instance();
    setActive(rate, data.bShowHaopingLogin && data.GetUserDataI("DB_bHaoping") <= 0);
}

void WinPanel::Onhaoping() { DataManager::Instance().ClickHaoping(); }
void WinPanel::CloseHaoping() { setActive(detail.haoping_Image.get(), false); }
void WinPanel::OpenHaoping() { setActive(detail.haoping_Image.get(), true); }

bool WinPanel::openSale() {
    DataManager& data = DataManager::Instance();
    // Emptied first, so that a refusal below leaves no key from an earlier offer.
    data.sale_adKey.clear();
    UserManager& user = UserManager::Instance();
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    if (!InitGame::bChinaVersion || level <= 30 || user.iNowPassLevelID >= level) return false;
    const int lives = data.GetUserDataI("DB_LoveCount");
    const int unlimited = user.getLoveInfinite();
    const int diamonds = data.GetUserDataI("DB_GOLD");
    const int boosters = user.iSKillCount();
    engine::Log::info("WinPanel openSale boosters:", boosters);
    // The first matching case wins. With 8 lives and no unlimited time the thresholds are 90 and
    // 95; with 20 lives and 40 diamonds, 5 and 85; with 20 lives, 200 diamonds and 4 boosters, 5
    // and 45; with 10 boosters there instead, no sale.
    int first = 5;
    int second = 45;
    if (lives <= 10 && unlimited <= 0) {
        first = 90;
        second = 95;
    } else if (diamonds <= 50) {
        second = 85;
    } else if (boosters > 9) {
        return false;
    }
    const int pack = drawPack ? drawPack(first, second) : user.GetLb(first, second, 100);
    data.sale_adKey = "Bubble_LB" + std::to_string(pack);
    return true;
}

void WinPanel::OnNextBtn() {
    // A press while another panel is on top is dropped without setting next_, so a later press
    // still works.
    if (next_ || UI::Instance().GetTopPanelType() != UIPanelType::WinPanel) return;
    next_ = true;
    // Must be set before ClosePanel, because OnExit reads it to choose where to go.
    if (openSale()) DataManager::Instance().SaleChangeMapWin = true;
    UI::Instance().ClosePanel(true);
}

void WinPanel::OnExit() {
    // The sale panel opens only with the flag set and bCloseLBForEnIos off; in that case no scene
    // change starts here.
    if (!DataManager::Instance().SaleChangeMapWin || InitGame::bCloseLBForEnIos)
        SceneManager::Instance().ChangeScene(EnumSceneType::MapScene, GameSceneType::normal);
    else
        UI::Instance().OpenPanel(UIPanelType::SaleAdUI);
}
