// A level played from its first shot until it runs out of shots, on the
// manual clock, by a scripted sequence of aimed shots: groups pop, what hung
// from them drops into the buckets, the combo and miss counters follow, and
// when the last shot has settled the out-of-bubbles offer opens, once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/rules/BoardText.h"
#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "level/GameUI.h"
#include "presentation/panels/UI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Two anchors of three in the top row each hold a chain of three over an
// outer bucket; a triple in the middle holds nothing yet; "C" and "."
// between them belong to no group.
constexpr const char* kLevel =
    "A  A  A  C  E  E  E  .  B  B  B\n"
    " C  .  .  .  .  .  .  .  .  D\n"
    ".  D  .  .  .  .  .  .  .  C  .\n"
    " E  .  .  .  .  .  .  .  .  E\n";

struct Shot {
    const char* what;
    const char* key;
    Cell landing;
    int combo, noKill;
    int onBoard;  // bubbles left once it has played out
};

class PlayLevelTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        ui = countOffers();
        buckets = recordBuckets();
        ASSERT_EQ(buckets.size(), 4u);
        sounds();
        step();
    }

    // The front bubble becomes `key`, and the touch that lands it in `cell` is
    // found by sweeping the aim as a player would.
    bool aimAt(const char* key, Cell cell, engine::Vec2& touch) {
        BubbleObj* b = front();
        const int kind = spawner().kinds().find(key);
        if (!b || kind < 0) return false;
        spawner().board().SetKind(b->state(), kind);
        b->ShowKind();
        for (float degrees = 15.0f; degrees <= 165.0f; degrees += 0.25f) {
            touch = aimPoint(degrees);
            if (predictFor(touch).landing == cell) return true;
        }
        return false;
    }

    CountingUI* ui = nullptr;
    std::vector<RecordingBucket*> buckets;
};

TEST_F(PlayLevelTest, FourShotsFromTheFirstUntilNoneAreLeft) {
    layOut(kLevel);
    LevelManager::Instance().iBubbleCount = 4;
    const int scoreBefore = ui->iSkillCountText;
    const Shot shots[] = {
        {"A group of four frees the left chain", "A", {1, 2}, 1, 0, 16 + 1 - 4 - 3},
        {"a miss under the middle triple", "D", {1, 6}, 0, 1, 11},
        {"a group of four frees the right chain", "B", {1, 7}, 1, 0, 11 + 1 - 4 - 3},
        {"the middle triple takes what hung from it", "E", {1, 4}, 2, 0, 5 + 1 - 4 - 1},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.what);
        engine::Vec2 touch;
        ASSERT_TRUE(aimAt(s.key, s.landing, touch));
        const int shotsBefore = LevelManager::Instance().iBubbleCount;
        const int resolvedBefore = RemoveController::Instance->shootIndex;
        tap(touch);
        EXPECT_EQ(LevelManager::Instance().iBubbleCount, shotsBefore - 1);
        // Played out: landed, resolved, removed, fallen and caught, settled.
        ASSERT_TRUE(eng().runUntil(
            [&] {
                return RemoveController::Instance->shootIndex == resolvedBefore + 1 && !spawner().isCheckMove &&
                       spawner().FallParent->childCount() == 0 && spawner().RemoveParent->childCount() == 0 &&
                       !RemoveController::Instance->isFallBubbleCheck && !RemoveController::Instance->isFallBubble &&
                       camera().isMoveEnd && !spawner().isReadyMove;
            },
            10.0, kFrame));
        EXPECT_EQ(spawner().board().Combo, s.combo);
        EXPECT_EQ(spawner().board().NoKill, s.noKill);
        EXPECT_EQ(spawner().board().bubbleCount(), s.onBoard);
        if (LevelManager::Instance().iBubbleCount > 0) {
            EXPECT_EQ(ui->asked, 0);
            ASSERT_TRUE(runUntilReady());
        }
    }
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, 0);
    // Only the "C" between the groups is left.
    EXPECT_EQ(spawner().board().bubbleCount(), 1) << BoardText::Dump(spawner().board());
    ASSERT_TRUE(spawner().board().has({0, 3}));
    EXPECT_EQ(spawner().board().at({0, 3}).mBubbleData.key, "C");
    // Three groups of four at 10 a bubble; caught bubbles score in their buckets.
    EXPECT_EQ(ui->iSkillCountText - scoreBefore, 3 * 4 * 10);
    const std::vector<std::size_t> caught = {3, 0, 1, 3};
    for (std::size_t i = 0; i < buckets.size(); ++i) EXPECT_EQ(buckets[i]->catches.size(), caught[i]) << i;

    // The offer opens once, after the display's wait, and no second time.
    eng().runFor(3.0, kFrame);
    EXPECT_EQ(ui->asked, 1);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::NowBuyBubbleUI);
}

}  // namespace
}  // namespace boardtest
