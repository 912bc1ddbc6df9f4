// The girl beside the board: her reactions to the play, her voice lines, the
// sweat drop at five shots left, the idle timer, and the decorative elves that
// scene content can start (the drop-spot elves, the skill elf).
#include <algorithm>
#include <cmath>
#include <string>

#include "board/MapMoveSpawner.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/SceneFurniture.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"

namespace {

using scenefurniture::PlaySound;

// Time scale while the reaction clip runs; the completion handler in SwitchoverElfAni puts it back
// to 1 for the idle clip.
constexpr float kReactionSpeed = 2;
constexpr float kLoserDelay = 0.5f;
constexpr float kPlayAnimDelay = 0.1f;
constexpr float kFirstTick = 0.1f;
constexpr float kTick = 1;
// Compared with a strict greater-than, so at exactly 5 shots the cheer voice and the idle smile
// request are already off.
constexpr int kFewShotsLeft = 5;
// Where the sweat drop stands on the girl without her head bone, and above the bone.
constexpr engine::Vec3 kSweatAtRest{0, 4, 0};
constexpr float kSweatAboveHead = 0.5f;

// The drop spots of the decorative elves, in their parent's space.
constexpr engine::Vec2 kDropSpotTable[PassLevel::kDropSpots] = {
    {-411, -849}, {-461, -867}, {-379, -866}, {-420, -907}, {-467, -932}, {-377, -931}, {-509, -829},
    {-325, -844}, {-511, -907}, {-329, -906}, {-330, -906}, {-331, -906}, {-332, -906}, {-333, -906},
    {-334, -906}, {-335, -906}, {-336, -906}, {-328, -916}, {-328, -926},
};

// The chance, in percent, that a miss brings the downcast face: first, second, third and later miss in a row.
int loserChance(int missesInARow) {
    // The caller draws 1 to 99 and tests "draw < chance", so 10 means the draws 1 to 9, that is 9
    // outcomes in 99.
    if (missesInARow <= 1) return 10;
    if (missesInARow == 2) return 30;
    return 50;
}

// The chance of a shot voice at each position of the shot-voice cycle; 0: none.
constexpr int kShotVoiceChance[] = {80, 30, 0, 50, 50, 0};
// Must equal the number of entries in kShotVoiceChance, because vo_role_shoot clamps its index
// with it.
constexpr int kShotVoiceCycle = 6;
constexpr int kElfCryCycle = 11;

engine::SkeletonAnimation* skeletonOf(engine::Node* n) {
    return n ? n->getComponent<engine::SkeletonAnimation>() : nullptr;
}

// An elf's idle pick by a draw 0..99.
const char* idleClip(int d) {
    // Five bands of twenty draws each, so a draw of 0 to 99 picks every clip equally often.
    if (d < 20) return "static";
    if (d < 40) return "see";
    if (d < 60) return "dahaqian";
    if (d < 80) return "dahu";
    return "play";
}

}  // namespace

// Fills the drop spots that DropSpot reads and forgets earlier drop-spot elves. Each call also
// starts another idle timer, so a second call in one play would make the idle counter run twice as
// fast.
void PassLevel::StartGirl() {
    scenefurniture::Bind(node(), jlxzObj, "jlxzObj");
    LdiaoluoPos.clear();
    for (const engine::Vec2 spot : kDropSpotTable) LdiaoluoPos.push_back({spot.x, spot.y, 0});
    elfin_diaoluoObj.clear();
    startRoutine(UpdateWait());
}

engine::SkeletonAnimation* PassLevel::girlSkeleton() const { return skeletonOf(jlxzObj.get()); }

int PassLevel::draw(int lo, int hi) {
    // Both bounds are inclusive in either source, and the thresholds in this code count on that.
    return girlDraw ? girlDraw(lo, hi) : engine().random().rangeInclusive(lo, hi);
}

engine::Vec3 PassLevel::DropSpot(int index) const {
    // Before StartGirl has filled the list there is no last spot, and the clamp below would get an
    // upper bound of -1. With the 19 spots loaded, index 25 gives spot 18.
    if (LdiaoluoPos.empty()) return {};
    return LdiaoluoPos[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(LdiaoluoPos.size()) - 1))];
}

// ---- reaction requests

void PassLevel::BubbleFire() {
    SwitchoverElfAni(kReactionClip, false);
    iNowUpdateWait = 0;
    // A new shot has freed no elf yet; while this flag is set, GirlAni_lively1 and GirlAni_happy2
    // return early.
    bThisOnePlayAni = false;
}

// The lasting effect is the reset of the idle counter: an aim counts as activity, so the idle
// request is put off.
void PassLevel::BubbleReady() {
    SwitchoverElfAni("stand(shy)", false);
    iNowUpdateWait = 0;
}

void PassLevel::CancelFireBubble() {
    SwitchoverElfAni("stand(shy)", false);
    iNowUpdateWait = 0;
}

void PassLevel::ChangeBubble() {
    SwitchoverElfAni("stand(surpriseB)", false);
    iNowUpdateWait = 0;
}

void PassLevel::GirlAni_lively1(bool b) {
    // The early return also leaves the idle counter running, unlike a reaction that is carried
    // out.
    if (b || bThisOnePlayAni) return;
    SwitchoverElfAni("stand(surpriseA)", false);
    iNowUpdateWait = 0;
}

void PassLevel::GirlAni_happy2(bool b) {
    if (b || bThisOnePlayAni) return;
    SwitchoverElfAni("stand(smile)", false);
    // The shot count is tested first, so no draw is spent when few shots are left. The stored
    // chance works like a percentage: 1 can never pass, 100 passes on every draw.
    if (LevelManager::Instance().iBubbleCount > kFewShotsLeft && draw(1, 99) < DataManager::Instance().ivo_role_cheers)
        PlaySound("vo_role_cheers");
    iNowUpdateWait = 0;
}

void PassLevel::GirlAni_fault(bool b) {
    if (b) {
        iFaultCombo = 0;
        SwitchoverElfAni(kReactionClip, false);
        return;
    }
    // Counted before the draw, so the first miss looks up 1 and the third looks up 3. Only a hit
    // sets it back to 0.
    iFaultCombo += 1;
    if (draw(1, 99) < loserChance(iFaultCombo)) {
        startRoutine(IESwitchoverElfAni("loser"));
        iNowUpdateWait = 0;
        return;
    }
    SwitchoverElfAni(kReactionClip, false);
}

// The name is taken by value because the routine is suspended before it uses it; a reference to
// the caller's temporary string would dangle by then.
engine::Routine PassLevel::IESwitchoverElfAni(std::string SAniName) {
    co_await engine::wait(kLoserDelay);
    SwitchoverElfAni(SAniName, false);
}

engine::Routine PassLevel::playAnim(std::string sAniName, bool bLoop) {
    co_await engine::wait(kPlayAnimDelay);
    SwitchoverElfAni(sAniName, bLoop);
}

// Gate for the girl's reactions. An accepted request speeds her up, registers a completion handler
// and starts the clip; the handler returns her to the looping idle clip at normal speed.
void PassLevel::SwitchoverElfAni(const std::string& sAniName, bool bLoop) {
    engine::SkeletonAnimation* girl = girlSkeleton();
    if (!girl) return;
    // A reaction already on track 0 is left to finish, so quick shots don't restart it or stack
    // handlers.
    if (sAniName != kReactionClip || girl->currentClipName(0) == sAniName) return;
    girl->timeScale = kReactionSpeed;
    PlayGirlMp3(sAniName);
    // A handler may still be registered if another clip replaced the last reaction before it
    // completed; dropping it keeps one handler at a time.
    if (ac != 0) girl->onComplete.remove(ac);
    // The handler may fire after the controller or the girl is gone, so it holds both weakly and
    // checks them.
    const engine::Weak<PassLevel> self = this;
    const engine::Weak<engine::SkeletonAnimation> skeleton = girl;
    ac = girl->onComplete.add([self, skeleton](engine::SkeletonAnimation::TrackEntry&) {
        PassLevel* flow = self.get();
        engine::SkeletonAnimation* s = skeleton.get();
        if (!s) return;
        s->clearTrack(0);
        s->setAnimation(0, kIdleClip, true);
        if (flow) {
            // The handler is registered on the skeleton, not on one clip. Left in place, it would
            // run again at a later completion and restart the idle clip.
            s->onComplete.remove(flow->ac);
            flow->ac = 0;
        }
        s->timeScale = 1;
    });
    girl->setAnimation(0, sAniName, bLoop);
}

void PassLevel::SwitchoverElfAniWin(const std::string& sAniName, bool bLoop) {
    // Bypasses the filter in SwitchoverElfAni and leaves ac and the time scale as they are.
    if (engine::SkeletonAnimation* girl = girlSkeleton()) girl->setAnimation(0, sAniName, bLoop);
}

// ---- voice lines

void PassLevel::PlayGirlMp3(const std::string& sAniname) {
    SoundController* sound = SoundController::action.get();
    if (!sound) return;
    if (sAniname == "happy" || sAniname == "win") sound->playNow("role_girl_win", true, 300);
    else if (sAniname == "wait") PlaySound("role_girl_wait");
    else if (sAniname == "cry") PlaySound("role_girl_cry");
    else if (sAniname == "loser") PlaySound("vo_role_despond");
    else if (sAniname == "fire") vo_role_shoot();
}

// Walks the chance table one position per call, whether or not a voice plays: 80, 30, none, 50,
// 50, none, then back to the start. The clamp keeps the public counter inside the table.
void PassLevel::vo_role_shoot() {
    const int at = std::clamp(ivo_role_shoot, 0, kShotVoiceCycle - 1);
    // A silent position spends no draw. A voiced one draws once for the chance and, if that
    // passes, again for one of four lines.
    if (const int chance = kShotVoiceChance[at]; chance > 0 && draw(1, 99) < chance)
        PlaySound("vo_role_shoot" + std::to_string(draw(1, 4)));
    ivo_role_shoot = at == kShotVoiceCycle - 1 ? 0 : at + 1;
}

// The counter starts at -15, so with no activity the 25th tick brings it to 10, about 24.1 s after
// the start. After a reset to 0 it takes ten ticks.
engine::Routine PassLevel::UpdateWait() {
    co_await engine::wait(kFirstTick);
    while (!bWin) {
        iNowUpdateWait += 1;
        // Tested for equality, so the request comes once per quiet stretch; the counter then runs
        // past the threshold until something resets it.
        if (iNowUpdateWait == iUpdateWaitCount && LevelManager::Instance().iBubbleCount > kFewShotsLeft)
            SwitchoverElfAni("stand(smile)", false);
        co_await engine::wait(kTick);
    }
}

engine::Routine PassLevel::IEElfPlayMp3() {
    co_await engine::wait(5);
    co_await engine::wait(1);
    while (!bWin) {
        ElfPlayMp3();
        co_await engine::wait(1);
    }
}

void PassLevel::ElfPlayMp3() {
    const MapMoveSpawner* camera = MapMoveSpawner::Instance.get();
    // The cycle stands still while there is no elf or no sound controller, so it resumes at the
    // same position.
    if (!camera || !camera->isHaveElf || !SoundController::action) return;
    // Only position 0 makes a sound, one call in eleven. Draws 51 to 99 cry and 0 to 50 struggle,
    // so 49 against 51 in 100.
    if (iElfPlayMp3Count == 0) PlaySound(draw(0, 99) > 50 ? "role_elf_cry" : "role_elf_struggle");
    iElfPlayMp3Count = (iElfPlayMp3Count + 1) % kElfCryCycle;
}

// ---- the sweat drop

void PassLevel::Liuhan() {
    // Repeated calls keep the one drop that is showing, while the counter's pulse below is
    // requested each time, even without a girl.
    if (!_hanObj) {
        engine::Node* girl = jlxzObj.get();
        if (engine::Node* drop = girl ? engine::TemplateLibrary::of(engine()).instantiate(hanObj, girl) : nullptr) {
            drop->setLocalPosition(kSweatAtRest);
            _hanObj = drop;
        }
    }
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->Bubble_5();
}

void PassLevel::KillLiuhan() {
    if (engine::Node* drop = _hanObj.get()) engine().destroy(drop);
    // Cleared at once so that the next Liuhan creates a new drop, whenever the destroy takes
    // effect.
    _hanObj = nullptr;
    returnbbhappy();
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->Bubble_10();
}

void PassLevel::update(float /*dt*/) {
    engine::Node* drop = _hanObj.get();
    engine::SkeletonAnimation* girl = girlSkeleton();
    if (!drop || !girl) return;
    // Above her head wherever the head is; without the bone it keeps its place on her.
    if (const auto head = girl->boneWorldPosition(kHeadBone)) {
        // Only x and y follow the bone, in world space; the drop keeps its own z and so its depth.
        const engine::Vec3 at{head->x, head->y + kSweatAboveHead, drop->position().z};
        drop->setPosition(at);
    }
}

// ---- the drop-spot elves

void PassLevel::diaoluo(engine::Node* obj) {
    engine::SkeletonAnimation* elf = skeletonOf(obj);
    if (!obj || !elf) {
        engine::Log::error("PassLevel: diaoluo needs an elf with a skeleton");
        return;
    }
    elfin_diaoluoObj.push_back(obj);
    const engine::Weak<PassLevel> self = this;
    const engine::Weak<engine::Node> elfNode = obj;
    // Two chains run side by side: the end of "down" switches to the looping "fly", while the end
    // of the path leads through diaoluo2 to the idle picks.
    if (engine::SkeletonAnimation::Entry down = elf->setAnimation(0, "down", false))
        down->complete.add([self, elfNode](engine::SkeletonAnimation::TrackEntry&) {
            if (PassLevel* flow = self.get()) flow->playaaa(elfNode.get());
        });
    const engine::Vec3 s = obj->localPosition();
    engine::Vec3 d = DropSpot(idiaoluoCount);
    // Taken at launch, not at landing, so an elf launched meanwhile heads for the next spot.
    idiaoluoCount += 1;
    d.z = s.z;
    // The path first backs off 20 left and 10 up, then bends sideways by a tenth of the distance
    // from there to the spot (half of it over 5).
    const engine::Vec3 p1{s.x - 20, s.y + 10, s.z};
    engine::Vec3 bend = GetCenterPost(p1, d, 5, false);
    bend.z = s.z;
    const float distance = std::hypot(d.x - s.x, d.y - s.y);
    // Longer drops take longer: 300 units take 2.5 s, 1300 units take 3 s.
    const float seconds = (distance - 300) / 2000 + 2.5f;
    engine::TweenSystem::of(engine())
        .localPath(obj, {p1, bend, d}, std::max(0.1f, seconds))
        .setEase(engine::Ease::InSine)
        .onComplete([self, elfNode] {
            if (PassLevel* flow = self.get())
                if (engine::Node* e = elfNode.get()) flow->diaoluo2(e);
        });
}

void PassLevel::playaaa(engine::Node* obj) {
    if (engine::SkeletonAnimation* elf = skeletonOf(obj)) elf->setAnimation(0, "fly", true);
}

// A small lift of 25 units after landing; its end starts the idle picks.
void PassLevel::diaoluo2(engine::Node* obj) {
    if (!obj) return;
    const engine::Weak<PassLevel> self = this;
    const engine::Weak<engine::Node> elfNode = obj;
    engine::TweenSystem::of(engine())
        .localMoveY(obj, obj->localPosition().y + 25, 0.2f)
        .setEase(engine::Ease::OutSine)
        .onComplete([self, elfNode] {
            if (PassLevel* flow = self.get())
                if (engine::Node* e = elfNode.get()) flow->diaoluoOverStatic(e);
        });
}

void PassLevel::diaoluoOverStatic(engine::Node* obj) {
    engine::SkeletonAnimation* elf = skeletonOf(obj);
    if (!elf) return;
    // Checked at every pick, so a win ends the chain: the dance loops and gets no completion
    // handler.
    if (bWin) {
        elf->setAnimation(0, "dance", true);
        return;
    }
    const std::string now = elf->currentClipName(0);
    const int d = draw(0, 99);
    // An elf with no clip or still in "down" starts with "static" whatever the draw; otherwise the
    // draw chooses.
    const char* clip = (now.empty() || now == "down" || d < 20) ? "static" : idleClip(d);
    if (engine::SkeletonAnimation::Entry entry = elf->setAnimation(0, clip, false)) {
        // When it ends the idle pick runs again: one pending pick per elf.
        const engine::Weak<PassLevel> self = this;
        const engine::Weak<engine::Node> elfNode = obj;
        entry->complete.add([self, elfNode](engine::SkeletonAnimation::TrackEntry&) {
            PassLevel* flow = self.get();
            engine::Node* e = elfNode.get();
            if (flow && e) flow->diaoluoOverStatic(e);
        });
    }
}

void PassLevel::diaoluowin() {
    // Slots are never removed when an elf is destroyed; the weak reference then yields null and is
    // skipped.
    for (const engine::Weak<engine::Node>& slot : elfin_diaoluoObj)
        if (engine::SkeletonAnimation* elf = skeletonOf(slot.get())) elf->setAnimation(0, "dance", true);
}

void PassLevel::returnbbhappy() {
    for (const engine::Weak<engine::Node>& slot : elfin_diaoluoObj) {
        engine::SkeletonAnimation* elf = skeletonOf(slot.get());
        if (elf && elf->currentClipName(0) == "worry") elf->setAnimation(0, idleClip(draw(0, 99)), true);
    }
}

// ---- the skill elf

engine::Routine PassLevel::CreateElfSkillFlyFx(engine::Weak<engine::Node> /*StartObj*/, engine::Weak<engine::Node> ToObj) {
    // The target is held weakly because it may disappear during this wait; SkillFly then gets
    // null.
    co_await engine::wait(1.2);
    PlaySound("ui_save");
    engine::Node* elf = engine::TemplateLibrary::of(engine()).instantiate(SkillElfFly, &node());
    if (!elf) co_return;
    engine::Vec3 at = elf->localPosition();
    // Scatters the start by -0.30 to 0.29 units on each axis, so several elves don't cover each
    // other.
    at.x += static_cast<float>(draw(-30, 29)) / 100.0f;
    at.y += static_cast<float>(draw(-30, 29)) / 100.0f;
    elf->setLocalPosition(at);
    if (engine::SkeletonAnimation* skeleton = skeletonOf(elf)) skeleton->setAnimation(0, "fly", true);
    SkillFly(elf, ToObj.get());
}

void PassLevel::SkillFly(engine::Node* elf, engine::Node* ToObj) {
    if (!elf) return;
    // With nowhere to fly, the elf is removed at once instead of staying in the scene.
    if (!ToObj) {
        DescSKillObj(elf);
        return;
    }
    // Used as a local position of the elf, so both parents need matching spaces for the flight to
    // end on the target.
    const engine::Vec3 to = ToObj->localPosition();
    const engine::Weak<PassLevel> self = this;
    const engine::Weak<engine::Node> elfNode = elf;
    engine::TweenSystem::of(engine())
        .localPath(elf, {to, to}, 1.8f)
        .setEase(engine::Ease::InQuart)
        .onComplete([self, elfNode] {
            if (PassLevel* flow = self.get()) flow->DescSKillObj(elfNode.get());
        });
}

void PassLevel::DescSKillObj(engine::Node* elf) {
    if (elf) engine().destroy(elf);
}

void PassLevel::Debug2(const std::string& str) { engine::Log::info("str = ", str); }

// ---- two small scene components

void DeadTime::start() { engine().destroy(&node(), Time); }

void DeadTime::onDestroy() {
    // This also runs when the object is destroyed before its time, perhaps with the display
    // already gone, hence the check at each step. White leaves the sprite untinted.
    if (GameUI* display = GameUI::action.get())
        if (engine::Node* bg = display->GameBG.get())
            if (auto* sprite = bg->getComponent<engine::SpriteRenderer>()) sprite->setColor({1, 1, 1, 1});
}
