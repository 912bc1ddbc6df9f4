// The in-level display's feedback: floating scores, the combo banner, the
// low-shots tip and the goal icons at the level's start. The tweens are the
// shared animation service's; the display builds and finds what they move.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/SceneFurniture.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"
#include "core/sound/MusicController.h"

namespace {

// Local x of each digit of a floating score, by digit count; NaN keeps the
// template's place.
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();
// Holds one place per digit from left to right, and a scale applied to each digit. Entries past
// the digit count are zero and are not read, because the row is chosen by that count.
struct DigitRow {
    std::array<float, 4> x;
    float scale;
};
constexpr DigitRow kOneDigit{{kKeep}, 1};
constexpr DigitRow kTwoDigits{{-0.079f, 0.15f}, 1};
constexpr DigitRow kThreeDigitsSmall{{-0.266f, kKeep, 0.244f}, 1};
// The wider three-digit numbers shrink to 0.6, so their outer digits sit closer to the middle one.
constexpr DigitRow kThreeDigitsLarge{{-0.136f, kKeep, 0.114f}, 0.6f};  // 500 and above
constexpr DigitRow kFourDigits{{-0.428f, -0.145f, 0.15f, 0.452f}, 1};

// The default row covers four digits, the longest that ShowScore's cap of 9999 lets through.
const DigitRow& digitRow(int value, std::size_t digits) {
    switch (digits) {
        case 1: return kOneDigit;
        case 2: return kTwoDigits;
        case 3: return value < 500 ? kThreeDigitsSmall : kThreeDigitsLarge;
        default: return kFourDigits;
    }
}

// The digit's character completes the picture's name, and the sprite is a rectangle cut from the
// file found for it. It goes to whichever of the two component kinds the node has, so UI and scene
// digits share this helper.
void setDigit(engine::Node* n, char digit, const char* prefix, float width, float height) {
    if (!n) return;
    const ResourceSprite s = Util::GetResourcesSprite(std::string(prefix) + digit, width, height);
    const engine::Sprite sprite = engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height});
    if (auto* image = n->getComponent<engine::ui::Image>()) image->setSprite(sprite);
    if (auto* renderer = n->getComponent<engine::SpriteRenderer>()) renderer->setSprite(sprite);
}

// Builds a short-lived label under the main camera with one child per digit, then hands both to
// the animation service. It only draws: the score itself is added by the caller, so a missing
// camera or template loses the number but not the points.
void floatScore(GameUI& ui, int score, engine::Vec3 at, bool isMuTong, bool bPos) {
    engine::Node* camera = ui.mainCamera.get();
    if (!camera) return;
    engine::Engine& eng = ui.engine();
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(eng);
    engine::Node* label = templates.instantiate(ui.ScoreObj, camera);
    if (!label) return;
    // Removal after 3 seconds is booked at once, so the label also goes away when a digit cannot
    // be made and the function returns early.
    eng.destroy(label, 3);
    label->setPosition({at.x, at.y, -11});
    if (bPos) {
        // Boss hits land on one spot; a little scatter keeps their numbers apart.
        const float r = static_cast<float>(eng.random().range(20, 50)) / 100.0f;
        // The same signed distance, 0.2 to 0.5, is used for x and y, so the numbers spread along
        // one diagonal, up-right or down-left.
        const float d = eng.random().range(1, 100) > 50 ? r : -r;
        engine::Vec3 p = label->localPosition();
        label->setLocalPosition({p.x + d, p.y + d, p.z});
    }

    BaseUIAnimation* service = BaseUIAnimation::action.get();
    // A negative score is drawn as "0", since there is no place for a minus sign in the digit
    // pictures' names.
    const std::string digits = std::to_string(std::max(score, 0));
    const DigitRow& row = digitRow(score, digits.size());
    for (std::size_t i = 0; i < digits.size() && i < row.x.size(); ++i) {
        engine::Node* digit = templates.instantiate(ui.ScoreNumberObj, label);
        if (!digit) return;
        setDigit(digit, digits[i], "Img/combo/game_score_", 28, 36);
        engine::Vec3 p = digit->localPosition();
        // NaN is unequal even to itself, so isnan is the only way to spot kKeep. For 250 the 2
        // goes to -0.266, the 5 keeps the template's x, and the 0 goes to 0.244.
        if (!std::isnan(row.x[i])) p.x = row.x[i];
        digit->setLocalPosition(p);
        if (row.scale != 1) digit->setLocalScale({row.scale, row.scale, row.scale});
        if (service) service->BubbleScoreNumber(digit, isMuTong);
    }
    if (service) service->BubbleScore(label, isMuTong);
}

}  // namespace

// Finds nodes by name from the scene's root, filling only slots that are still empty. The finding
// must come before setUpDisplay, which uses GameBG and QiuPos, and before LoadBubbleCount, which
// writes to BubbleCountText.
void GameUI::start() {
    engine::Node* root = scenefurniture::SceneRoot(node());
    const auto bind = [root](engine::Weak<engine::Node>& slot, const char* name) {
        if (!slot) slot = root->findDeep(name);
    };
    bind(BubbleCountText, "BubbleCountText");
    bind(ComboViewObj, "ComboViewObj");
    bind(ComboOneNumberObj, "ComboOneNumberObj");
    bind(ComboTwoNumberObj1, "ComboTwoNumberObj1");
    bind(ComboTwoNumberObj2, "ComboTwoNumberObj2");
    bind(TipBubbleObj, "TipBubbleObj");
    bind(TipBubbleObjNumber, "TipBubbleObjNumber");
    bind(mubiaoiCon1, "mubiaoiCon1");
    bind(mubiaoiCon2, "mubiaoiCon2");
    bind(FlyBg, "FlyBg");
    bind(GameBG, "GameBG");
    bind(QiuPos, "QiuPos");
    bind(SkillFather, "SkillFather");
    StartControls();
    // The floating scores hang from mainCamera; without it floatScore draws nothing.
    if (!mainCamera)
        if (engine::Camera* camera = engine::Camera::main()) mainCamera = &camera->node();
    if (!mainCameraS)
        if (engine::Node* camera = mainCamera.get()) mainCameraS = camera->getComponent<engine::Camera>();

    const bool fly = LevelManager::Instance().bflylevel;
    // The two goal icons exclude each other: bflylevel shows the second, any other level the
    // first.
    if (engine::Node* icon = mubiaoiCon1.get()) icon->setActive(!fly);
    if (engine::Node* icon = mubiaoiCon2.get()) icon->setActive(fly);
    if (engine::Node* banner = ComboViewObj.get()) banner->setActive(false);
    setUpDisplay();
    LoadBubbleCount(true);
    LoadSkill();
    // A banner lost with the last level must not hold back this level's combos.
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->bComboObj = false;
}

// Adds the score and floats its number, either at once or, for a boss level with bShow set,
// through IEShowScore. The routine calls back with bShow false, which keeps the score from being
// queued again without end.
void GameUI::ShowScore(int score, engine::Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos) {
    if (!obj) return;
    // The cap limits the points added as well as the digits drawn.
    score = std::min(score, 9999);
    if (LevelManager::Instance().bBossHuang && bShow) {
        // Boss scores come at least 0.3 s apart; the routine keeps the cell, not
        // the object, so a source removed meanwhile still scores around its cell.
        int row = -1, col = -1;
        if (auto* bubble = obj->getComponent<BubbleObj>()) {
            row = bubble->mBubbleData().row;
            col = bubble->mBubbleData().col;
        }
        startRoutine(IEShowScore(score, row, col, isMuTong, 0.1f, bPos));
        return;
    }
    (void)dtime;
    AddScore(score);
    floatScore(*this, score, obj->localPosition(), isMuTong, bPos);
}

// Each delayed score runs its own copy of this routine, and all share one time stamp in the user
// data. Whichever wakes first after the gap writes the stamp and scores; the others see the new
// stamp and keep retrying.
engine::Routine GameUI::IEShowScore(int score, int row, int col, bool isMuTong, float dtime, bool bPos) {
    for (;;) {
        co_await engine::wait(PassLevel::bWin ? 0.0 : dtime);
        DataManager& data = DataManager::Instance();
        const int now = Util::GetNowTime_FF();
        int last = data.GetUserDataI("DB_ShowScoreLastTime");
        // With no stamp yet, the present time is stored and the gap comes out as 0, so even the
        // first score goes round the loop once more.
        if (last == 0) {
            data.SaveUserDate("DB_ShowScoreLastTime", now);
            last = now;
        }
        // Within 0.3 s of the last boss score: try again a moment later, scattered.
        if (static_cast<unsigned>(now - last) <= 299u) {
            bPos = true;
            dtime = 0.1f;
            continue;
        }
        data.SaveUserDate("DB_ShowScoreLastTime", now);
        BubbleSpawner* board = BubbleSpawner::Instance.get();
        if (!board || !BubbleSpawner::IsValidPos(row, col)) co_return;
        // The score is placed on a neighbouring boss cell whose part index is 0, so one hit is not
        // counted for every cell the boss covers. With no such neighbour nothing is added.
        for (const Cell& c : BubbleSpawner::GetAround(row, col)) {
            BubbleObj* boss = board->BubbleArray(c.row, c.col);
            if (!boss || boss->key() != "HBoss" || boss->mBubbleData().i != 0) continue;
            ShowScore(score, &boss->node(), isMuTong, false, dtime, bPos);
        }
        co_return;
    }
}

// Below 5 the ordinary music plays and the glow goes off; from 5 up come the combo music, the
// banner and the glow.
void GameUI::BubbleCombo(int combo) {
    iCombo = combo;
    if (combo < 5) {
        // Counts calls with no combo in a row; a combo of 1 to 4 also resets it. Combos of 0, 0,
        // 3, 0 give 1, 2, 0, 1.
        iNoComboCount = combo == 0 ? iNoComboCount + 1 : 0;
        if (MusicController* music = MusicController::action.get()) music->BG_play();
        comboGlow(false);
        return;
    }
    iNoComboCount = 0;
    // Unlike iCombo, this keeps the last combo of 5 or more after the run has ended.
    iLastCombo = combo;
    if (MusicController* music = MusicController::action.get()) music->BG_Combo();
    // Played only when the combo is exactly 5, so it marks the start of a run and stays quiet at 6
    // and beyond.
    if (combo == 5)
        if (SoundController* sound = SoundController::action.get()) sound->playNow("combo3", false, 300);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ComboMoveAni(ComboViewObj.get());
    // The banner has room for two digits, so a combo of 123 shows 99 while iCombo keeps the true
    // number.
    const std::string digits = std::to_string(std::min(combo, 99));
    const bool one = digits.size() == 1;
    // Both layouts are switched each time, so going from 9 to 10 hides the single digit and shows
    // the pair.
    if (engine::Node* n = ComboOneNumberObj.get()) n->setActive(one);
    if (engine::Node* n = ComboTwoNumberObj1.get()) n->setActive(!one);
    if (engine::Node* n = ComboTwoNumberObj2.get()) n->setActive(!one);
    if (one) {
        setDigit(ComboOneNumberObj.get(), digits[0], "Img/combo/game_num_combo_", 40, 52);
    } else {
        setDigit(ComboTwoNumberObj1.get(), digits[0], "Img/combo/game_num_combo_", 40, 52);
        setDigit(ComboTwoNumberObj2.get(), digits[1], "Img/combo/game_num_combo_", 40, 52);
    }
    comboGlow(true);
}

void GameUI::ShowTipBubbleObj() {
    // The text is filled in before the tip is shown; after the first call its flag is down and
    // this costs nothing.
    SetBubbleBuyTipText();
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->ShowTipBubbleObj(TipBubbleObj.get(), TipBubbleObjNumber.get());
}
