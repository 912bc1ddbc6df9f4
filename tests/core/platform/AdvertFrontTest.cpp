// The advert front on the desktop advert network: loading, the ready tests,
// one rewarded completion for every rewarded advert watched, the interstitial
// completion, the remove-ads state, the banner holder and the leaderboard.
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/standins/AdvertStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/BannerAds.h"
#include "tests/support/GameFixture.h"

namespace {

// A screen that waits for its own rewarded advert while it is enabled.
struct RewardedScreen : engine::Component {
    // Each entry is the network, a slash and the placement, in order of arrival, so both the
    // number of completions and their source can be checked.
    std::vector<std::string> heard;
    // Holds the id that onDisable must hand back. Without it the screen would go on being called
    // after it is disabled or destroyed.
    AdvertFront::ListenerId listener = 0;
    void onEnable() override {
        listener = AdvertFront::ListenRewardedCompleted(
            [this](const std::string& network, const std::string& placement) { heard.push_back(network + "/" + placement); },
            this);
    }
    void onDisable() override { AdvertFront::StopRewardedCompleted(listener); }
};

// Each test starts with an engine but no front. A test creates the front itself, after any network
// settings that must already hold when the first adverts are asked for.
class AdvertFrontTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ads = &engine::PhoneStandIns::of(eng()).adverts();
    }
    // The front, with its first adverts loaded (the network answers after 0.5 s).
    AdvertFront* createFront() {
        AdvertFront* front = eng().createNode("AdvertFront")->addComponent<AdvertFront>();
        // Running 0.1 s past the network's answer means a caller can show an advert at once,
        // unless fill was turned off beforehand.
        eng().runFor(0.6);
        return front;
    }
    RewardedScreen* createScreen() {
        RewardedScreen* screen = eng().createNode("Screen")->addComponent<RewardedScreen>();
        eng().runFrames(1);
        return screen;
    }
    engine::AdvertStandIn* ads = nullptr;
};

// The static calls must cope with no front in the scene: they answer false, and no request to show
// an advert reaches the network.
TEST_F(AdvertFrontTest, NothingIsReadyWithoutTheFront) {
    EXPECT_FALSE(AdvertFront::IsRewardedReady());
    EXPECT_FALSE(AdvertFront::ShowRewarded());
    EXPECT_FALSE(AdvertFront::IsInterstitialReady());
    EXPECT_FALSE(AdvertFront::ShowInterstitial());
    EXPECT_TRUE(ads->shown().empty());
}

// Times count from the show: nothing is heard at 0.5 s, the completion is in by 1.2 s, and the
// next advert is ready by 1.8 s without the test asking for it.
TEST_F(AdvertFrontTest, AWatchedRewardedAdvertCompletesOnceAndTheNextOneLoads) {
    AdvertFront* front = createFront();
    RewardedScreen* screen = createScreen();
    ASSERT_TRUE(AdvertFront::IsRewardedReady());
    ASSERT_TRUE(AdvertFront::ShowRewarded());
    EXPECT_FALSE(AdvertFront::IsRewardedReady());  // the shown advert is used up
    EXPECT_FALSE(AdvertFront::ShowRewarded());     // and cannot be shown twice
    eng().runFor(0.5);
    EXPECT_TRUE(screen->heard.empty());  // still watching
    eng().runFor(0.7);
    EXPECT_EQ(screen->heard, std::vector<std::string>{"desktop/desktop-rewarded"});
    EXPECT_EQ(front->rewardedCompletions, 1);
    eng().runFor(0.6);
    EXPECT_TRUE(AdvertFront::IsRewardedReady());
    // A single entry proves that the refused second show was stopped before it reached the
    // network.
    EXPECT_EQ(ads->shown(), std::vector<std::string>{"rewarded"});
    EXPECT_EQ(screen->heard.size(), 1u);
}

TEST_F(AdvertFrontTest, OnlyARewardForTheAdvertShowingCompletes) {
    // Each row sets how the network behaves and what must come of it. In the third row the advert
    // pays once and two repeats follow, so one completion is expected and the repeats only leave a
    // warning.
    struct Case {
        const char* what;
        bool show;
        bool watchToEnd;
        int extraRewards;  // rewards the network sends again after the advert's own
        int completions;
        int closedEarly;
    };
    const Case cases[] = {
        {"watched to the end", true, true, 0, 1, 0},
        {"closed early", true, false, 0, 0, 1},
        {"the network repeats the reward", true, true, 2, 1, 0},
        {"a reward with nothing shown", false, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ads = &engine::PhoneStandIns::of(eng()).adverts();
        ads->setWatchToEnd(c.watchToEnd);
        AdvertFront* front = createFront();
        RewardedScreen* screen = createScreen();
        int closedEarly = 0;
        // The listener captures a local of this pass by reference, so it must not be called once
        // the pass is over. The restart at the top of the next pass gives that row a new engine.
        AdvertFront::ListenRewardedClosedEarly([&] { ++closedEarly; }, nullptr);
        engine::LogRecorder log;
        if (c.show) {
            ASSERT_TRUE(AdvertFront::ShowRewarded());
        }
        // By now the advert has ended, so the rewards sent next find nothing showing. Sent
        // earlier, they could be taken for the advert's own.
        eng().runFor(1.2);
        for (int i = 0; i < c.extraRewards; ++i) eng().bridge().send("AdvertFront", "OnAdRewarded", "rewarded#1");
        eng().runFrames(2);
        EXPECT_EQ(static_cast<int>(screen->heard.size()), c.completions);
        EXPECT_EQ(closedEarly, c.closedEarly);
        EXPECT_EQ(front->rewardedClosedEarly, c.closedEarly);
        // The warning must appear in the rows that send extra rewards and be absent from the
        // others, so a normal reward may not log it either.
        EXPECT_EQ(log.contains(engine::LogKind::Warning, "a reward with no rewarded advert showing"), c.extraRewards > 0);
    }
}

// A failure is reported while the front still counts the advert as showing. The first message ends
// that advert, which is why the repeat and the interstitial's failure leave the rewarded count at
// 1.
TEST_F(AdvertFrontTest, ARewardedAdvertThatCannotShowSaysSoOnceAndCompletesNothing) {
    AdvertFront* front = createFront();
    RewardedScreen* screen = createScreen();
    int failed = 0;
    int closedEarly = 0;
    AdvertFront::ListenRewardedFailedToShow([&] { ++failed; }, nullptr);
    AdvertFront::ListenRewardedClosedEarly([&] { ++closedEarly; }, nullptr);
    ASSERT_TRUE(AdvertFront::ShowRewarded());
    eng().bridge().send("AdvertFront", "OnAdFailedToShow", "rewarded#Internal error");
    eng().bridge().send("AdvertFront", "OnAdFailedToShow", "rewarded#Internal error");  // said twice
    eng().bridge().send("AdvertFront", "OnAdFailedToShow", "interstitial#Not ready");
    // This is longer than the 1.2 s in which a watched advert completes elsewhere in these tests,
    // so a late reward or close would have arrived by the checks below.
    eng().runFor(1.5);  // the network's late answers for it pay nothing
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(front->rewardedFailedToShow, 1);
    EXPECT_EQ(closedEarly, 0);
    EXPECT_TRUE(screen->heard.empty());
    eng().runFor(0.6);
    EXPECT_TRUE(AdvertFront::IsRewardedReady()) << "the next one is asked for";
}

TEST_F(AdvertFrontTest, AScreenHearsCompletionsOnlyWhileEnabled) {
    createFront();
    // Three screens cover the three ways a listener can stand: enabled, switched off with its
    // node, and destroyed. One completion is then sent to all who still listen.
    RewardedScreen* shown = createScreen();
    RewardedScreen* hidden = createScreen();
    hidden->node().setActive(false);
    RewardedScreen* gone = createScreen();
    eng().destroy(&gone->node());
    // The frame lets the destruction take effect. From here on the third screen's pointer must not
    // be used, so its removal is checked through the listener count.
    eng().runFrames(1);
    ASSERT_TRUE(AdvertFront::ShowRewarded());
    eng().runFor(1.2);
    EXPECT_EQ(shown->heard.size(), 1u);
    EXPECT_TRUE(hidden->heard.empty());
    // Only the enabled screen's listener is left. A count of 2 or 3 would mean that disabling or
    // destroying a screen leaves its callback registered.
    EXPECT_EQ(eng().events().listenerCount(AdvertFront::kRewardedCompleted), 1u);
}

// An interstitial has no reward message: its close is what completes it, and only when the front
// had shown one. The last message therefore leaves the count at 1.
TEST_F(AdvertFrontTest, AnInterstitialCompletesWhenClosed) {
    AdvertFront* front = createFront();
    int completed = 0;
    AdvertFront::ListenInterstitialCompleted([&] { ++completed; }, nullptr);
    ASSERT_TRUE(AdvertFront::IsInterstitialReady());
    ASSERT_TRUE(AdvertFront::ShowInterstitial());
    eng().runFor(1.2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(front->interstitialCompletions, 1);
    EXPECT_EQ(front->rewardedCompletions, 0);  // an interstitial pays nothing
    // A close the front did not ask for completes nothing.
    eng().bridge().send("AdvertFront", "OnAdClosed", "interstitial");
    eng().runFrames(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(AdvertFrontTest, WithoutFillNothingIsReadyAndALaterFillIsAskedFor) {
    // This has to come before the front is created, because the front asks for its first adverts
    // as it starts.
    ads->setFillAll(false);
    createFront();
    EXPECT_FALSE(AdvertFront::IsInterstitialReady());
    EXPECT_FALSE(AdvertFront::ShowRewarded());
    EXPECT_TRUE(ads->shown().empty());
    // Checking or showing while nothing is loaded sends a new request. Those requests must be
    // answered while fill is still off, or one could be filled and the next check would find an
    // advert ready.
    eng().runFor(0.6);  // the asks above are refused too
    ads->setFillAll(true);
    // The answer is still false, but the call itself starts the load that is ready 0.6 s later.
    EXPECT_FALSE(AdvertFront::IsRewardedReady());  // asks again
    eng().runFor(0.6);
    EXPECT_TRUE(AdvertFront::IsRewardedReady());
}

TEST_F(AdvertFrontTest, RemovedAdvertsOfferNoInterstitialButStillRewardedOnes) {
    createFront();
    int bannerLost = 0;
    eng().events().listen(AdvertFront::kBannerLoadedFailed, [&] { ++bannerLost; });
    AdvertFront::RemoveAds();
    EXPECT_TRUE(AdvertFront::AdsRemoved());
    EXPECT_EQ(eng().prefs().getInt("EM_REMOVE_ADS"), -1);
    // No frame has run since the removal, so the banner event is sent from within that call.
    EXPECT_EQ(bannerLost, 1);
    EXPECT_FALSE(AdvertFront::IsInterstitialReady());
    EXPECT_FALSE(AdvertFront::ShowInterstitial());
    EXPECT_TRUE(AdvertFront::IsRewardedReady());
    AdvertFront::RestoreAds();
    EXPECT_FALSE(AdvertFront::AdsRemoved());
    // The interstitial is ready again with no time passed, so removal only hides the loaded advert
    // and does not use it up.
    EXPECT_TRUE(AdvertFront::IsInterstitialReady());
}

// Entering the map has two effects in turn: with no banner loaded it asks for one, and with one
// loaded it shows it. The event is therefore sent twice, with 0.6 s between for the network's
// answer.
TEST_F(AdvertFrontTest, TheBannerShowsOnEnteringTheMapUnlessAdvertsAreRemoved) {
    createFront();
    BannerAds* banner = eng().createNode("BannerAds")->addComponent<BannerAds>();
    eng().runFrames(1);
    banner->ShowAds();  // none loaded yet: nothing
    EXPECT_FALSE(ads->bannerVisible());
    eng().events().emit("InMap");  // asks for one
    eng().runFor(0.6);
    eng().events().emit("InMap");  // shows it
    eng().runFrames(2);
    EXPECT_TRUE(ads->bannerVisible());
    // The banner is hidden first, so the final check tests whether showing is refused after
    // removal and not merely whether removal hides it.
    banner->HideAds();
    AdvertFront::RemoveAds();
    banner->ShowAds();
    eng().runFrames(2);
    EXPECT_FALSE(ads->bannerVisible());
}

TEST_F(AdvertFrontTest, AScoreGoesToTheLeaderboardOnlyWhenSignedIn) {
    eng().settings().set("gameservices.leaderboardId", "board-7");
    createFront();
    std::vector<bool> results;
    auto done = [&](bool ok) { results.push_back(ok); };
    // The callback runs inside the call, since the result is checked before another frame.
    AdvertFront::ReportScore(1200, done);  // signed out: refused at once
    EXPECT_EQ(results, std::vector<bool>{false});
    // Earlier calls to the native side are dropped so that the count of 1 below covers just the
    // sign-in message and the second report.
    eng().bridge().clearCalls();
    eng().bridge().send("AdvertFront", "OnGamesSignIn", "1");
    eng().runFrames(1);
    ASSERT_TRUE(AdvertFront::IsGamesSignedIn());
    AdvertFront::ReportScore(4500, done);
    ASSERT_EQ(eng().bridge().calls().size(), 1u);
    EXPECT_EQ(eng().bridge().calls()[0].target, "GameServices");
    EXPECT_EQ(eng().bridge().calls()[0].args, (std::vector<std::string>{"4500", "board-7"}));
    EXPECT_EQ(results.size(), 1u);  // waits for the answer
    // The answer names the board and then gives 1 for success. Only this message runs the callback
    // kept from the second report.
    eng().bridge().send("AdvertFront", "OnScoreReported", "board-7#1");
    eng().runFrames(1);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

}  // namespace
