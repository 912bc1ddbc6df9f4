// The boosters' entry points on the board: the long aim line, the third queue
// bubble, and the boosters and buckets that turn the front bubble into a
// special kind. Level play pays for them and shows them; the board checks the
// queue can take them and applies them once the queue exists.
#include <string>
#include <string_view>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/ReadyBubble.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/template/TemplateLibrary.h"
#include "core/sound/SoundController.h"

namespace {

// A booster routine checks the queue this often.
constexpr float readyPoll = 0.1f;
constexpr int soundInterval = 300;
// How long a bucket's effect without a burst of its own stays.
constexpr float bucketEffectSeconds = 1.0f;

void sound(const char* key) {
    if (SoundController* s = SoundController::action.get()) s->playNow(key, false, soundInterval);
}

// The kind a bucket gives the front bubble; empty for a bucket that has none.
std::string_view bucketKind(int id) {
    switch (id) {
        case 1: return "M";  // lightning
        case 2: return "L";  // fire
        case 4: return "O";  // wood
        case 5: return "N";  // ice
        default: return {};
    }
}

// The element flag a bucket puts on the front bubble.
bool carriesBucketElement(const BubbleObjData& d, int index) {
    switch (index) {
        case 1: return d.skilldian;
        case 2: return d.skillhuo;
        case 4: return d.skillmu;
        case 5: return d.skillbing;
        default: return false;
    }
}

bool special(const BubbleObjData& d) {
    return d.skillbing || d.skilldian || d.skillhuo || d.skillmu || d.skillzhadan || d.skilljiang || d.skilljingling;
}

}  // namespace

engine::Routine BubbleSpawner::skillWhenReady(void (BubbleSpawner::*act)()) {
    do {
        co_await engine::wait(readyPoll);
    } while (!initReady);
    (this->*act)();
}

void BubbleSpawner::useSkill1() { startRoutine(skillWhenReady(&BubbleSpawner::skill1)); }
void BubbleSpawner::useSkill2() { startRoutine(skillWhenReady(&BubbleSpawner::skill2)); }
void BubbleSpawner::useSkill3() { startRoutine(skillWhenReady(&BubbleSpawner::skill3)); }
void BubbleSpawner::useSkill1_in() {
    DataManager::Instance().byaping = true;
    startRoutine(skillWhenReady(&BubbleSpawner::skill1_in));
}
void BubbleSpawner::useSkill3_in() {
    DataManager::Instance().byaping = true;
    startRoutine(skillWhenReady(&BubbleSpawner::skill3_in));
}

void BubbleSpawner::skill1() {
    // Set-up already gives every level the long aim line.
    useyanchangxian = true;
}

void BubbleSpawner::skill2() {
    board_->iReadyNum = 3;
    if (BubbleObj* third = ready_3.get()) engine().destroy(&third->node());
    ready_3 = nullptr;
    initReadyBubble(true, false);
}

void BubbleSpawner::skill3() {
    if (BubbleObj* front = ready_1.get()) {
        sound("ui_target_item");
        front->ChangeTo("BB", false);
    }
}

void BubbleSpawner::skill1_in() {
    if (BubbleObj* front = ready_1.get()) {
        sound("item_use");
        front->ChangeTo("JZ", false);
    }
}

void BubbleSpawner::skill3_in() {
    if (BubbleObj* front = ready_1.get()) {
        sound("ui_target_item");
        front->ChangeTo("JL", false);
    }
}

bool BubbleSpawner::isCanUseSkill() const {
    const BubbleObj* front = ready_1.get();
    if (!front) return false;
    const ReadyBubble* shooter = front->node().getComponent<ReadyBubble>();
    return !shooter || !shooter->move;
}

bool BubbleSpawner::isCanUseDownSkill() const {
    for (const engine::Weak<BubbleObj>* slot : {&ready_3, &ready_2, &ready_1})
        if (const BubbleObj* b = slot->get(); b && special(b->state())) return false;
    return true;
}

bool BubbleSpawner::isCanUseGanSkill(int index) const {
    const BubbleObj* front = ready_1.get();
    if (!front) return true;
    const BubbleObjData& d = front->state();
    if (carriesBucketElement(d, index)) return false;
    return !(d.skillzhadan || d.skilljiang || d.skilljingling);
}

void BubbleSpawner::ChangeToSkill(int ID, std::string_view effect) {
    const std::string_view key = bucketKind(ID);
    UserManager& user = UserManager::Instance();
    user.SetPassTask("Gang" + std::to_string(ID), 1);
    user.SetPassTask1("UseGang", 1);
    // A bucket without a kind changes nothing and is not logged.
    if (key.empty()) return;
    if (BubbleObj* front = ready_1.get()) {
        front->ChangeTo(std::string(key), false);
        // The bucket's effect stands over the bubble, in its container, until its burst is over.
        engine::Node* copy =
            effect.empty() ? nullptr : engine::TemplateLibrary::of(engine()).instantiate(effect, front->node().parent());
        if (copy) {
            copy->setLocalRotation(node().rotation());
            const engine::Vec3 at = front->node().position();
            copy->setPosition({at.x, at.y, at.z - 1.0f});
            const engine::ParticleEffect* burst = copy->getComponent<engine::ParticleEffect>();
            engine().destroy(copy, burst && !burst->loop ? burst->duration : bucketEffectSeconds);
        } else {
            engine::Log::error("BubbleSpawner: no bucket effect \"", effect, "\" for bucket ", ID);
        }
    }
    LevelManager::Instance().LogGangUSE(ID);
}
