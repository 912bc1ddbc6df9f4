// The game background around magic-sword and magic-elf shots on the manual
// clock: grey as the shot leaves while the boosters' dim flag is set, white
// again 1 s after a sword (the flag stays) or as the first bubble an elf took
// goes (the flag clears).
#include <gtest/gtest.h>

#include <string_view>

#include "board/BubbleObj.h"
#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GameUI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

constexpr engine::Color kGrey{BubbleObj::dimmedShade, BubbleObj::dimmedShade, BubbleObj::dimmedShade, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

class DimmedBackgroundTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        ASSERT_NE(background(), nullptr);
        layOut("A C A C A C A C A C A\n");
    }
    void TearDown() override {
        DataManager::Instance().byaping = false;
        GameSceneTest::TearDown();
    }
    static engine::SpriteRenderer* background() {
        engine::Node* bg = GameUI::action ? GameUI::action->GameBG.get() : nullptr;
        return bg ? bg->getComponent<engine::SpriteRenderer>() : nullptr;
    }
    static engine::Color tint() { return background()->color(); }
    // Makes the front bubble `key` the way the board's boosters do, or plainly.
    void makeFront(const char* key, bool byBooster) {
        if (byBooster) {
            const bool sword = std::string_view(key) == "JZ";
            (spawner().*(sword ? &BubbleSpawner::useSkill1_in : &BubbleSpawner::useSkill3_in))();
            eng().runFor(0.15, kFrame);
        } else {
            front()->ChangeTo(key, false);
        }
        ASSERT_EQ(front()->key(), key);
        ASSERT_TRUE(front()->fx().G_fx_mofa_light);
    }
    // Fires the front bubble straight up; returns it.
    engine::Weak<BubbleObj> fireUp() {
        engine::Weak<BubbleObj> shot = front();
        tap(aimPoint(90));
        return shot;
    }
};

TEST_F(DimmedBackgroundTest, AShotTurnsTheBackgroundGreyOnlyWithTheDimFlag) {
    const struct {
        const char* key;
        bool byBooster;
        bool grey;
    } cases[] = {{"JZ", true, true}, {"JL", true, true}, {"JZ", false, false}, {"JL", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.byBooster ? " by booster" : " plain"));
        DataManager::Instance().byaping = false;
        background()->setColor(kWhite);
        makeFront(c.key, c.byBooster);
        EXPECT_EQ(tint(), kWhite);  // the booster only sets the flag
        engine::Weak<BubbleObj> shot = fireUp();
        ASSERT_TRUE(shot);
        EXPECT_EQ(tint(), c.grey ? kGrey : kWhite);
        EXPECT_FALSE(shot->fx().G_fx_mofa_light);  // the glow goes either way
        ASSERT_TRUE(runUntilReady());
        layOut("A C A C A C A C A C A\n");
    }
}

TEST_F(DimmedBackgroundTest, AnElfShotIsWhiteAgainAtItsFirstRemoval) {
    makeFront("JL", true);
    fireUp();
    EXPECT_EQ(tint(), kGrey);
    // Grey while it flies and until the first bubble it took goes 0.05 s after the landing.
    ASSERT_TRUE(eng().runUntil([&] { return spawner().RemoveParent->childCount() > 0; }, 3.0, kFrame));
    EXPECT_EQ(tint(), kGrey);
    EXPECT_TRUE(DataManager::Instance().byaping);
    eng().runFor(0.03, kFrame);
    EXPECT_EQ(tint(), kGrey);
    eng().runFor(0.05, kFrame);
    EXPECT_EQ(tint(), kWhite);
    EXPECT_FALSE(DataManager::Instance().byaping);
    ASSERT_TRUE(runUntilReady());
}

TEST_F(DimmedBackgroundTest, ASwordIsWhiteAgainAfterOneSecondWithTheFlagStillSet) {
    makeFront("JZ", true);
    fireUp();
    EXPECT_EQ(tint(), kGrey);
    eng().runFor(BubbleObj::swordDimSeconds - 0.1, kFrame);
    EXPECT_EQ(tint(), kGrey);
    eng().runFor(0.15, kFrame);
    EXPECT_EQ(tint(), kWhite);
    EXPECT_TRUE(DataManager::Instance().byaping);
}

TEST_F(DimmedBackgroundTest, ASwordsRestoreLeavesTheNextScenesBackgroundAlone) {
    makeFront("JZ", true);
    fireUp();
    ASSERT_EQ(tint(), kGrey);
    loadLevel(101);  // the old background goes before the restore is due
    ASSERT_NE(background(), nullptr);
    background()->setColor(kGrey);
    eng().runFor(BubbleObj::swordDimSeconds + 0.2, kFrame);
    EXPECT_EQ(tint(), kGrey);
}

TEST_F(DimmedBackgroundTest, AnElfRemovalWithoutTheFlagLeavesTheTintAlone) {
    background()->setColor(kGrey);  // dimmed by something else
    DataManager::Instance().byaping = false;
    BubbleObj::ReturnYaping();
    EXPECT_EQ(tint(), kGrey);
    DataManager::Instance().byaping = true;
    BubbleObj::ReturnYaping();
    EXPECT_EQ(tint(), kWhite);
    EXPECT_FALSE(DataManager::Instance().byaping);
}

}  // namespace
}  // namespace boardtest
