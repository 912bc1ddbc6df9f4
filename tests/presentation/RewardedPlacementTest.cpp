// One window's rewarded advert on the desktop advert network: two windows
// enabled at once, each paid only for the advert it asked for and once; an
// advert closed early or failing to show leaves nothing waiting; the
// not-ready rules.
#include <gtest/gtest.h>

#include <string>

#include "core/DataManager.h"
#include "core/platform/AdvertFront.h"
#include "engine/Log.h"
#include "engine/standins/AdvertStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "presentation/RewardedPlacement.h"
#include "tests/support/GameFixture.h"

namespace {

struct AdvertWindow : engine::Component {
    RewardedPlacement advert;
    int paid = 0;
    explicit AdvertWindow(RewardedPlacement::NotReady rule = RewardedPlacement::NotReady::Nothing)
        : advert(rule, "ThisWindow is not ready") {}
    void onEnable() override {
        advert.Enable(this, [this] { ++paid; });
    }
    void onDisable() override { advert.Disable(); }
};

class RewardedPlacementTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ads = &engine::PhoneStandIns::of(eng()).adverts();
        eng().createNode("AdvertFront")->addComponent<AdvertFront>();
        eng().runFor(0.6);  // the first advert has loaded
    }
    AdvertWindow* window(const char* name) {
        AdvertWindow* w = eng().createNode(name)->addComponent<AdvertWindow>();
        eng().runFrames(1);
        return w;
    }
    // Lets the advert run to its end and the next one load.
    void watch() { eng().runFor(1.8); }
    engine::AdvertStandIn* ads = nullptr;
};

TEST_F(RewardedPlacementTest, TwoWindowsOpenAtOnceArePaidOnlyForTheirOwnAdvertOnce) {
    AdvertWindow* under = window("Ladder");
    AdvertWindow* over = window("Shop");
    ASSERT_TRUE(over->advert.Offer());
    EXPECT_EQ(over->advert.indexads, 1);
    EXPECT_FALSE(over->advert.Offer()) << "one advert at a time";
    EXPECT_FALSE(under->advert.Offer()) << "the front shows one at a time";
    EXPECT_EQ(under->advert.indexads, 0);
    watch();
    EXPECT_EQ(over->paid, 1);
    EXPECT_EQ(under->paid, 0);
    EXPECT_EQ(over->advert.indexads, 0);

    ASSERT_TRUE(under->advert.Offer());
    watch();
    EXPECT_EQ(over->paid, 1);
    EXPECT_EQ(under->paid, 1);
    // A repeated reward of the network or a completion replayed by hand pays no one.
    eng().bridge().send("AdvertFront", "OnAdRewarded", "rewarded#1");
    eng().runFrames(2);
    EXPECT_FALSE(under->advert.Complete());
    EXPECT_EQ(over->paid + under->paid, 2);
}

TEST_F(RewardedPlacementTest, AnAdvertThatEndsUnpaidLeavesNothingForAnotherWindowsCompletion) {
    struct Case {
        const char* what;
        bool failsToShow;  // else the player closes it early
    };
    const Case cases[] = {{"closed early", false}, {"failed to show", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdvertWindow* first = window("First");
        AdvertWindow* second = window("Second");
        ads->setWatchToEnd(c.failsToShow);
        ASSERT_TRUE(first->advert.Offer());
        if (c.failsToShow) eng().bridge().send("AdvertFront", "OnAdFailedToShow", "rewarded#Internal error");
        watch();
        ads->setWatchToEnd(true);
        EXPECT_EQ(first->advert.indexads, 0);
        EXPECT_EQ(first->paid, 0);

        ASSERT_TRUE(second->advert.Offer());
        watch();
        EXPECT_EQ(second->paid, 1);
        EXPECT_EQ(first->paid, 0) << "the first window's advert was not watched";
        ASSERT_TRUE(first->advert.Offer()) << "and it may offer again";
        watch();
        EXPECT_EQ(first->paid, 1);
        eng().destroy(&first->node());
        eng().destroy(&second->node());
        eng().runFrames(1);
    }
}

TEST_F(RewardedPlacementTest, AWindowHearsNothingWhileDisabledOrGone) {
    AdvertWindow* hidden = window("Hidden");
    ASSERT_TRUE(hidden->advert.Offer());
    hidden->node().setActive(false);
    watch();
    EXPECT_EQ(hidden->paid, 0);
    AdvertWindow* gone = window("Gone");
    ASSERT_TRUE(gone->advert.Offer());
    eng().destroy(&gone->node());
    eng().runFrames(1);
    watch();  // the completion finds no one; nothing touches the gone window
    EXPECT_EQ(eng().events().listenerCount(AdvertFront::kRewardedCompleted), 0u);
}

TEST_F(RewardedPlacementTest, WithNoAdvertReadyEachRuleDoesItsOwnThing) {
    using R = RewardedPlacement::NotReady;
    struct Case {
        R rule;
        bool logs;
        bool notice;
    };
    ads->setFillAll(false);
    ASSERT_TRUE(AdvertFront::ShowRewarded());  // the one loaded advert is used up
    watch();
    ASSERT_FALSE(AdvertFront::IsRewardedReady());
    for (const Case c : {Case{R::Nothing, false, false}, Case{R::Log, true, false}, Case{R::Notice, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        DataManager::Instance().iNoticePanelType = 0;
        AdvertWindow* w = eng().createNode("Window")->addComponent<AdvertWindow>(c.rule);
        eng().runFrames(1);
        engine::LogRecorder log;
        engine::Log::setEcho(false);
        EXPECT_FALSE(w->advert.Offer());
        engine::Log::setEcho(true);
        EXPECT_EQ(w->advert.indexads, 0);
        EXPECT_EQ(log.contains("ThisWindow is not ready"), c.logs);
        // This bare scene has no canvas for the notice; the ask for it is what counts here.
        EXPECT_EQ(log.contains("the panel NoticePanel"), c.notice);
        EXPECT_EQ(DataManager::Instance().iNoticePanelType, c.notice ? RewardedPlacement::kNoAdvertNotice : 0);
        eng().destroy(&w->node());
        eng().runFrames(1);
    }
}

}  // namespace
