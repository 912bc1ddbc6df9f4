// The figures inside bubbles on the manual clock: the small elf's two clips in
// turn, the big elf's endless shake, and level 102's big elf over its cells.
#include <string>

#include <gtest/gtest.h>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/rules/LevelLayers.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// A small elf at (0, 0) beside a plain bubble, a big elf centred on (2, 1).
LevelLayers elves() {
    LevelLayers level;
    level.gemSpawnChance = {{"A", 1}};
    // The last number of an entry is the cell's place in its figure. The big elf's main cell (2,
    // 1) has 0 and its six neighbours have 1 to 6, so the seven "JA" entries form one elf; the
    // single-cell bubbles keep 0.
    level.LTbubble = {{"AJ", 0, 0, 0, 0}, {"A", 0, 1, 0, 0},  {"JA", 2, 1, 0, 0}, {"JA", 2, 0, 0, 1},
                      {"JA", 2, 2, 0, 2}, {"JA", 1, 1, 0, 3}, {"JA", 3, 1, 0, 4}, {"JA", 1, 0, 0, 5},
                      {"JA", 3, 0, 0, 6}};
    return level;
}

// Each test starts from level 101 ready to play; most then lay the board again from elves()
// through the spawner's SetUp.
class ElfFigureTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
    }
    void TearDown() override {
        // LevelManager is shared by the whole process, so a boss flag left on would stop the big
        // elf's shake in whatever test runs next.
        LevelManager::Instance().bBossHuang = false;
        GameSceneTest::TearDown();
    }
    // Gives null both for a missing figure and for one without a skeleton, so a test needs only
    // one check before it reads clips.
    static engine::SkeletonAnimation* skeleton(engine::Node* figure) {
        return figure ? figure->getComponent<engine::SkeletonAnimation>() : nullptr;
    }
    void runFor(double seconds) { eng().runFor(seconds, kFrame); }
};

TEST_F(ElfFigureTest, ASmallElfAlternatesItsTwoClips) {
    ASSERT_TRUE(spawner().SetUp(elves(), 0));
    step();
    BubbleObj* elf = spawner().BubbleArray(0, 0);
    ASSERT_NE(elf, nullptr);
    engine::SkeletonAnimation* s = skeleton(elf->fx_elfinObj.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(elf->fx_elfinObj->parent(), &elf->node());
    EXPECT_FLOAT_EQ(elf->fx_elfinObj->localPosition().z, -10.0f);
    // The lengths come from the loaded skeleton, so the waits below follow the data if a clip is
    // made longer or shorter.
    const float shake = s->animationDuration("elf_shake");
    const float turn = s->animationDuration("elf_S1toS2");
    EXPECT_EQ(s->currentClipName(), "elf_shake");
    // The 0.05 s carries the check just past the end of the clip. It stays as an offset: the next
    // look is at shake + turn + 0.05, again just after a change.
    runFor(shake + 0.05);
    EXPECT_EQ(s->currentClipName(), "elf_S1toS2");
    runFor(turn);
    EXPECT_EQ(s->currentClipName(), "elf_shake");
    EXPECT_EQ(spawner().BubbleArray(0, 1)->fx_elfinObj.get(), nullptr);  // a plain bubble has none
}

TEST_F(ElfFigureTest, AnyOtherClipFallsBackToTheShake) {
    engine::Node* figure = eng().createNode("figure");
    auto* s = figure->addComponent<engine::SkeletonAnimation>();
    engine::SkeletonData data;
    // With these lengths the cheer ends at 0.5 s and the shake at 1.5 s. The looks at 0.55 s and
    // 1.55 s each fall about 0.05 s into the following clip.
    data.clips = {{"elf_shake", 1.0f}, {"elf_S1toS2", 1.0f}, {"elf_cheer", 0.5f}};
    s->setData(data);
    BubbleObj::SwitchAni(figure, "elf_cheer");
    EXPECT_EQ(s->currentClipName(), "elf_cheer");
    runFor(0.55);
    EXPECT_EQ(s->currentClipName(), "elf_shake");
    runFor(1.0);
    EXPECT_EQ(s->currentClipName(), "elf_S1toS2");
}

TEST_F(ElfFigureTest, ABigElfShakesWithoutPauseOutsideABossLevel) {
    ASSERT_TRUE(spawner().SetUp(elves(), 0));
    step();
    BubbleObj* elf = spawner().BubbleArray(2, 1);  // the main cell
    ASSERT_NE(elf, nullptr);
    engine::SkeletonAnimation* s = skeleton(elf->fx_bigElfObj.get());
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(elf->fx_bigElfObj->localPosition().y, -0.2f);
    const float shake = s->animationDuration("elf_shake");
    // The clip name stays the same across a restart, so the entry is kept to tell a fresh start
    // from one long entry.
    engine::SkeletonAnimation::Entry first = s->current();
    for (int i = 0; i < 3; ++i) {
        runFor(shake);
        EXPECT_EQ(s->currentClipName(), "elf_shake");
    }
    EXPECT_NE(s->current(), first);  // started afresh at each end
    // Only the main cell carries the figure.
    EXPECT_EQ(spawner().BubbleArray(1, 0)->fx_bigElfObj.get(), nullptr);
}

TEST_F(ElfFigureTest, ABigElfInABossLevelShowsNoAnimation) {
    // Set before the board is built, so that the elf is created with the flag already on. The
    // figure and its skeleton still appear; only the clip name stays empty.
    LevelManager::Instance().bBossHuang = true;
    ASSERT_TRUE(spawner().SetUp(elves(), 0));
    step();
    BubbleObj* elf = spawner().BubbleArray(2, 1);
    ASSERT_NE(elf, nullptr);
    engine::SkeletonAnimation* s = skeleton(elf->fx_bigElfObj.get());
    ASSERT_NE(s, nullptr);
    runFor(2.0);
    EXPECT_EQ(s->currentClipName(), "");
}

TEST_F(ElfFigureTest, Level102sBigElfStandsOverItsSevenCells) {
    loadLevel(102);
    ASSERT_TRUE(runUntilReady());
    BubbleObj* main = spawner().BubbleArray(12, 8);
    ASSERT_NE(main, nullptr);
    // The play's colour rotation may turn "JC" into another big elf.
    EXPECT_EQ(main->attributes(), BubbleAttr::BigElf);
    EXPECT_EQ(main->mBubbleData().i, 0);
    EXPECT_NE(main->fx_bigElfObj.get(), nullptr);
    // The six cells around the main one must share its key, whatever that turned into, and carry a
    // part number other than 0.
    for (const Cell& c : BoardGrid::GetAround(12, 8)) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        BubbleObj* part = spawner().BubbleArray(c);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->key(), main->key());
        EXPECT_NE(part->mBubbleData().i, 0);
    }
}

}  // namespace
}  // namespace boardtest
