// The boosters' entry points in the game scene on the manual clock: when
// each applies, what it does to the queue, and which queues may take them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/UserManager.h"
#include "core/platform/FireBase.h"
#include "engine/Log.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

struct RecordingLog : FireBase {
    std::vector<std::pair<std::string, std::string>> logs;
    void UnityWriteLog(const std::string& type, const std::string& content) override { logs.emplace_back(type, content); }
};

class BoosterTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        sounds();
    }
    long played(const char* key) { return std::count(sounds().begin(), sounds().end(), key); }
};

TEST_F(BoosterTest, FrontBoostersApplyOnTheFirstCheckOnceTheQueueExists) {
    struct Case {
        void (BubbleSpawner::*use)();
        const char* key;
        const char* sound;
        bool dims;  // the background dims at once
    };
    const Case cases[] = {
        {&BubbleSpawner::useSkill3, "BB", "ui_target_item", false},
        {&BubbleSpawner::useSkill1_in, "JZ", "item_use", true},
        {&BubbleSpawner::useSkill3_in, "JL", "ui_target_item", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Called in play: 0.1 s later.
        DataManager::Instance().byaping = false;
        ASSERT_NE(front(), nullptr);
        const std::string was = front()->key();
        (spawner().*c.use)();
        EXPECT_EQ(DataManager::Instance().byaping, c.dims);
        eng().runFor(0.09, 0.01);
        EXPECT_EQ(front()->key(), was);
        eng().runFor(0.02, 0.01);
        EXPECT_EQ(front()->key(), c.key);
        EXPECT_EQ(played(c.sound), 1);
        sounds().clear();

        // Called before the hand-over: on the first check after it.
        loadLevel(101);
        ASSERT_FALSE(spawner().initReady);
        (spawner().*c.use)();
        ASSERT_TRUE(eng().runUntil([&] { return spawner().initReady; }, 30.0, 0.01));
        const double handOver = eng().time();
        ASSERT_TRUE(eng().runUntil([&] { return front() && front()->key() == c.key; }, 1.0, 0.01));
        EXPECT_LE(eng().time() - handOver, 0.1 + 0.011);
        ASSERT_TRUE(runUntilReady());
        sounds().clear();
    }
}

TEST_F(BoosterTest, WithoutAFrontBubbleNothingChanges) {
    eng().destroy(&front()->node());
    spawner().ready_1 = nullptr;
    spawner().useSkill3();
    spawner().useSkill3_in();
    eng().runFor(0.3, 0.01);
    EXPECT_EQ(spawner().ready_1.get(), nullptr);
    EXPECT_EQ(played("ui_target_item"), 0);
    EXPECT_TRUE(spawner().isCanUseGanSkill(2));  // the bucket handler refuses such a tap first
    EXPECT_FALSE(spawner().isCanUseSkill());
}

TEST_F(BoosterTest, ThirdBubbleComesOnlyWithThreeShotsLeft) {
    for (auto [shots, third] : {std::pair{2, false}, {5, true}}) {
        SCOPED_TRACE(shots);
        spawner().board().iReadyNum = 2;
        LevelManager::Instance().iBubbleCount = shots;
        spawner().useSkill2();
        eng().runFor(0.15, 0.01);
        EXPECT_EQ(spawner().board().iReadyNum, 3);
        EXPECT_EQ(spawner().ready_3.get() != nullptr, third);
    }
    // The long aim line.
    spawner().useyanchangxian = false;
    spawner().useSkill1();
    eng().runFor(0.15, 0.01);
    EXPECT_TRUE(spawner().useyanchangxian);
}

TEST_F(BoosterTest, WhichQueuesMayTakeABooster) {
    BubbleObj* f = front();
    BubbleObj* s = second();
    ASSERT_TRUE(f && s);
    EXPECT_TRUE(spawner().isCanUseSkill());
    EXPECT_TRUE(spawner().isCanUseDownSkill());
    // An element, a bomb, a sword or an elf anywhere in the queue blocks the boosters; the laser does not.
    for (auto [key, ok] : {std::pair{"L", false}, {"N", false}, {"BB", false}, {"JL", false}, {"BBB", true}}) {
        SCOPED_TRACE(key);
        s->state() = BubbleObjData{s->state().mBubbleData, s->state().kind, s->state().mType};
        s->ChangeTo(key, false);
        EXPECT_EQ(spawner().isCanUseDownSkill(), ok);
    }
    s->state() = BubbleObjData{s->state().mBubbleData, s->state().kind, s->state().mType};
    // A fire bucket may go on lightning, not on fire or a bomb.
    for (auto [key, ok] : {std::pair{"M", true}, {"L", false}, {"BB", false}}) {
        SCOPED_TRACE(key);
        f->state() = BubbleObjData{f->state().mBubbleData, f->state().kind, f->state().mType};
        f->ChangeTo(key, false);
        EXPECT_EQ(spawner().isCanUseGanSkill(2), ok);
    }
}

TEST_F(BoosterTest, BucketTurnsTheFrontIntoItsElementWithItsEffectAndLogsTheUse) {
    auto* log = eng().createNode("FireBase")->addComponent<RecordingLog>();
    FireBase::Action = log;
    const std::string fx = "Prefabs/Game/MuTong_juneng2";
    UserManager& user = UserManager::Instance();
    const int gang2 = user.GetTaskCount("Gang2");
    const int used = user.GetTaskCount1("UseGang");

    spawner().ChangeToSkill(2, fx);
    BubbleObj* f = front();
    EXPECT_EQ(f->key(), "L");
    EXPECT_TRUE(f->state().skillhuo);
    engine::Node* holder = f->node().parent();
    const auto effects = [holder] {
        std::vector<engine::Node*> out;
        for (std::size_t i = 0; i < holder->childCount(); ++i)
            if (!holder->child(i)->pendingDestroy() && holder->child(i)->name().rfind("MuTong_juneng", 0) == 0)
                out.push_back(holder->child(i));
        return out;
    };
    ASSERT_EQ(effects().size(), 1u);
    engine::Node* copy = effects()[0];
    EXPECT_NEAR(copy->position().x, f->node().position().x, 1e-4f);
    EXPECT_NEAR(copy->position().z, f->node().position().z - 1.0f, 1e-4f);
    // The template's own burst and light, in the fire bucket's colour.
    const auto* burst = copy->getComponent<engine::ParticleEffect>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_GT(burst->color().r, 0.8f);
    EXPECT_LT(burst->color().g, 0.4f);
    ASSERT_NE(copy->findChild("light"), nullptr);
    EXPECT_NE(copy->findChild("light")->getComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(user.GetTaskCount("Gang2"), gang2 + 1);
    EXPECT_EQ(user.GetTaskCount1("UseGang"), used + 1);
    ASSERT_EQ(log->logs.size(), 1u);
    EXPECT_EQ(log->logs[0].first, "LOG_GangUSE");
    // It goes when its burst is over.
    eng().runFor(burst->duration + 0.05, kFrame);
    EXPECT_TRUE(effects().empty());

    // Bucket 3 and unknown ids: no kind, no effect, no log; the tasks still count.
    for (int id : {3, 7}) {
        SCOPED_TRACE(id);
        const int tasks = user.GetTaskCount1("UseGang");
        spawner().ChangeToSkill(id, fx);
        EXPECT_EQ(f->key(), "L");
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(log->logs.size(), 1u);
        EXPECT_EQ(user.GetTaskCount1("UseGang"), tasks + 1);
    }
    // A missing effect template is reported; the bucket's element still goes on the bubble.
    f->ChangeTo("A", false);
    engine::Log::setEcho(false);
    spawner().ChangeToSkill(5, "Prefabs/Game/NoSuchEffect");
    engine::Log::setEcho(true);
    EXPECT_EQ(f->key(), "N");
    EXPECT_TRUE(effects().empty());
}

}  // namespace
}  // namespace boardtest
