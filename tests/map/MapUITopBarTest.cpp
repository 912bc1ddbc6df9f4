// The map's top bar: the lives box and its refill countdown, unlimited lives,
// and the coin and diamond counters counting to a new balance.
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/PayManager.h"
#include "core/Util.h"
#include "level/PlayPanel.h"
#include "engine/ui/Text.h"
#include "map/MapUI.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// A dead reference gives a readable marker, so a missing label fails a comparison instead of
// crashing the test.
std::string textOf(const engine::Weak<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }

// Asks for activity in the hierarchy, so a label under a switched-off parent counts as hidden.
bool shown(const engine::Weak<engine::ui::Text>& t) { return t && t->node().activeInHierarchy(); }

// Writes the player's stored values, opens or refreshes the map and compares the labels of the top
// bar. A life takes 1800 s to refill and five is full, so the stored deadline alone gives both
// numbers on show: 2700 s ahead is one and a half refills, which means two lives missing, 3 on the
// label and 900 s, or 15:00, to the next. The waits of 1.05 s carry a check just past one tick of
// the lives routine.
class MapUITopBarTest : public MapSceneTest {
protected:
    // An offset of 0 stores a deadline of 0, which means no refill is pending, and not a deadline
    // of now. Unlimited lives are switched off, so the plain lives box is the one on show.
    void setLives(int count, long long ahead) {
        storeInt("DB_LoveCount", count);
        storeInt("DB_FullLoveTime", ahead == 0 ? 0 : static_cast<int>(Util::GetNowTime() + ahead));
        storeInt("DB_LoveInfinite", 0);
    }
    MapUI& map() { return *MapUI::action; }

    // The counter's text at every change while `seconds` run.
    std::vector<int> countFor(const engine::Weak<engine::ui::Text>& text, double seconds) {
        // Samples once a frame and keeps a value when it differs from the last one kept, so a
        // label that stands still adds nothing. The text must be a number, since std::stoi throws
        // on anything else.
        std::vector<int> seen;
        for (double t = 0; t < seconds; t += kFrame) {
            run(kFrame);
            const int v = std::stoi(textOf(text));
            if (seen.empty() || seen.back() != v) seen.push_back(v);
        }
        return seen;
    }
};

TEST_F(MapUITopBarTest, LivesBoxAtEntryAndEachSecond) {
    setLives(3, 2700);
    enterMap();
    ASSERT_TRUE(MapUI::action);
    EXPECT_EQ(textOf(map().LoveText), "3");
    EXPECT_TRUE(shown(map().TimeCalcText));
    EXPECT_FALSE(shown(map().TimeFull));
    EXPECT_EQ(textOf(map().TimeCalcText), "15:00");
    run(1.05);
    EXPECT_EQ(textOf(map().TimeCalcText), "14:59");
}

// The boundary between waiting and full: at entry the stored 4 is still shown beside the full
// label, and the next tick raises it to 5 and clears the deadline.
TEST_F(MapUITopBarTest, ADeadlineOfNowShowsFullThenFive) {
    setLives(4, 0);
    // Written over the 0 from setLives, which cannot express a deadline of this very second.
    storeInt("DB_FullLoveTime", static_cast<int>(Util::GetNowTime()));
    enterMap();
    EXPECT_EQ(textOf(map().LoveText), "4");
    EXPECT_TRUE(shown(map().TimeFull));
    run(1.05);
    EXPECT_EQ(textOf(map().LoveText), "5");
    EXPECT_EQ(storedInt("DB_FullLoveTime"), 0);
}

// With no refill pending, 35 lives must be neither cut to five on the label nor written back
// smaller.
TEST_F(MapUITopBarTest, ACountAboveTheMaximumStays) {
    setLives(35, 0);
    enterMap();
    run(1.05);
    EXPECT_EQ(textOf(map().LoveText), "35");
    EXPECT_TRUE(shown(map().TimeFull));
    EXPECT_EQ(storedInt("DB_LoveCount"), 35);
}

// A clock set back makes the deadline look further off. Ten minutes turn 2700 s into 3300 s, still
// two refills begun, so 3 stays; an hour turns 4500 s into 8100 s, five refills begun, so 0 shows.
// Putting the clock right must bring the old numbers back, which works as long as the deadline was
// not rewritten meanwhile.
TEST_F(MapUITopBarTest, AClockSetBackAndPutRightGivesBackWhatItHad) {
    // The stored deadline is the truth; a clock set back only changes what
    // shows while it is wrong.
    const struct {
        const char* name;
        int count;
        long long ahead;
        double back;  // seconds the clock is set back, then put right
        const char* whileBack;
        const char* lives;
        const char* countdown;
    } cases[] = {
        {"4 lives, 30 minutes to wait, a day back", 4, 1800, 86400, "0", "4", "30:00"},
        {"2 lives, 75 minutes to wait, an hour back", 2, 4500, 3600, "0", "2", "15:00"},
        {"3 lives, 45 minutes to wait, ten minutes back", 3, 2700, 600, "3", "3", "15:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Frames no longer move the clock, so the countdown can be compared exactly after more
        // than two seconds of running.
        clock().setFollowFrames(false);
        const double now = clock().utcNow();
        setLives(c.count, c.ahead);
        const int deadline = storedInt("DB_FullLoveTime");
        enterMap();
        clock().set(now - c.back);
        run(1.05);
        EXPECT_EQ(textOf(map().LoveText), c.whileBack);
        // A day back looks like 49 refills begun, and five less 49 must not be stored as a
        // negative count.
        EXPECT_GE(storedInt("DB_LoveCount"), 0);
        EXPECT_EQ(storedInt("DB_FullLoveTime"), deadline);
        clock().set(now);
        run(1.05);
        EXPECT_EQ(textOf(map().LoveText), c.lives);
        EXPECT_EQ(textOf(map().TimeCalcText), c.countdown);
        EXPECT_EQ(storedInt("DB_FullLoveTime"), deadline);
    }
}

// The unlimited time runs 2, 1, 0 and is still on show at zero; the tick after that swaps the
// boxes. The lives box then has to be right at once: 5400 s ahead is three missing lives, so 2.
TEST_F(MapUITopBarTest, UnlimitedLivesRunOutIntoTheLivesBox) {
    setLives(2, 1800 * 3);
    storeInt("DB_LoveInfinite", static_cast<int>(Util::GetNowTime() + 2));
    enterMap();
    engine::Node* infinite = map().LoveInfiniteTimeObj.get();
    engine::Node* lives = map().LoveTimeObj.get();
    ASSERT_TRUE(infinite && lives);
    auto* time = infinite->findChild("Time")->getComponent<engine::ui::Text>();
    EXPECT_TRUE(infinite->activeSelf());
    EXPECT_FALSE(lives->activeSelf());
    EXPECT_EQ(time->text(), "00:00:02");
    run(1.05);
    EXPECT_EQ(time->text(), "00:00:01");
    run(1);
    EXPECT_EQ(time->text(), "00:00:00");
    EXPECT_TRUE(infinite->activeSelf());
    run(1);
    EXPECT_FALSE(infinite->activeSelf());
    EXPECT_TRUE(lives->activeSelf());
    EXPECT_EQ(textOf(map().LoveText), "2");
}

// While StarGameFlage is raised, the routine must leave the label alone: 5 lives are stored, yet
// the 4 written by hand has to survive a tick and a refresh of the diamonds.
TEST_F(MapUITopBarTest, TheCounterHoldsDuringALevelStart) {
    setLives(5, 0);
    enterMap();
    DataManager::Instance().StarGameFlage = true;
    map().LoveText->setText("4");  // the start panel's count less one
    PayManager::action->LoadGold(1);
    run(1.05);
    EXPECT_EQ(textOf(map().LoveText), "4");
    // Lowered again because DataManager is shared and the counter would stay frozen for later
    // tests.
    DataManager::Instance().StarGameFlage = false;
}

TEST_F(MapUITopBarTest, ALevelStartFromFullLivesPreviewsTheRefillNotFull) {
    setLives(5, 0);
    enterMap();
    ASSERT_TRUE(shown(map().TimeFull));
    // The hook has to be bound once the map is entered, and calling it unbound would fail less
    // clearly.
    ASSERT_TRUE(PlayPanel::MapPreviewLives);
    DataManager::Instance().StarGameFlage = true;
    PlayPanel::MapPreviewLives(4);
    // The first pass checks the preview as written, the second checks it after a tick. One life
    // below full means a whole refill ahead, hence 30:00.
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_EQ(textOf(map().LoveText), "4");
        EXPECT_FALSE(shown(map().TimeFull)) << "no \"4 Full\"";
        EXPECT_TRUE(shown(map().TimeCalcText));
        EXPECT_EQ(textOf(map().TimeCalcText), "30:00");
        run(1.05);  // a tick of the lives routine keeps the preview
    }
    DataManager::Instance().StarGameFlage = false;
}

// The step is an eighth of the difference, rounded down, but at least 1: 20 gives 2, 3 gives 1, 50
// gives 6. Counting down from 100 by 6 reaches 46 and then settles on 50. Coins that decrease jump
// straight to the new balance.
TEST_F(MapUITopBarTest, CountersCountToTheNewBalance) {
    const struct {
        const char* name;
        bool diamonds;
        int from, to;
        int mode;  // 1 increase, 0 decrease
        std::vector<int> seen;
    } cases[] = {
        {"+20 diamonds", true, 100, 120, 1, {100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120}},
        {"+3 diamonds", true, 100, 103, 1, {100, 101, 102, 103}},
        {"-50 diamonds counting down", true, 100, 50, 0, {100, 94, 88, 82, 76, 70, 64, 58, 52, 46, 50}},
        {"+5 coins", false, 100, 105, 1, {100, 101, 102, 103, 104, 105}},
        {"-100 coins", false, 300, 200, 1, {300, 200}},
    };
    enterMap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* key = c.diamonds ? "DB_GOLD" : "DB_GB";
        storeInt(key, c.from);
        // The load without counting puts the old balance on the label and makes it the starting
        // point, so the row does not count from the previous row's balance.
        if (c.diamonds) map().LoadGold(false, 1);
        else map().LoadGB(false, 1);
        storeInt(key, c.to);
        if (c.diamonds) map().LoadGold(true, c.mode);
        else map().LoadGB(true, c.mode);
        EXPECT_EQ(countFor(c.diamonds ? map().GoldText : map().GBText, 2), c.seen);
        // The remembered balance must end on the new one, as the next count starts from it.
        EXPECT_EQ(c.diamonds ? MapUI::OldGold : MapUI::OldGB, c.to);
    }
}

TEST_F(MapUITopBarTest, RefreshesRestartOneRoutinePerCounter) {
    storeInt("DB_GOLD", 0);
    storeInt("DB_GB", 0);
    storeInt("DB_LoveInfinite", static_cast<int>(Util::GetNowTime() + 3600));
    enterMap();
    PayManager::action->LoadGold(1);
    // Taken after one refresh, so the counter's routine is already included and twenty more
    // refreshes must leave the number unchanged.
    const std::size_t routines = eng().routines().activeCount();
    storeInt("DB_GOLD", 80);
    for (int i = 0; i < 20; ++i) PayManager::action->LoadGold(1);
    EXPECT_EQ(eng().routines().activeCount(), routines);
    // One routine counts in eighths; twenty would pile their steps up.
    EXPECT_EQ(countFor(map().GoldText, 1.5), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
}

}  // namespace
