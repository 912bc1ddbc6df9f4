/*
 * Turns each caught bubble into points and booster charge for one bucket, and turns a tap on that
 * bucket into a booster or a purchase offer. A catch enters at RuDai and goes on to AddScore,
 * which raises mtScore and moves the fill; at iScore the light goes on. On a release,
 * MuTong2::onRelease reads the same mtScore through Full(): a full bucket is emptied by UseSkill
 * and the board gets its element, while one short of full opens the buying panel. AddSkill fills
 * the bucket without catches. The level grant in isSkill arrives shortly after start, and until
 * then taps do nothing.
 */
#include "level/MuTong.h"

#include <exception>

#include "board/rules/BubbleScore.h"
#include "board/BubbleSpawner.h"
#include "board/MapMoveSpawner.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/SkillView.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "core/sound/SoundFireController.h"
#include "core/platform/ZavrelFirebaseManager.h"
#include "core/platform/aliyunlog.h"

namespace {

constexpr int soundInterval = 300;

void sound(const char* key) {
    if (SoundController* s = SoundController::action.get()) s->playNow(key, false, soundInterval);
}

engine::Node* copyOf(engine::Engine& eng, const std::string& path, engine::Node* parent) {
    engine::Node* n = engine::TemplateLibrary::of(eng).instantiate(path, parent);
    if (!n) engine::Log::error("MuTong: no template \"", path, "\"");
    return n;
}

}  // namespace

// Indexes 3 and 5 share type 4, so the mapping cannot be undone for 3: GangType(3) is 4, and
// IndexOfNumber(4) gives 5.
int MuTong::GangType(int mtIndex) {
    switch (mtIndex) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 4;
        case 4: return 3;
        case 5: return 4;
        default: return 0;
    }
}

int MuTong::IndexOfNumber(int number) {
    switch (number) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 4;
        case 4: return 5;
        default: return 0;
    }
}

void MuTong::awake() {
    engine::Node& self = node();
    // Fills just the empty slots, so a node assigned beforehand is kept.
    const auto child = [&self](engine::Weak<engine::Node>& slot, const char* name) {
        if (!slot) slot = self.findChild(name);
    };
    child(maskObj, "maskObj");
    if (!mask)
        if (engine::Node* gauge = maskObj.get()) mask = gauge->findChild("mask");
    // The path depends on mtIndex, which must therefore be set before the bucket wakes: index 4
    // gives "Prefabs/Game/MuTong_juneng4".
    if (juneng.empty()) juneng = "Prefabs/Game/MuTong_juneng" + std::to_string(mtIndex);
    child(shouzhi, "shouzhi");
    if (!MT) MT = &self;
}

void MuTong::start() { startRoutine(startUp()); }

engine::Routine MuTong::startUp() {
    co_await engine::wait(kGrantWait);
    isSkill = LevelManager::Instance().GetGangSkill(mtIndex);
    engine::Node* gauge = maskObj.get();
    if (!gauge) co_return;
    if (!isSkill) {
        gauge->setActive(false);
        co_return;
    }
    // The gauges do not bob in step: each starts within its first second.
    const float delay = static_cast<float>(engine().random().range(0, 100)) / 100.0f;
    // The bob moves the gauge while setFill and UseSkill move the fill, a separate node, so
    // killing the fill's tweens leaves the bob running.
    engine::TweenSystem::of(engine())
        .localMoveY(gauge, kBobTop, kBobSeconds)
        .setEase(engine::Ease::InOutSine)
        .setLoops(engine::Tween::kInfinite, engine::LoopType::Yoyo)
        .setDelay(delay);
}

void MuTong::RuDai(float x, float y, float z) {
    if (engine::Node* splash = copyOf(engine(), rudai, node().parent())) {
        splash->setPosition({x, y, z});
        splash->setLocalRotation(node().rotation());
        engine().destroy(splash, kSplashSeconds);
    }
    // Outside the if, so a missing splash template costs the effect but not the catch.
    AddScore();
}

void MuTong::AddScore() {
    ++iAddScoreCalls;
    const double now = engine().time();
    // Catches at 5.0, 5.1 and 5.3 s sparkle at 5.0 and 5.3: the second comes 0.1 s after the last
    // sparkle, the third 0.3 s after it. The start value of -1000 lets the first catch through.
    if (now - time > kSparkleEvery) {
        time = static_cast<float>(now);
        if (engine::Node* sparkle = copyOf(engine(), Rudai_fz, &node())) engine().destroy(sparkle, kSparkleSeconds);
    }
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    const int factor = board ? BubbleScore::ComboFactor(board->board().Combo) : 1;
    const bool won = PassLevel::bWin;
    int score = kCatchScore * factor;
    // After the win the combo factor no longer counts: this bucket's catches pay 1000, 2000, 3000
    // and so on.
    if (won) {
        score = iWinScore;
        iWinScore += kWinScoreStep;
    }
    // The charge may pass iScore: at factor 3 three catches make 900 of 800. Full() tests with >=,
    // and the fill below stops at kFillTop.
    mtScore += score;
    if (!LevelManager::Instance().bBossHuang)
        if (GameUI* ui = GameUI::action.get()) ui->ShowScore(score, &node(), true, true, 0.1f, false);
    if (isSkill && !won) {
        if (mtScore < iScore) {
            // 400 of 800 puts the fill at 0.33. The casts matter, as a whole-number division would
            // give 0 until the bucket is full.
            setFill(static_cast<float>(mtScore) / static_cast<float>(iScore) * kFillTop);
        } else {
            setFill(kFillTop);
            sound("b_enter_buchet_1");
            // A live light means the tutorial has already been told, so more catches in a full
            // bucket do not report it again.
            if (!jinenglightprefabe) {
                if (GameGuide* guide = GameGuide::Instance.get()) guide->SkillOk();
                lightUp();
            }
        }
    }
    sound("b_enter_buchet");
}

void MuTong::AddSkill() {
    ++iAddSkillCalls;
    mtScore = iScore;
    mtState = 5;
    if (SoundFireController* fire = SoundFireController::action.get()) fire->play();
    setFill(kFillTop);
    lightUp();
}

void MuTong::UseSkill() {
    aliyunlog::UseGang(mtIndex);
    if (engine::Node* light = jinenglightprefabe.get()) engine().destroy(light);
    // Cleared by hand so that AddScore and lightUp see no light from here on, whenever the engine
    // removes the node.
    jinenglightprefabe = nullptr;
    if (GameGuide* guide = GameGuide::Instance.get()) guide->useSkill();
    if (engine::Node* finger = shouzhi.get()) finger->setActive(false);
    if (MuTong2* h = handler())
        if (engine::Node* trail = h->lizifly.get()) trail->setActive(false);
    // The fill slides down over a second, but the charge is 0 at once and surplus above iScore is
    // dropped. A catch during the slide goes through setFill, which ends it.
    if (engine::Node* fill = mask.get()) engine::TweenSystem::of(engine()).localMoveY(fill, 0, kEmptySeconds);
    mtScore = 0;
}

void MuTong::setFill(float height) {
    engine::Node* fill = mask.get();
    if (!fill) return;
    // Without this the slide begun by UseSkill would go on and overwrite the new height.
    engine::TweenSystem::of(engine()).kill(fill);
    fill->setLocalPosition({0, height, 1});
}

bool MuTong::lightUp() {
    if (jinenglightprefabe) return false;
    engine::Node* gauge = maskObj.get();
    if (engine::Node* light = copyOf(engine(), par_jinenglight, gauge ? gauge : &node())) {
        light->setLocalPosition({0, 0, 0});
        jinenglightprefabe = light;
    }
    if (MuTong2* h = handler())
        if (engine::Node* trail = h->lizifly.get()) trail->setActive(true);
    return true;
}

MuTong2* MuTong::handler() const {
    engine::Node* n = MT.get();
    return n ? n->getComponent<MuTong2>() : nullptr;
}

// ---- the touch handler

void MuTong2::awake() {
    if (!mutong) mutong = node().getComponent<MuTong>();
    if (!lizifly) lizifly = node().findChild("lizifly");
}

void MuTong2::update(float /*dt*/) {
    if (!engine::InputSystem::of(engine()).pointerReleasedThisFrame()) return;
    // An exception from a tap is logged here instead of leaving the frame update.
    try {
        onRelease();
    } catch (const std::exception& e) {
        engine::Log::error("Mutong2Exception e:", e.what());
    }
}

void MuTong2::onRelease() {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    MapMoveSpawner* camera = MapMoveSpawner::Instance.get();
    if (board && board->RemoveParent && board->RemoveParent->childCount() > 0) return;
    if (board && board->isReadyMove) return;
    if (camera && !camera->isMoveEnd) return;
    const engine::Vec2 touch = engine::InputSystem::of(engine()).pointerPosition();
    engine::Node* touched = touch.x > kFarRight ? nullptr : Util::TouchChecker(touch);
    PassLevel* flow = PassLevel::action.get();
    if (!board || !board->ready_1 || !flow || !flow->bGameStart || !touched) return;
    // The component is looked up on the touched node itself. Its index is compared with this
    // handler's own, which lets one of the four go on.
    const MuTong2* other = touched->getComponent<MuTong2>();
    if (!other || other->mutongindex != mutongindex) return;
    MuTong* bucket = mutong.get();
    if (!bucket || !bucket->isSkill) return;

    if (!bucket->Full()) {
        if (!board->isCanUseSkill() || Util::GetNowOpenUI()) return;
        // The bucket and its index are stored before the panel opens, so that they are in place
        // from its first moment.
        board->buyskillGang = &bucket->node();
        if (GameUI* ui = GameUI::action.get()) ui->iGangType = bucket->mtIndex;
        if (PassLevel::bWin) return;
        if (GameGuide* guide = GameGuide::Instance.get()) guide->OpenSkillUI();
        UI::Instance().OpenPanel(UIPanelType::BuyGangUI);
        return;
    }
    // Nor on a front bubble in flight: it is no longer the player's to change;
    // nor while a booster press is on its way to the front bubble.
    if (!board->isCanUseSkill() || !board->isCanUseGanSkill(bucket->mtIndex) || SkillView::BoosterPending()) return;
    // Emptied before the board changes the bubble, so the next tap finds a bucket that is not full
    // and one charge gives one booster.
    bucket->UseSkill();
    sound("skill_use");
    ZavrelFirebaseManager::SeletSkill(bucket->mtIndex + 10);
    board->ChangeToSkill(bucket->mtIndex, bucket->juneng);
}
