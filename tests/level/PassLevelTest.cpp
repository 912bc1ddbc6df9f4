// The goal and flow controller in the game scene on the manual clock: the goal
// counter, the freed elves' flights and the win they start, the settle check
// and its hand-overs, the moves bubbles and the bucket fill flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/setup/GameSetup.h"
#include "board/rules/BoardText.h"
#include "board/BoardTouch.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/GameScene.h"
#include "board/ReadyBubble.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "level/PassLevel.h"
#include "level/WinPanmove.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FireBase.h"
#include "tests/level/LevelSceneFixture.h"

namespace {

// Two small elves to free, plain bubbles around them.
constexpr const char* kTwoElves = R"(
palette: A=1 B=1
AJ  A  A  B  B  A  .  .  .  .  .
 A  B  AJ  .  .  .  .  .  .  .
)";

using leveltest::LevelSceneTest;
using leveltest::RecordingBucket;
using leveltest::RecordingDisplay;
using leveltest::kFrame;
using PassLevelSceneTest = LevelSceneTest;

// The offset is half the distance divided by r, at right angles to the path. From (0,0) to (2,0)
// with r 1 the half distance is 1, so the bend is (1,-1), to the right of the way travelled, and
// the flag turns it to the left, (1,1). In the last case 9 / 9 gives 1, so the midpoint (0,9)
// moves to (1,9).
TEST(PassLevelBendPoint, TheMidpointPushedSidewaysByTheHalfDistanceOverR) {
    const struct {
        engine::Vec3 from, to;
        float r;
        bool flag;
        engine::Vec3 bend;
    } cases[] = {
        {{0, 0, 0}, {2, 0, 0}, 1, false, {1, -1, 0}},
        {{0, 0, 0}, {2, 0, 0}, 1, true, {1, 1, 0}},
        {{0, 0, 4}, {0, 18, 9}, 9, false, {1, 9, 4}},  // z is the start's
    };
    for (const auto& c : cases) {
        const engine::Vec3 b = PassLevel::GetCenterPost(c.from, c.to, c.r, c.flag);
        EXPECT_FLOAT_EQ(b.x, c.bend.x);
        EXPECT_FLOAT_EQ(b.y, c.bend.y);
        EXPECT_FLOAT_EQ(b.z, c.bend.z);
    }
}

// The cases run on one controller so that the shift cannot add up: after a goal of 5 the label
// stands 20 to the left, and a goal of 10 must bring it back to its design place. Type 1 has its
// own icon and size, while the types 0, 2 and 3 share the other.
TEST_F(PassLevelSceneTest, TheGoalCounterStartsAtNoneAndASmallGoalStandsCloserToItsIcon) {
    load(101);
    engine::Node* counter = flow().mubiaoCountText.get();
    ASSERT_NE(counter, nullptr);
    // Loading has already run the goal setup once, and with a goal of 9 or less the label has been
    // moved 20 to the left. Adding it back gives the unshifted x that the cases measure from.
    const float designX = counter->localPosition().x + (flow().iMubiaoSum <= 9 ? 20.0f : 0.0f);
    const struct {
        int goal;
        int type;
        const char* text;
        float shift;
        const char* icon;
        engine::Vec2 size;
    } cases[] = {
        {5, 1, "0/5", -20, "Img/gameui/game_icon_elf_1", {54, 58}},
        {10, 0, "0/10", 0, "Img/gameui/game_icon_elf_2", {66, 62}},
        {9, 2, "0/9", -20, "Img/gameui/game_icon_elf_2", {66, 62}},
        {12, 3, "0/12", 0, "Img/gameui/game_icon_elf_2", {66, 62}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goal);
        LevelManager& level = LevelManager::Instance();
        level.iLevelCount = c.goal;
        level.iLevelType = c.type;
        flow().InitMubiao();
        EXPECT_EQ(flow().iMubiaoSum, c.goal);
        EXPECT_EQ(counterText(), c.text);
        EXPECT_FLOAT_EQ(counter->localPosition().x, designX + c.shift);
        engine::Node* icon = flow().mibiaoIconObj.get();
        EXPECT_EQ(icon->getComponent<engine::ui::Image>()->sprite().path, c.icon);
        EXPECT_FLOAT_EQ(icon->size().x, c.size.x);
        EXPECT_FLOAT_EQ(icon->size().y, c.size.y);
    }
}

// Two counters run side by side: iNowMubiaoTmpCount goes up when an elf sets off, iNowMubiaoCount
// when one arrives. The win hangs on the first, so it comes while both elves are still in the air.
// What follows, the fireworks, the board sweep and the settle check, must then happen once
// although two elves arrive.
TEST_F(PassLevelSceneTest, AGoalOfTwoElvesIsWonAtTheSecondLaunchAndHandedOverOnce) {
    load(101);
    auto* win = eng().createNode("WinPanmove")->addComponent<WinPanmove>();
    recordDisplay();
    // The banner is up: a shot is refused until it has closed.
    ASSERT_TRUE(runUntil([] { return BubbleSpawner::Instance && BubbleSpawner::Instance->initReady; }, 30.0));
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::ReadyGoUI);
    EXPECT_FALSE(flow().bGameStart);
    step(2);
    BubbleObj* front = spawner().ready_1.get();
    ASSERT_NE(front, nullptr);
    const engine::Vec3 at = front->node().position();
    // The aim is four units straight above the front bubble, turned into screen coordinates
    // through the board's own camera. It is a real upward shot, so the banner is the reason why
    // nothing moves.
    const engine::Vec2 aim = engine::Camera::main()->worldToScreenPoint({at.x, at.y + 4, at.z}, BoardTouch::ScreenSize(eng()));
    engine::InputSystem::of(eng()).pointerDown(aim);
    step(2);
    engine::InputSystem::of(eng()).pointerUp(aim);
    step(2);
    EXPECT_FALSE(front->node().getComponent<ReadyBubble>()->move);  // no shot before the banner has closed
    ASSERT_TRUE(runUntil([this] { return flow().bGameStart; }, 5.0));

    layOut(kTwoElves);
    LevelManager& level = LevelManager::Instance();
    level.iLevelCount = 2;
    level.iBubbleCount = 3;
    level.ijiesuanScore = 1000;
    // Comes after the level fields are set, because InitMubiao reads the goal from iLevelCount.
    // The goal of 2 matches the two AJ cells of the layout.
    flow().InitMubiao();
    EXPECT_EQ(counterText(), "0/2");
    sound_->played.clear();

    // Cell {0, 0} holds the first small elf. The second is freed further down from row 1, column
    // 2.
    ASSERT_TRUE(spawner().RemoveBubble({0, 0}));
    runFor(0.1);
    EXPECT_EQ(flow().iNowMubiaoTmpCount, 1);
    EXPECT_FALSE(PassLevel::bWin);
    EXPECT_EQ(sound_->count("FireworkBurst"), 0);
    ASSERT_TRUE(spawner().RemoveBubble({1, 2}));
    runFor(0.1);
    EXPECT_EQ(flow().iNowMubiaoTmpCount, 2);
    EXPECT_TRUE(PassLevel::bWin);  // at the second launch, before any elf has arrived
    EXPECT_EQ(flow().iNowMubiaoCount, 0);
    EXPECT_EQ(sound_->count("FireworkBurst"), 1);
    EXPECT_EQ(sound_->count("ui_game_complete"), 1);
    EXPECT_FALSE(flow().bFlyOverDone);

    ASSERT_TRUE(runUntil([this] { return flow().iNowMubiaoCount >= 1; }, 5.0));
    EXPECT_EQ(counterText(), "2/2");  // complete from the first arrival on
    EXPECT_TRUE(flow().bFlyOverDone);
    // Counted now, while the bubbles still wait in their three places. Those left in the queue go
    // up as fireworks together with the 3 shots set above, so this number is needed for the check
    // at the end.
    const std::size_t queue = (spawner().ready_1 ? 1u : 0u) + (spawner().ready_2 ? 1u : 0u) +
                              (spawner().ready_3 ? 1u : 0u);

    // Every bubble that goes up from here is a firework (the sweep removes, it drops nothing).
    std::set<const BubbleObj*> fireworks;
    // The condition is used as a probe that looks at the falling bubbles again and again until the
    // win screen is called. The set keeps a bubble that is seen many times as one entry.
    ASSERT_TRUE(runUntil(
        [&] {
            for (engine::Node* n : spawner().FallParent->children())
                if (auto* b = n->getComponent<BubbleObj>()) fireworks.insert(b);
            return flow().iCheckWinCalls > 0 && win->movePanelCalls > 0;
        },
        15.0));
    runFor(2.0);  // the second elf arrives late, after the goal was met
    EXPECT_EQ(flow().iNowMubiaoCount, 2);
    EXPECT_EQ(counterText(), "2/2");
    // The layout has six cells in its first row and three in its second. Without the two freed
    // elves 9 - 2 = 7 bubbles are left, and a second sweep would show up as more entries of 100.
    EXPECT_EQ(ui_->count(100), 7);  // one sweep, 100 a bubble
    EXPECT_EQ(fireworks.size(), queue + 3);
    EXPECT_EQ(win->moveReadyCalls, 1);
    EXPECT_EQ(flow().iCheckWinCalls, 1);
    EXPECT_EQ(win->movePanelCalls, 1);
    EXPECT_EQ(sound_->count("ui_collect"), 2);
}

// The node under FallParent stands for a bubble that is still falling, so the board does not count
// as settled. The check repeats, is past its second round after 0.1 s, and gives up waiting at
// count 11. That way a bubble that never lands cannot hold back the win screen.
TEST_F(PassLevelSceneTest, TheSettleCheckWaitsForTheBoardButNeverPastTheEleventhCheck) {
    play(101);
    auto* win = eng().createNode("WinPanmove")->addComponent<WinPanmove>();
    engine::Node* falling = eng().createNode("falling", spawner().FallParent.get());
    flow().startRoutine(flow().IECheckWin());
    runFor(0.1);
    EXPECT_EQ(win->movePanelCalls, 0);
    EXPECT_GT(flow().icount, 2);
    ASSERT_TRUE(runUntil([&] { return win->movePanelCalls > 0; }, 1.0));
    EXPECT_EQ(flow().icount, 11);
    eng().destroy(falling);

    // A settled board goes on at the first check.
    step();
    // The counter keeps its 11 from the first run. It is set to 0 so that the settled board can be
    // seen to need a single check.
    flow().icount = 0;
    flow().startRoutine(flow().IECheckWin());
    runFor(0.1);
    EXPECT_EQ(flow().icount, 1);
    EXPECT_EQ(win->movePanelCalls, 2);
}

// The selected index is 10000 plus the level number of the chain. Winning 10003, entry 0 of the
// list, moves dareIndex to 1 and the selection to 10005. The shots left and the score are put into
// DataManager, which is where the next level finds them after this scene has gone.
TEST_F(PassLevelSceneTest, AWonChallengeLevelCarriesItsShotsAndScoreToTheNextOfTheChain) {
    play(101);
    LevelManager& level = LevelManager::Instance();
    // The scene goes at the chain step, the win screen with it: count outside it.
    static int winScreens = 0;
    // A static keeps its value when the test is run again in the same process, so it is set back
    // here. It has to be static because a member function of a local class cannot use the ordinary
    // locals around it.
    winScreens = 0;
    struct CountingWin : WinPanmove {
        void movepanel() override { ++winScreens; }
    };
    eng().createNode("WinPanmove")->addComponent<CountingWin>();
    level.iNowSelectLevelIndex = 10003;
    level.dareLevels = {3, 5, 7, 9};
    level.dareIndex = 0;
    level.iBubbleCount = 7;
    level.iNowScore = 5400;
    flow().startRoutine(flow().IECheckWin());
    runFor(1.0);
    EXPECT_EQ(flow().node().findChild("levelUP") != nullptr, true);  // the banner grows meanwhile
    ASSERT_TRUE(runUntil([&] { return level.dareIndex == 1; }, 2.0));
    EXPECT_EQ(DataManager::Instance().iDareBushu, 7);
    EXPECT_EQ(DataManager::Instance().iDareScore, 5400);
    EXPECT_EQ(level.iNowSelectLevelIndex, 10005);
    EXPECT_EQ(winScreens, 0);
    step(3);
    EXPECT_NE(eng().activeSceneName(), GameScene::kSceneName);  // on its way to the next level
}

// Index 3 is the last of the four entries. The step to 4 leaves no next level, so the selection
// stays at 10009 and the win window of the chain opens instead.
TEST_F(PassLevelSceneTest, TheFourthWinOfAChallengeChainOpensItsWinWindow) {
    play(101);
    LevelManager& level = LevelManager::Instance();
    level.iNowSelectLevelIndex = 10009;
    level.dareLevels = {3, 5, 7, 9};
    level.dareIndex = 3;
    flow().startRoutine(flow().IECheckWin());
    runFor(2.0);
    EXPECT_EQ(level.dareIndex, 4);
    EXPECT_EQ(level.iNowSelectLevelIndex, 10009);
    const auto& open = UIManager::Instance().dicOpenUIs;
    EXPECT_TRUE(std::any_of(open.begin(), open.end(), [](const auto& w) { return w.first == EnumUIType::DareWinUI; }));
}

// The stored flag tells the first clear from later ones. It goes from 0 to 1 in the first run, and
// the second run finds it set. Both end at the win screen, here with no stored ranking that could
// bring up the rank window.
TEST_F(PassLevelSceneTest, TheFirstClearOfLevel13GoesStraightToTheWinScreenAndSetsItsFlag) {
    play(101);
    auto* win = eng().createNode("WinPanmove")->addComponent<WinPanmove>();
    auto* social = eng().createNode("FaceBookApi")->addComponent<FaceBookApi>();
    FaceBookApi::Action = social;
    social->bLoginState = true;  // forced on: the first clear must not look at the ranking
    LevelManager::Instance().iNowSelectLevelIndex = 13;
    DataManager& data = DataManager::Instance();
    EXPECT_EQ(data.GetUserDataI("DB_iMaxGuide_13"), 0);
    flow().startRoutine(flow().IECheckWin());
    runFor(0.3);
    EXPECT_EQ(data.GetUserDataI("DB_iMaxGuide_13"), 1);
    EXPECT_EQ(win->movePanelCalls, 1);
    flow().startRoutine(flow().IECheckWin());  // a later clear takes the normal road
    runFor(0.3);
    EXPECT_EQ(data.GetUserDataI("DB_iMaxGuide_13"), 1);
    EXPECT_EQ(win->movePanelCalls, 2);
}

// The check runs twice on the same won level. The first run pays 50 and clears bBossHuangReward,
// so the second finds nothing to pay. Both must leave the win screen alone.
TEST_F(PassLevelSceneTest, ABossLevelPaysItsRewardOnceAndOpensNoWinScreen) {
    play(101);
    recordDisplay();
    auto* win = eng().createNode("WinPanmove")->addComponent<WinPanmove>();
    static int health = 0;
    // Set back by hand because the static outlives the test. The hook below is a lambda without
    // captures, which can reach a static but not an ordinary local.
    health = 0;
    UIManager::AddJianKangDu = [](int n) { health += n; };
    LevelManager& level = LevelManager::Instance();
    level.iNowSelectLevelIndex = 80002;
    level.bBossHuang = true;
    level.bBossHuangReward = true;
    for (int i = 0; i < 2; ++i) {
        flow().startRoutine(flow().IECheckWin());
        runFor(0.3);
    }
    EXPECT_EQ(health, 50);
    EXPECT_EQ(ui_->bossRewards, 1);
    EXPECT_FALSE(level.bBossHuangReward);
    EXPECT_EQ(DataManager::Instance().GetUserDataI("HuangchongbossFirst"), 1);
    EXPECT_EQ(win->movePanelCalls, 0);
}

// Taking three from 2 stops at 0 and does not go negative, and with no shots left the queue is
// emptied once the pop is over. On the way up the buy button goes when the count passes 10: 8 + 3
// = 11 removes it, 7 + 3 = 10 keeps it.
TEST_F(PassLevelSceneTest, MovesBubblesChangeTheCountAtOnceAndTheQueueWhenTheirPopEnds) {
    play(101);
    recordDisplay();
    LevelManager& level = LevelManager::Instance();
    const struct {
        const char* what;
        bool plus;
        int before, after;
        int buyButtonRemoved;
        bool queueEmpty;
    } cases[] = {
        {"2 left minus three", false, 2, 0, 0, true},
        {"8 plus three", true, 8, 11, 1, false},
        {"7 plus three", true, 7, 10, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui_->buyButtonRemoved = 0;
        level.iBubbleCount = c.before;
        // Fills the queue anew, since the first case empties it. Without this the later cases
        // could not show that the queue is kept.
        spawner().initReadyBubble(true, false);
        step();
        engine::Node* bubble = eng().createNode("bubble");
        bubble->setPosition({0.5f, 2.0f, -10});
        if (c.plus) flow().AddBushu(bubble);
        else flow().UseBushu(bubble);
        EXPECT_EQ(level.iBubbleCount, c.after);
        EXPECT_EQ(ui_->buyButtonRemoved, c.buyButtonRemoved);
        // What pops is a copy under AddAndCutObj, placed where the bubble is. It starts at scale 0
        // when shots are added and at 100 when they are taken away.
        ASSERT_EQ(flow().AddAndCutObj->childCount(), 1u);
        engine::Node* copy = flow().AddAndCutObj->child(0);
        EXPECT_NEAR(copy->position().x, 0.5f, 1e-4);
        EXPECT_FLOAT_EQ(copy->localScale().x, c.plus ? 0 : 100);
        runFor(0.7);  // the pop: 0.25 + 0.22 + 0.13 s; the burst stands 0.5 s in its place
        ASSERT_EQ(flow().AddAndCutObj->childCount(), 1u);
        EXPECT_EQ(flow().AddAndCutObj->child(0)->name(), "fx_prop3_addBubble");
        EXPECT_EQ(!spawner().ready_1, c.queueEmpty);
        EXPECT_EQ(ui_->BubbleCountText->getComponent<engine::ui::Text>()->text(), std::to_string(c.after));
        eng().destroy(bubble);
        // The burst began at about 0.6 s and stands for 0.5 s. At 1.3 s it is gone, so the next
        // case again finds a single child.
        runFor(0.6);
    }
}

// Two flights start together, and one bucket is destroyed on the way. The flight to the living
// bucket has to end with its state at 4 and one idle call. The other must finish quietly and clear
// away its own node, with nobody left to tell.
TEST_F(PassLevelSceneTest, AFillFlightReachesItsBucketAndADestroyedBucketGetsNothing) {
    play(101);
    GameGuide* guide = GameGuide::Instance.get();
    ASSERT_NE(guide, nullptr);
    // The recorder goes onto the node of the bucket it replaces, so the place the flight heads for
    // is unchanged. The guide's slot has to be pointed at the new component, because the old one
    // it referred to has been destroyed.
    const auto replace = [&](engine::Weak<MuTong>& slot) {
        engine::Node* n = &slot->node();
        eng().destroy(slot.get());
        auto* bucket = n->addComponent<RecordingBucket>();
        slot = bucket;
        return bucket;
    };
    RecordingBucket* second = replace(guide->MT2);
    RecordingBucket* third = replace(guide->MT4);
    step();
    engine::Node* bubble = eng().createNode("bubble");
    bubble->setPosition({1.0f, 3.0f, -10});
    flow().playTianChong(bubble, 2);
    flow().playTianChong(bubble, 3);
    ASSERT_EQ(flow().tianchongflyparent->childCount(), 2u);
    EXPECT_EQ(flow().idiaoluoCount, 2);
    // The flight lasts (distance - 300) / 2000 + 1.5 s in the parent's frame, then holds 0.2 s.
    engine::Node* parent = flow().tianchongflyparent.get();
    const engine::Vec3 from = parent->inverseTransformPoint(bubble->position());
    const engine::Vec3 to = parent->inverseTransformPoint(second->node().position());
    // A distance of 1300 would give 1000 / 2000 + 1.5 = 2.0 s. The distance is taken in the
    // parent's frame and without z. The first check comes 0.05 s before the arrival, the second
    // 0.30 s after it, when the hold of 0.2 s is over too.
    const double seconds = (engine::distance(engine::Vec2{from.x, from.y}, engine::Vec2{to.x, to.y}) - 300) / 2000 + 1.5;
    eng().destroy(&third->node());
    runFor(seconds - 0.05);
    EXPECT_EQ(second->mtState, 0);
    EXPECT_EQ(parent->childCount(), 2u);
    runFor(0.35);
    EXPECT_EQ(second->mtState, 4);
    EXPECT_EQ(second->idle, 1);
    EXPECT_EQ(parent->childCount(), 0u);  // both flights have ended, the lost bucket's too
}

// Without the anchor the elf has nowhere to fly, and one error is logged. It still counts as
// arrived, so the counter reads 1/3. If a failed flight were not counted, the goal could stay one
// short for good.
TEST_F(PassLevelSceneTest, AFailedElfStillCountsAndDoesNotWinTheLevelByItself) {
    play(101);
    LevelManager::Instance().iLevelCount = 3;
    flow().InitMubiao();
    flow().FlyToObj = nullptr;  // the scene lost its goal anchor
    engine::LogRecorder log;
    engine::Node* bubble = eng().createNode("bubble");
    flow().CreateFlyBubbleObj(bubble, 100);
    EXPECT_EQ(log.count(engine::LogKind::Error), 1u);
    EXPECT_EQ(flow().iNowMubiaoCount, 1);
    EXPECT_FALSE(PassLevel::bWin);
    EXPECT_EQ(counterText(), "1/3");
}

}  // namespace

namespace {

// The friend ranking of the level, with the social login forced on.
class FriendRankTest : public LevelSceneTest {
protected:
    // The components are added once the level is in play, and the social login is set by hand.
    // Level 5 is chosen because the special roads tested above, level 13, the challenge chain from
    // 10000 and the boss at 80002, must not get in the way. f4 has no name in the table on purpose
    // of no test below.
    void SetUp() override {
        LevelSceneTest::SetUp();
        play(101);
        win_ = eng().createNode("WinPanmove")->addComponent<WinPanmove>();
        social_ = eng().createNode("FaceBookApi")->addComponent<FaceBookApi>();
        FaceBookApi::Action = social_;
        FireBase::Action = eng().createNode("FireBase")->addComponent<FireBase>();
        social_->bLoginState = true;
        social_->UserId = "me";
        social_->MyFaceBookName = "Me";
        social_->dFacebookName = {{"f1", "Ann"}, {"f2", "Bo"}, {"f3", "Cy"}};
        LevelManager::Instance().iNowSelectLevelIndex = 5;
    }
    // The ranking is static and would be read by the next test, so it is emptied before the scene
    // is taken down.
    void TearDown() override {
        FireBase::_TempFriendListRank.clear();
        LevelSceneTest::TearDown();
    }
    bool rankWindowOpen() const {
        const auto& open = UIManager::Instance().dicOpenUIs;
        return std::any_of(open.begin(), open.end(),
                           [](const auto& w) { return w.first == EnumUIType::FaceBookRankOpenUI; });
    }
    // The score has to be set first, since the check places the player by iNowScore. The 0.3 s is
    // enough for a settled board to get through its check.
    void settle(int score) {
        LevelManager::Instance().iNowScore = score;
        flow().startRoutine(flow().IECheckWin());
        runFor(0.3);
    }
    WinPanmove* win_ = nullptr;
    FaceBookApi* social_ = nullptr;
};

// The player leads with 5000 and now has 6000, so nobody has been overtaken and no rank window
// opens. The stored list still says 5000 afterwards: the new score is ranked without being written
// back into it.
TEST_F(FriendRankTest, APlayerAlreadyFirstSeesTheWinScreen) {
    FireBase::_TempFriendListRank = {{"me", 5000}, {"f1", 3000}, {"f2", 2000}};
    settle(6000);
    EXPECT_FALSE(rankWindowOpen());
    EXPECT_EQ(win_->movePanelCalls, 1);
    EXPECT_EQ(FireBase::_TempFriendListRank.size(), 3u);  // the stored ranking is left as it was
    EXPECT_EQ(FireBase::_TempFriendListRank[0].second, 5000);
}

// The player is not in the list yet. A score of 5000 falls between 9000 and 4000, which makes rank
// 2 and pushes f2 down to third. The Rank1 fields name that overtaken friend, the Rank2 fields the
// player, and the rank window takes the place of the win screen.
TEST_F(FriendRankTest, ANewPlayerSecondOfFiveNamesTheFriendInThirdPlace) {
    FireBase::_TempFriendListRank = {{"f1", 9000}, {"f2", 4000}, {"f3", 3000}, {"f4", 1000}};
    settle(5000);
    EXPECT_TRUE(rankWindowOpen());
    EXPECT_EQ(win_->movePanelCalls, 0);
    EXPECT_EQ(social_->Rank1FID, "f2");
    EXPECT_EQ(social_->Rank1Name, "Bo");
    EXPECT_EQ(social_->Rank1Score, "4000");
    EXPECT_EQ(social_->Rank2FID, "me");
    EXPECT_EQ(social_->Rank2Name, "Me");
    EXPECT_EQ(social_->Rank2Score, "5000");
    EXPECT_EQ(social_->Rank2Rank, "2");
    EXPECT_EQ(FireBase::_TempFriendListRank.size(), 4u);
}

// Four ways to have nobody to show. In the last one the player stays second, since 3500 is still
// above the 3000 behind. With 100 points the player comes in below 4000 and has no friend
// underneath.
TEST_F(FriendRankTest, NoRankingOrAPlayerLeftOutOfItSeesTheWinScreen) {
    const struct {
        const char* what;
        FireBase::Ranking ranking;
        int score;
    } cases[] = {
        {"no ranking", {}, 5000},
        {"a score of none leaves the player out", {{"f1", 9000}, {"f2", 4000}}, 0},
        {"last", {{"f1", 9000}, {"f2", 4000}}, 100},
        {"no climb", {{"f1", 9000}, {"me", 4000}, {"f2", 3000}}, 3500},
    };
    int calls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FireBase::_TempFriendListRank = c.ranking;
        // Emptied before the run, so that finding it empty afterwards means this case has named no
        // friend.
        social_->Rank1FID.clear();
        settle(c.score);
        EXPECT_FALSE(rankWindowOpen());
        EXPECT_EQ(win_->movePanelCalls, ++calls);
        EXPECT_TRUE(social_->Rank1FID.empty());
    }
}

}  // namespace

namespace {

// The stored counter grows across plays while the task counters take this play alone: 100 stored
// and 12 popped give 112 in the one and 12 in the other. The two calls of SaveDownGang appear as
// CollectBubble, and the level's goal of 3 is added to the "jingling" task.
TEST_F(PassLevelSceneTest, AWonPlayAddsItsCountsToTheStoredAndTheTaskCounters) {
    load(101);
    DataManager& data = DataManager::Instance();
    data.SaveUserDate("DB_iKillBubbleCount", 100);
    flow().iKillBubbleCount = 0;
    for (int i = 0; i < 12; ++i) flow().SaveKillBubble();
    flow().SaveDownGang();
    flow().SaveDownGang();
    flow().iMubiaoSum = 3;
    flow().SaveUserTask();
    EXPECT_EQ(data.GetUserDataI("DB_iKillBubbleCount"), 112);
    EXPECT_EQ(data.GetUserDataI("DB_iDownGangCount"), 2);
    UserManager& user = UserManager::Instance();
    EXPECT_EQ(user.GetTaskCount("KillBubble"), 12);
    EXPECT_EQ(user.GetTaskCount("CollectBubble"), 2);
    EXPECT_EQ(user.GetTaskCount1("KillBubble"), 12);
    EXPECT_EQ(user.GetTaskCount1("jingling"), 3);
}

}  // namespace
