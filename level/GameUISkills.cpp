// The boosters chosen on the level-start panel take effect when the ready-go
// banner closes: each chosen one is spent (the free one of a tutorial level
// is not), then they play one after another, each with its icon and effect
// over the board, while the shooter waits.
#include <array>
#include <string>

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/UserLevelManager.h"
#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/LevelServices.h"
#include "level/MuTong.h"
#include "level/PlaySkillSelect.h"
#include "core/sound/SoundController.h"

namespace {

std::string SelectKey(int id) { return "DB_Skill_Select_" + std::to_string(id); }

// Climbs until a node has no parent; a node without one is its own root.
engine::Node* SceneRootOf(engine::Node& n) {
    engine::Node* root = &n;
    while (root->parent()) root = root->parent();
    return root;
}

// Null for an index without a bucket, such as 3, and also while no guide exists, so callers test
// the result once.
MuTong* Bucket(int index) {
    GameGuide* guide = GameGuide::Instance.get();
    if (!guide) return nullptr;
    switch (index) {
    case 1: return guide->MT1.get();
    case 2: return guide->MT2.get();
    case 4: return guide->MT4.get();
    case 5: return guide->MT5.get();
    default: return nullptr;
    }
}

}  // namespace

// The upper bounds are inclusive and tested in rising order: 14 gives bucket 1, 15 to 54 bucket 2,
// 55 to 84 bucket 4, and 85 or more bucket 5.
int GameUI::BucketForDraw(int draw) {
    if (draw <= 14) return 1;
    if (draw <= 54) return 2;
    if (draw <= 84) return 4;
    return 5;
}

void GameUI::InitUserSkillAni() {
    // Has to come first, because it sets the flags that StartSkillChain reads.
    GameOutUseSkill();
    StartSkillChain();
}

// Starts only the first chosen booster in the order 2, 3, 4; NextSkillAfter carries on from there
// when that one ends. bMaxLine is not looked at here: Skill1 does its own work first and then
// enters the chain through FillBucketLater.
void GameUI::StartSkillChain() {
    if (bBubble3)
        Skill2();
    else if (bAddBubble)
        Skill3();
    else if (bGangSkill)
        Skill4();
}

void GameUI::GameOutUseSkill() {
    DataManager& data = DataManager::Instance();
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    // Booster, taken flag and the id the use record names.
    struct Taken {
        int id;
        bool GameUI::*flag;
        int logged;
    };
    // The first number is the id used for the saved choice and the wallet, the last one goes into
    // the use record. They differ only for id 0, which is recorded as 7.
    static constexpr std::array<Taken, 4> kTaken = {{{0, &GameUI::bGangSkill, 7},
                                                     {1, &GameUI::bMaxLine, 1},
                                                     {2, &GameUI::bBubble3, 2},
                                                     {3, &GameUI::bAddBubble, 3}}};
    for (const Taken& t : kTaken) {
        if (data.GetUserDataI(SelectKey(t.id)) != 1) continue;
        // The saved choice is cleared as soon as it is read, so a second call finds nothing to
        // spend. A free booster skips only the wallet: it is still counted, flagged and logged.
        data.SaveUserDate(SelectKey(t.id), 0);
        UserLevelManager::Instance().UseAdded();
        if (!PlaySkillSelect::IsFree(level, t.id))
            if (PayManager* wallet = PayManager::action.get()) wallet->DeleteSkill(t.id);
        this->*(t.flag) = true;
        LevelServices::UseSkill("free", t.logged);
    }
}

// Looks the bar up again whenever the handle is empty and keeps it in DownBgObj, which Skill2 and
// Skill3 read afterwards. Effects become siblings of the bar, so the bar's local position can
// serve directly as their flight target.
engine::Node* GameUI::SkillParent() {
    if (!DownBgObj) DownBgObj = SceneRootOf(node())->findDeep("DownBgObj");
    if (engine::Node* bar = DownBgObj.get())
        if (bar->parent()) return bar->parent();
    // Without a bottom bar the effects stand on the scene's canvas.
    engine::Node* canvas = SceneRootOf(node())->findDeep("Canvas");
    return canvas ? canvas : &node();
}

// Null when the template can't be made. SkillOpening then goes without its picture, and FlyAndHit
// applies the booster without a flight.
engine::Node* GameUI::MakeSkillEffect(const std::string& templatePath) {
    engine::Node* made = engine::TemplateLibrary::of(engine()).instantiate(templatePath, SkillParent());
    if (made) {
        made->setLocalPosition(kSkillStart);
        made->setActive(true);
    }
    return made;
}

void GameUI::SkillOpening(int id, int icon) {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_target_item", false, 300);
    // Set before the picture is made, so the mark stands even when the early return below is
    // taken. Whoever calls this has to clear it when the booster ends.
    bUseSkill = true;
    LevelManager::Instance().LogSKILL_USE(id, 1);
    engine::Node* made = MakeSkillEffect(SkillImgObj);
    if (!made) return;
    if (auto* picture = made->getComponent<engine::ui::Image>())
        picture->setSprite(engine::Sprite::file("Img/skillicon/play_icon_prop_" + std::to_string(icon)));
    made->setLocalScale({0, 0, 1});
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    // The steps add up to 1.51 seconds: 0.34 to pop in, 0.83 at rest, 0.34 to shrink and swell.
    // The fade below runs beside them from 1.3 to 1.8 seconds, so the picture vanishes while it
    // grows.
    engine::Sequence& scale = tweens.sequence();
    scale.append(tweens.scale(made, 1.5f, 0.17f).setEase(engine::Ease::OutSine));
    scale.append(tweens.scale(made, 1.0f, 0.17f).setEase(engine::Ease::InSine));
    scale.appendInterval(0.83f);
    scale.append(tweens.scale(made, 0.8f, 0.17f).setEase(engine::Ease::OutSine));
    scale.append(tweens.scale(made, 2.0f, 0.17f).setEase(engine::Ease::InSine));
    scale.setTarget(made);
    if (auto* picture = made->getComponent<engine::ui::Image>())
        tweens.fade(picture, 0, 0.5f).setEase(engine::Ease::OutSine).setDelay(1.3f);
    engine().destroy(made, kSkillLeftoverSeconds);
}

// Runs hit when the flight lands and ended when the effect's "hit" animation completes, so hit
// comes before ended on each path. Without an effect both run before this call returns; without a
// skeleton or entry, ended follows hit directly. If the display is gone by then, neither runs.
void GameUI::FlyAndHit(engine::Node* effect, engine::Vec3 to, std::function<void()> hit, std::function<void()> ended) {
    if (!effect) {
        // Without its effect the booster still applies, at once.
        hit();
        ended();
        return;
    }
    // The delay and the flight outlast this call, so both objects are held weakly and tested again
    // on landing.
    const engine::Weak<engine::Node> fx = effect;
    const engine::Weak<GameUI> self = this;
    engine::TweenSystem::of(engine())
        .localMove(effect, to, kSkillFlySeconds)
        .setDelay(kSkillFlyDelay)
        .onComplete([fx, self, hit, ended] {
            if (!self) return;
            hit();
            engine::SkeletonAnimation* skeleton = fx ? fx->getComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
            engine::SkeletonAnimation::Entry entry = skeleton ? skeleton->setAnimation(0, "hit", false) : nullptr;
            if (!entry) {
                ended();
                return;
            }
            // Shared by the copies of the callback, so a repeated completion can't run ended twice
            // and start the next booster again.
            auto once = std::make_shared<bool>(false);
            entry->complete.add([self, once, ended](engine::SkeletonAnimation::TrackEntry&) {
                if (*once || !self) return;
                *once = true;
                ended();
            });
        });
}

// Looks only at boosters later in the order, so the chain can't turn back. After 2 with bAddBubble
// unset and bGangSkill set, Skill4 follows directly; any other id ends the chain.
void GameUI::NextSkillAfter(int id) {
    if (id == 2 && bAddBubble)
        Skill3();
    else if ((id == 2 || id == 3) && bGangSkill)
        Skill4();
}

void GameUI::Skill2() {
    SkillOpening(2, 2);
    // The effect is made before the bar is read, because making it is what fills DownBgObj through
    // SkillParent.
    engine::Node* effect = MakeSkillEffect(fx_prop2_Bubble3);
    engine::Node* bar = DownBgObj.get();
    // The target is beside the bar: a bar at (0, -500) gives (66, -520). With no bar the offset
    // alone is the target.
    const engine::Vec3 to = (bar ? bar->localPosition() : engine::Vec3{}) + engine::Vec3{66, -20, 0};
    const engine::Weak<engine::Node> fx = effect;
    FlyAndHit(
        effect, to,
        [] {
            if (BubbleSpawner* board = BubbleSpawner::Instance.get()) board->useSkill2();
        },
        [this, fx] {
            if (fx) engine().destroy(fx.get(), kSkillLeftoverSeconds);
            // Cleared before the next booster starts, since SkillOpening sets it again; the other
            // way round, the next booster would run unmarked.
            bUseSkill = false;
            NextSkillAfter(2);
        });
}

void GameUI::Skill3() {
    SkillOpening(3, 3);
    engine::Node* effect = MakeSkillEffect(fx_prop3_addBubble);
    engine::Node* bar = DownBgObj.get();
    const engine::Vec3 to = bar ? bar->localPosition() : engine::Vec3{};
    const engine::Weak<engine::Node> fx = effect;
    // Nothing happens on landing; the bubbles are added when the effect has ended. The counters
    // change before LoadBubbleCount is called and before the next booster opens.
    FlyAndHit(
        effect, to, [] {},
        [this, fx] {
            bUseSkill = false;
            LevelManager& level = LevelManager::Instance();
            level.iBubbleCount += kAddBubbles;
            level.iBubbleUseCount = 0;
            LoadBubbleCount(false);
            if (fx) engine().destroy(fx.get(), kSkillLeftoverSeconds);
            NextSkillAfter(3);
        });
}

// Last in the chain, so nothing is started after it. It has no flight: the effect stays where it
// was made until FillBucketLater removes it. The booster's id is 0 while its icon number is 4.
void GameUI::Skill4() {
    engine::Node* effect = MakeSkillEffect(fx_prop1_MaxLine);
    SkillOpening(0, 4);
    startRoutine(FillBucketLater(effect, false));
}

void GameUI::Skill1() {
    engine::Node* effect = MakeSkillEffect(fx_prop1_MaxLine);
    SkillOpening(1, 1);
    // The board gets the long line at once; only the removal of the effect and the start of the
    // chain wait for the routine.
    if (BubbleSpawner* board = BubbleSpawner::Instance.get()) board->useSkill1();
    startRoutine(FillBucketLater(effect, true));
}

// The effect is passed weakly because it may be gone after the wait. With chain set, the routine
// hands over to StartSkillChain and fills no bucket.
engine::Routine GameUI::FillBucketLater(engine::Weak<engine::Node> effect, bool chain) {
    co_await engine::wait(kBucketFillSeconds);
    if (engine::Node* fx = effect.get()) engine().destroy(fx);
    if (chain) {
        // The long aim line's activation goes on with the rest of the chain.
        bUseSkill = false;
        StartSkillChain();
        co_return;
    }
    MuTong* bucket = Bucket(BucketForDraw(skilliRand));
    // The drawn bucket may be missing or not have isSkill set. Then the first usable one of 2, 4,
    // 1, 5 takes its place: a draw of 90 means bucket 5, and if that is unusable, bucket 2 is
    // tried first. If none fits, nothing is added, but bUseSkill is still cleared.
    if (!bucket || !bucket->isSkill) {
        bucket = nullptr;
        for (int index : {2, 4, 1, 5})
            if (MuTong* other = Bucket(index); other && other->isSkill) {
                bucket = other;
                break;
            }
    }
    if (bucket) bucket->AddSkill();
    bUseSkill = false;
}
