/*
 * Counts rescued elves towards the level's goal, flies them to the goal icon and leads a won level
 * to its next screen. Two counters share the work: iNowMubiaoTmpCount rises when an elf is
 * launched and decides the win, iNowMubiaoCount rises when one lands and drives the text.
 * CreateFlyBubbleObj launches through Fly, whose tween ends in DescObj and UpdateMubiao, and that
 * calls FlyOver once the goal is met. IECheckWin waits for the board to settle and picks the
 * challenge step, the ranking or the win screen. The code also plays the shot-changing bubbles and
 * the flights that fill buckets.
 */
#include "level/PassLevel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "board/rules/BoardGrid.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/EnumSceneType.h"
#include "core/EnumUIType.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "level/SceneFurniture.h"
#include "level/WinPanmove.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FireBase.h"

namespace {

constexpr int shotsPerBubble = 3;
constexpr int checkWinLimit = 11;
constexpr float checkWinWait = 0.01f;
constexpr float levelUpSeconds = 1.5f;
constexpr float starBurstSeconds = 3.0f;
constexpr float movesBurstSeconds = 0.5f;
constexpr float flyGoalSeconds = 1.0f;
constexpr float fillHoldSeconds = 0.2f;
constexpr int chainLength = 4;
// Levels whose first clear on a device goes straight to the win screen.
constexpr int firstClearLevels[] = {13, 17, 27};

using scenefurniture::PlaySound;
using scenefurniture::SetText;

engine::Sprite spriteAt(std::string_view path, float width, float height) {
    const ResourceSprite s = Util::GetResourcesSprite(path, width, height);
    return engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height});
}

// A point of the world in a node's frame.
engine::Vec3 inFrameOf(engine::Node* frame, engine::Vec3 world) {
    // Without a frame the world point comes back unchanged.
    return frame ? frame->inverseTransformPoint(world) : world;
}

}  // namespace

engine::Vec3 PassLevel::GetCenterPost(engine::Vec3 Start, engine::Vec3 End, float r, bool _bOrientation) {
    return BoardGrid::GetCenterPost(Start, End, r, _bOrientation);
}

void PassLevel::start() {
    action = this;
    // Shared by the whole class, so a win in the last level would still stand here; buckets would
    // then pay the win bonus from the first catch.
    bWin = false;
    bindFurniture();
    InitMubiao();
    StartGirl();
}

void PassLevel::bindFurniture() {
    const auto bind = [this](engine::Weak<engine::Node>& slot, const char* name) {
        scenefurniture::Bind(node(), slot, name);
    };
    bind(FlyFatherObj, "FlyFatherObj");
    bind(AddAndCutObj, "AddAndCutObj");
    bind(FlyToObj, "FlyToObj");
    bind(mibiaoIconObj, "mibiaoIconObj");
    bind(mubiaoCountText, "mubiaoCountText");
    bind(tianchongflyparent, "tianchongflyparent");
}

// ---- the goal counter

void PassLevel::InitMubiao() {
    // The level load may call this before the controller's start has found the furniture.
    bindFurniture();
    const LevelManager& level = LevelManager::Instance();
    iMubiaoSum = level.iLevelCount;
    iMubiaoType = level.iLevelType;
    if (engine::Node* counter = mubiaoCountText.get()) {
        // The designed place is remembered once because this method can run more than once per
        // level. With a designed x of 50 and a goal of 9, each call gives 30; starting from the
        // current place, a second call would give 10.
        if (!counterPlaced_) {
            counterDesignPosition_ = counter->localPosition();
            counterPlaced_ = true;
        }
        SetText(counter, "0/" + std::to_string(iMubiaoSum));
        engine::Vec3 at = counterDesignPosition_;
        if (iMubiaoSum <= 9) at.x -= 20;  // a one-digit goal keeps the text close to its icon
        counter->setLocalPosition(at);
    }
    if (engine::Node* icon = mibiaoIconObj.get()) {
        const bool first = iMubiaoType == 1;
        const engine::Sprite look = first ? spriteAt("Img/gameui/game_icon_elf_1", 54, 58)
                                          : spriteAt("Img/gameui/game_icon_elf_2", 66, 62);
        if (auto* image = icon->getComponent<engine::ui::Image>()) image->setSprite(look);
        icon->setSize(first ? engine::Vec2{54, 58} : engine::Vec2{66, 62});
    }
}

void PassLevel::CreateFlyBubbleObj(engine::Node* bubble, int attributes) {
    try {
        PlaySound("ui_save");
        PlaySound("vo_elf_save" + std::to_string(engine().random().rangeInclusive(1, 3)));
        bThisOnePlayAni = true;
        engine::Node* parent = FlyFatherObj.get();
        engine::Node* anchor = FlyToObj.get();
        // The throws in this method come before Fly has counted the launch, so the handler below
        // counts both the launch and the arrival in its place.
        if (!bubble) throw std::runtime_error("no bubble");
        if (!parent || !anchor) throw std::runtime_error("the scene has no elf parent or goal anchor");
        engine::Node* elf = engine::TemplateLibrary::of(engine()).instantiate(PlinkettObj, parent);
        if (!elf) throw std::runtime_error("no elf template " + PlinkettObj);
        elf->setPosition(bubble->position());
        const engine::Vec3 anchorLocal = inFrameOf(parent, anchor->position());
        // A small nudge towards the goal, compared in the parent's frame: with the anchor at x 100
        // and the elf at 250, dx is -0.2.
        const float dx = anchorLocal.x < elf->localPosition().x ? -0.2f : 0.2f;
        const engine::Vec3 at = elf->position();
        elf->setPosition({at.x + dx, at.y - 0.2f, at.z});
        auto* fly = elf->getComponent<BallFlyObj>();
        if (!fly) fly = elf->addComponent<BallFlyObj>();
        // Must come before PlayOnce: SetType makes the elf that the animation plays on, and
        // without one PlayOnce does nothing.
        fly->SetType(attributes);
        fly->PlayOnce("elf_shake");
        Fly(elf);
    } catch (const std::exception& e) {
        // The elf still counts: a level is not lost, nor won, on a broken flight.
        engine::Log::error(std::string("CreateFlyBubbleObj  diaoluo err   ") + e.what());
        winAtLaunch();
        UpdateMubiao();
    }
}

void PassLevel::winAtLaunch() {
    // The win is settled at launch, not on landing. With a goal of 5 the fifth launch sets bWin
    // while earlier elves may still be in the air, so running out of shots during the flights does
    // not lose the level.
    iNowMubiaoTmpCount += 1;
    if (iNowMubiaoTmpCount < iMubiaoSum) return;
    bWin = true;
    PlaySound("FireworkBurst");
    PlaySound("ui_game_complete");
    diaoluowin();
}

void PassLevel::Fly(engine::Node* elf) {
    winAtLaunch();
    if (auto* fly = elf->getComponent<BallFlyObj>()) fly->PlayOnce("elf_shake");

    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    // All four pulses are created now, and their delays chain them: each starts as the one before
    // ends, at 0, 0.3, 0.6 and 0.8 s, and the last ends at 0.9 s.
    const auto pulse = [&](float to, float seconds, float delay) {
        tweens.scale(elf, engine::Vec3{to, to, 0}, seconds).setDelay(delay).setEase(engine::Ease::OutSine);
    };
    pulse(200, 0.3f, 0);
    pulse(100, 0.3f, 0.3f);
    pulse(180, 0.2f, 0.6f);
    pulse(100, 0.1f, 0.8f);

    const engine::Vec3 s = elf->localPosition();
    engine::Vec3 e = inFrameOf(elf->parent(), FlyToObj ? FlyToObj->position() : elf->position());
    // Start and end share one depth, so the elf does not drift in z on its way.
    e.z = s.z;
    const bool right = s.x > e.x;
    // The first waypoint pulls x in towards 0 and hardly lowers y. An elf at (120, 280) with the
    // goal to its left gets (70 - 50, 270), which is (20, 270).
    const engine::Vec3 p1{7.0f / 12.0f * s.x - (right ? 50.0f : 0.0f), 27.0f / 28.0f * s.y, s.z};
    const engine::Vec3 bend = right ? GetCenterPost(p1, e, 3, true) : GetCenterPost(p1, e, 9, false);
    // The time grows with the height's distance from -85: a start at y -85 takes 0.8 s, one at y
    // 469 takes 0.5 s more, 1.3 s.
    const float seconds = std::abs(s.y + 85) / 554.0f * 0.5f + 0.8f;
    const engine::Weak<PassLevel> self = this;
    const engine::Weak<engine::Node> weak = elf;
    // Both the controller and the elf may be gone when the tween ends, so the callback holds weak
    // references and does nothing unless both are left.
    tweens.localPath(elf, {s, p1, bend, e}, seconds).setEase(engine::Ease::InQuart).onComplete([self, weak] {
        if (PassLevel* flow = self.get(); flow && weak) flow->DescObj(weak.get());
    });
}

void PassLevel::DescObj(engine::Node* elf) {
    // The arrival is counted before the effects, so the text is up to date when the icon reacts.
    UpdateMubiao();
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->MubiaoIconAni(mibiaoIconObj.get());
    SwitchoverElfAni("stand(smile)", false);
    if (iNowMubiaoTmpCount != iMubiaoSum && draw(0, 99) < DataManager::Instance().ivo_role_save)
        PlaySound("vo_role_save");
    iNowUpdateWait = 0;
    starBurst();
    if (elf) engine().destroy(elf);
}

void PassLevel::starBurst() {
    // Without the goal icon there is neither a burst nor its sound.
    engine::Node* icon = mibiaoIconObj.get();
    if (!icon) return;
    if (engine::Node* burst = engine::TemplateLibrary::of(engine()).instantiate(elf_starObj, icon)) {
        burst->setLocalPosition({0, 0, 0});
        burst->setLocalScale({100, 100, 100});
        engine().destroy(burst, starBurstSeconds);
    }
    PlaySound("ui_collect");
}

void PassLevel::UpdateMubiao() {
    const int goal = LevelManager::Instance().iLevelCount;
    iNowMubiaoCount += 1;
    SetText(mubiaoCountText.get(), std::to_string(iNowMubiaoCount) + "/" + std::to_string(goal));
    // With a goal of 5 and all five elves in the air, the first landing writes "1/5", then "5/5"
    // at once, and starts the win. Later landings come through here again and stop at FlyOver's
    // flag.
    if (iNowMubiaoCount >= iMubiaoSum || iNowMubiaoTmpCount >= iMubiaoSum || bWin) {
        // The first arrival after the last needed launch completes the display.
        SetText(mubiaoCountText.get(), std::to_string(goal) + "/" + std::to_string(goal));
        FlyOver();
    }
}

void PassLevel::CreateFlyBubbleObj2() {
    ++iCreateFlyBubbleObj2Calls;
    engine::Node* parent = FlyFatherObj.get();
    engine::Node* anchor = FlyToObj.get();
    if (!parent || !anchor) {
        engine::Log::error("PassLevel: the scene has no elf parent or goal anchor for the fly-level goal");
        return;
    }
    // The character's own effect flies when it has one; otherwise one made for the flight.
    engine::Node* effect = nullptr;
    engine::Vec3 from = anchor->position();
    if (BubbleSpawner* board = BubbleSpawner::Instance.get())
        if (BubbleObj* character = board->BubbleFlyObj.get()) {
            from = character->node().position();
            effect = character->node().findDeep("fx_flyobj_2");
        }
    if (!effect) effect = engine::TemplateLibrary::of(engine()).instantiate("Prefabs/Game/fx_flyobj_2");
    if (!effect) return;
    // An effect taken from the character has a parent and is already in place; a newly made one
    // has none and is put at the start point. The test must come before setParent, which gives
    // both a parent.
    if (!effect->parent()) effect->setPosition(from);
    effect->setParent(parent, true);
    const engine::Weak<PassLevel> self = this;
    const engine::Weak<engine::Node> weak = effect;
    engine::TweenSystem::of(engine()).move(effect, anchor->position(), flyGoalSeconds).onComplete([self, weak] {
        if (PassLevel* flow = self.get(); flow && weak) flow->DescObj2_flyLevel(weak.get());
    });
}

void PassLevel::DescObj2_flyLevel(engine::Node* effect) {
    // The goal here is a single one, so the text is fixed. Neither elf counter changes and FlyOver
    // is not called from here.
    SetText(mubiaoCountText.get(), "1/1");
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        if (GameUI* ui = GameUI::action.get()) service->MubiaoIconAniFly2(ui->mubiaoiCon2.get());
    SwitchoverElfAni("stand(laugh)", true);
    iNowUpdateWait = 0;
    starBurst();
    if (effect) engine().destroy(effect);
}

// ---- moves bubbles

void PassLevel::AddBushu(engine::Node* bubble) {
    engine::Log::info("AddBushu");
    LevelManager& level = LevelManager::Instance();
    level.iBubbleCount += shotsPerBubble;
    // 8 shots become 11 and withdraw the offer; 7 become 10 and leave it alone.
    if (level.iBubbleCount > 10)
        if (GameUI* ui = GameUI::action.get()) ui->KillNowBuyBubble();
    popMovesBubble(bubble, "Img/bubble_add3_3", 0, shotsPerBubble);
}

void PassLevel::UseBushu(engine::Node* bubble) {
    engine::Log::info("UseBushu");
    LevelManager& level = LevelManager::Instance();
    // Stops at 0: with 2 shots left the bubble takes 2, not 3.
    level.iBubbleCount = std::max(level.iBubbleCount - shotsPerBubble, 0);
    popMovesBubble(bubble, "Img/bubble_minus3_3", 100, -shotsPerBubble);
}

void PassLevel::popMovesBubble(engine::Node* bubble, const char* sprite, float startScale, int imoveCount) {
    engine::Node* parent = AddAndCutObj.get();
    if (!bubble || !parent) {
        // Without the pop the count still shows, and the queue follows it.
        DesBubbleFlyObj(nullptr, imoveCount);
        return;
    }
    engine::Node* copy = engine().createNode(bubble->name(), parent);
    copy->setPosition(bubble->position());
    copy->setLocalScale({startScale, startScale, 1});
    // The sprite sits on a child node, so the pop can scale the copy while the renderer keeps its
    // own size.
    engine::Node* look = engine().createNode("render", copy);
    auto* renderer = look->addComponent<engine::SpriteRenderer>();
    renderer->setSprite(spriteAt(sprite, 64, 64));
    renderer->size = {0.64f, 0.64f};
    renderer->sortingOrder = 100;

    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    engine::Sequence& pop = tweens.sequence();
    // The three steps run one after another and take 0.25 + 0.22 + 0.13 s, so the refresh comes
    // 0.6 s after the bubble was hit.
    pop.append(tweens.scale(copy, engine::Vec3{200, 200, 1}, 0.25f).setEase(engine::Ease::InOutSine));
    pop.append(tweens.scale(copy, engine::Vec3{80, 80, 1}, 0.22f));
    pop.append(tweens.scale(copy, engine::Vec3{100, 100, 1}, 0.13f).setEase(engine::Ease::OutSine));
    const engine::Weak<PassLevel> self = this;
    const engine::Weak<engine::Node> weak = copy;
    pop.onComplete([self, weak, imoveCount] {
        // The copy may be gone by now and be passed as null; the refresh still runs, and just the
        // burst is left out.
        if (PassLevel* flow = self.get()) flow->BubbleFly(weak.get(), imoveCount);
    });
}

void PassLevel::BubbleFly(engine::Node* copy, int imoveCount) { DesBubbleFlyObj(copy, imoveCount); }

void PassLevel::addMove(engine::Node* copy, int ibubblecount) { DesBubbleFlyObj(copy, ibubblecount); }

void PassLevel::DesBubbleFlyObj(engine::Node* copy, int imoveCount) {
    if (copy) {
        // Made under the copy's parent, not the copy, so that it outlives the copy destroyed at
        // the end of this method.
        if (engine::Node* burst = engine::TemplateLibrary::of(engine()).instantiate(fx_prop3_addBubble, copy->parent())) {
            burst->setLocalPosition(copy->localPosition());
            burst->setLocalScale({1, 1, 1});
            engine().destroy(burst, movesBurstSeconds);
        }
    }
    // The second argument tells a loss from a gain: -3 passes true, +3 passes false.
    if (BubbleSpawner* board = BubbleSpawner::Instance.get()) board->initReadyBubble(true, imoveCount <= 0);
    if (GameUI* ui = GameUI::action.get()) ui->LoadBubbleCount(false);
    if (copy) engine().destroy(copy);
}

// ---- the fill flight

void PassLevel::playTianChong(engine::Node* bubble, int index) {
    // Recorded before the checks, so a flight that cannot be shown is listed too.
    tianChongCalls.push_back(index);
    engine::Node* parent = tianchongflyparent.get();
    if (!bubble || !parent) return;
    engine::Node* copy = engine::TemplateLibrary::of(engine()).instantiate(tianchongfly1, parent);
    if (!copy) return;
    copy->setPosition(bubble->position());
    idiaoluoCount += 1;

    const engine::Vec3 s = copy->localPosition();
    MuTong* bucket = GameGuide::Bucket(index);
    // Without a bucket the flight ends where it began, and the copy still goes through its normal
    // clean-up.
    engine::Vec3 e = bucket ? inFrameOf(parent, bucket->node().position()) : s;
    e.z = s.z;
    const engine::Vec3 p1{s.x - 0.2f, s.y + 0.1f, s.z};
    engine::Vec3 bend = GetCenterPost(p1, e, 5, false);
    bend.z = s.z;
    // A distance of 300 takes 1.5 s and 2300 takes 2.5 s; even at distance 0 it is 1.35 s.
    const float seconds = ((e - s).length() - 300.0f) / 2000.0f + 1.5f;
    const engine::Weak<PassLevel> self = this;
    const engine::Weak<engine::Node> weak = copy;
    engine::TweenSystem::of(engine())
        .localPath(copy, {s, p1, bend, e}, std::max(seconds, 0.0f))
        .setEase(engine::Ease::InSine)
        .onComplete([self, weak, index] {
            // The tween's callback cannot wait, so the hold after landing runs as a routine of its
            // own.
            if (PassLevel* flow = self.get()) flow->startRoutine(flow->fillFlightEnd(weak, index));
        });
}

// The parameters are taken by value because the routine goes on after the callback that started it
// has returned.
engine::Routine PassLevel::fillFlightEnd(engine::Weak<engine::Node> copy, int index) {
    // A short hold where it landed, then the bucket is told.
    co_await engine::wait(fillHoldSeconds);
    if (copy) engine().destroy(copy.get());
    if (MuTong* bucket = GameGuide::Bucket(index)) {
        bucket->mtState = 4;
        bucket->animStatic();
    }
}

// ---- task counters

void PassLevel::SaveUserTask() {
    DataManager& data = DataManager::Instance();
    data.AddUserData("DB_iKillBubbleCount", iKillBubbleCount);
    data.AddUserData("DB_iDownGangCount", iDownGangCount);
    UserManager& user = UserManager::Instance();
    user.SetPassTask("KillBubble", iKillBubbleCount);
    user.SetPassTask("CollectBubble", iDownGangCount);
    user.SetPassTask1("KillBubble", iKillBubbleCount);
    // Stores the level's goal, not the number of elves that landed.
    user.SetPassTask1("jingling", iMubiaoSum);
}

// ---- the win

void PassLevel::FlyOver() {
    // Landings after the goal is met call this again, and the flag keeps the celebration and the
    // falling bubbles to one run.
    if (bFlyOverDone) return;
    bFlyOverDone = true;
    // The out-of-shots offer (and a shop over it) has nothing left to offer once the level is won.
    UI& panels = UI::Instance();
    // ClosePanel takes the top panel, so a shop above the offer goes first: two closes in that
    // case. The panel count taken at the start bounds the loop. bWin is already set by the launch,
    // so the offer's OnExit does not open the fail banner.
    for (int n = panels.GetPanelCount(); n > 0 && panels.IsOpen(UIPanelType::NowBuyBubbleUI); --n)
        panels.ClosePanel(true);
    SwitchoverElfAni("stand(laugh)", true);
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (board) board->WinFallBubble();
    // Challenge levels leave out the win combo and its music.
    if (LevelManager::IsChallengeLevel(LevelManager::Instance().iNowSelectLevelIndex)) return;
    if (GameUI* ui = GameUI::action.get()) ui->WinCombo();
    if (MusicController* music = MusicController::action.get()) music->BG_Combo();
}

bool PassLevel::CheckDown() const {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    // Nothing can still be falling without a board, and a parent node that is gone counts as empty
    // too.
    if (!board) return true;
    const auto busy = [](const engine::Weak<engine::Node>& n) { return n && n->childCount() > 0; };
    return !busy(board->RemoveParent) && !busy(board->FallParent);
}

engine::Routine PassLevel::IECheckWin() {
    iCheckWinCalls += 1;
    co_await engine::wait(checkWinWait);
    co_await engine::wait(checkWinWait);
    for (;;) {
        icount += 1;
        // Bubbles that stay too long do not block the win: with icount starting at 0, the eleventh
        // pass ends the loop after ten waits of 0.01 s.
        if (CheckDown() || icount >= checkWinLimit) break;
        co_await engine::wait(checkWinWait);
    }
    LevelManager& level = LevelManager::Instance();
    const int id = level.iNowSelectLevelIndex;
    if (LevelManager::IsChallengeLevel(id)) {
        if (engine::Node* banner = engine::TemplateLibrary::of(engine()).instantiate(levelUP, &node())) {
            const engine::Weak<engine::Node> weak = banner;
            engine::TweenSystem::of(engine())
                .scale(banner, engine::Vec3{1, 1, 1}, levelUpSeconds)
                .onComplete([weak] {
                    if (engine::Node* n = weak.get()) n->engine().destroy(n);
                });
        }
        // Waits by its own clock rather than for the tween, so the chain goes on even when the
        // banner template is missing.
        co_await engine::wait(levelUpSeconds);
        challengeStep();
        co_return;
    }
    if (std::find(std::begin(firstClearLevels), std::end(firstClearLevels), id) != std::end(firstClearLevels)) {
        DataManager& data = DataManager::Instance();
        const std::string key = "DB_iMaxGuide_" + std::to_string(id);
        // Read before it is saved, or the first clear could not be told apart. Level 13 uses
        // "DB_iMaxGuide_13": 0 goes straight to the win screen, and later clears find 1 and go on
        // to the ranking check.
        const int before = data.GetUserDataI(key);
        data.SaveUserDate(key, 1);
        if (before == 0) {
            huangbosswin();
            co_return;
        }
    }
    FaceBookApi* social = FaceBookApi::Action.get();
    if (social && social->bLoginState) {
        CheckFaceBookRank();
        co_return;
    }
    huangbosswin();
}

void PassLevel::challengeStep() {
    LevelManager& level = LevelManager::Instance();
    DataManager& data = DataManager::Instance();
    level.dareIndex += 1;
    // Shots and score are stored before the scene changes, so they can be carried into the next
    // level of the chain.
    data.iDareBushu = level.iBubbleCount;
    data.iDareScore = level.iNowScore;
    // The index has just gone up: 1, 2 and 3 load another level, and 4 opens the chain's win
    // window.
    if (level.dareIndex >= chainLength) {
        UIManager::Instance().OpenUI(EnumUIType::DareWinUI);
        return;
    }
    const std::size_t next = static_cast<std::size_t>(level.dareIndex);
    if (next >= level.dareLevels.size()) {
        engine::Log::error("PassLevel: the challenge chain has no level " + std::to_string(level.dareIndex));
        UIManager::Instance().OpenUI(EnumUIType::DareWinUI);
        return;
    }
    // The list holds plain numbers, and the offset of 10000 makes a challenge id of them: 25
    // becomes 10025.
    level.iNowSelectLevelIndex = level.dareLevels[next] + 10000;
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene, GameSceneType::normal);
}

void PassLevel::huangbosswin() {
    LevelManager& level = LevelManager::Instance();
    if (!level.bBossHuang) {
        if (WinPanmove* win = WinPanmove::action.get()) win->movepanel();
        return;
    }
    if (!level.bBossHuangReward) return;
    // Cleared before the reward is given, so a second call returns above and pays nothing.
    level.bBossHuangReward = false;
    if (UIManager::AddJianKangDu) UIManager::AddJianKangDu(50);
    if (GameUI* ui = GameUI::action.get()) ui->BossReward();
    DataManager& data = DataManager::Instance();
    if (data.GetUserDataI("HuangchongbossFirst") == 0) data.SaveUserDate("HuangchongbossFirst", 1);
}

void PassLevel::CheckFaceBookRank() {
    FireBase::Ranking ranking = FireBase::_TempFriendListRank;
    FaceBookApi* social = FaceBookApi::Action.get();
    if (!FireBase::Action || !social || ranking.empty()) {
        huangbosswin();
        return;
    }
    const std::string& me = social->UserId;
    const int score = LevelManager::Instance().iNowScore;
    // Places count from 1, and 0 means not found.
    const auto positionIn = [&me](const FireBase::Ranking& r) {
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i].first == me) return static_cast<int>(i) + 1;
        return 0;
    };
    const int before = positionIn(ranking);
    if (before > 0) ranking[static_cast<std::size_t>(before - 1)].second = score;
    else ranking.emplace_back(me, score);
    // The stored ranking stays as it is; the sort works on a copy.
    const FireBase::Ranking sorted = FireBase::DictionarySort(ranking);
    const int after = positionIn(sorted);
    const int entries = static_cast<int>(sorted.size());
    // Not ranked (no score), last, or no climb: nobody was overtaken.
    if (after == 0 || after >= entries || (before > 0 && after >= before)) {
        huangbosswin();
        return;
    }
    // A place counted from 1, used as an index from 0, points at the entry just below the player.
    // Climbing from 4 to 2 reads sorted[2], the third place, which is the one overtaken.
    const auto& overtaken = sorted[static_cast<std::size_t>(after)];
    social->Rank1FID = overtaken.first;
    social->Rank1Score = std::to_string(overtaken.second);
    if (const auto name = social->dFacebookName.find(overtaken.first); name != social->dFacebookName.end())
        social->Rank1Name = name->second;
    social->Rank2FID = me;
    social->Rank2Name = social->MyFaceBookName;
    social->Rank2Score = std::to_string(score);
    social->Rank2Rank = std::to_string(after);
    UIManager::Instance().OpenUI(EnumUIType::FaceBookRankOpenUI);
}

engine::Routine PassLevel::IEUpdateWin() { co_await engine::wait(0.2); }

// ---- the flying elf

void BallFlyObj::SetType(int iType) {
    iTypes = iType;
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine());
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    if (iType == 100) {
        engine::Node* elf = templates.instantiate(fx_elfinObj, &node());
        if (!elf) return;
        ElfObj = elf;
        elf->setLocalPosition({0, 0, 0});
        elf->setLocalScale({0.5f, 0.5f, 0.5f});
        engine::Sequence& grow = tweens.sequence();
        // The elf starts at half size, grows to 2 in 0.4 s and settles at 1 in 0.3 s. These tweens
        // scale the child, while the pulses in Fly scale the node above it, so the two multiply
        // and do not overwrite each other.
        grow.append(tweens.scale(elf, engine::Vec3{2, 2, 2}, 0.4f).setEase(engine::Ease::OutSine));
        grow.append(tweens.scale(elf, engine::Vec3{1, 1, 1}, 0.3f).setEase(engine::Ease::InSine));
        return;
    }
    engine::Node* elf = templates.instantiate(fx_bigElfObj, &node());
    if (!elf) return;
    ElfObj = elf;
    elf->setLocalPosition({0, 0, 0});
    // The template's own scale is the target: the elf starts at twice that and shrinks back over
    // 1.5 s.
    const engine::Vec3 rest = elf->localScale();
    elf->setLocalScale(rest * 2.0f);
    tweens.scale(elf, rest, 1.5f);
}

// Loops the animation, while PlayOnce runs it a single time. Both use track 0, so a later call
// replaces the earlier animation, and both do nothing before SetType has made the elf.
void BallFlyObj::SwitchAnimation(const std::string& sAniName) {
    if (engine::Node* elf = ElfObj.get())
        if (auto* skeleton = elf->getComponent<engine::SkeletonAnimation>()) skeleton->setAnimation(0, sAniName, true);
}

void BallFlyObj::PlayOnce(const std::string& sAniName) {
    if (engine::Node* elf = ElfObj.get())
        if (auto* skeleton = elf->getComponent<engine::SkeletonAnimation>()) skeleton->setAnimation(0, sAniName, false);
}
