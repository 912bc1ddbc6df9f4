// Going to the background and back: the stored time, the notification clean-up,
// the rewarded-advert flag cleared 2 s after every resume, and the lives reminder.
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Util.h"
#include "engine/http/ScriptedHttp.h"
#include "map/MapUI.h"
#include "core/platform/GamePush.h"
#include "services/GooglePlay3Panel.h"
#include "core/platform/InitAndroid.h"
#include "tests/support/GameFixture.h"

namespace {

// The scripted time service answers with this same number, so the device clock and the service
// agree on the day.
constexpr double kNow = 1767225600.0;

// What the return from the background reaches in the services and the map, in order.
std::vector<std::string> journal;

// Read at the moment a step runs, which lets the journal show whether the clean-up came before or
// after it. It also says "cleared" when no GamePush is published.
std::string pushes() { return GamePush::action && GamePush::action->cancelled.empty() ? "pending" : "cleared"; }

// Replaces the advert decision with a journal entry that captures the rewarded flag and the
// clean-up state as they are when the resume reaches it.
struct RecordingBridge : InitAndroid {
    void showBannerVkHouTai() override {
        journal.push_back(std::string("advert decision, rewarded flag ") + (DataManager::Instance().isrewardad ? "set" : "clear") +
                          ", notifications " + pushes());
    }
};

struct RecordingMap : MapUI {
    void start() override {}  // a top bar without the map's entry
    void ChinaHaopingCheck() override { journal.push_back("rating check, notifications " + pushes()); }
};

struct RecordingOffer : GooglePlay3Panel {
    // The entry is written before the first wait. The wait then leaves the refresh unfinished
    // while the later steps run, so the journal also shows that the resume does not wait for it.
    engine::Routine resggg() override {
        journal.push_back("offer refresh");
        co_await engine::wait(0.2);
    }
};

class GamePushTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().set(kNow);
        // The id counter and the journal outlive a test, so both are put back to their starting
        // values here.
        GamePush::iPushIDCount = 1;
        journal.clear();
    }
    GamePush* create() {
        GamePush* push = eng().createNode("GamePush")->addComponent<GamePush>();
        eng().runFrames(1);
        return push;
    }
};

// With no component published there is nothing to cancel through, so the ids must stay counted.
// Resetting to 1 would lose track of the ones in use.
TEST_F(GamePushTest, ClearBeforePublishingDoesNothing) {
    GamePush::iPushIDCount = 4;
    GamePush::ClearAndoridPush();
    EXPECT_EQ(GamePush::iPushIDCount, 4);
}

TEST_F(GamePushTest, ClearCancelsEveryIdInUseAndStartsAgainAtOne) {
    GamePush* push = create();
    EXPECT_TRUE(push->InitOver);
    GamePush::ClearAndoridPush();
    EXPECT_EQ(push->cancelled, std::vector<int>{1});
    GamePush::iPushIDCount = 3;
    GamePush::ClearAndoridPush();
    // The list holds just the latest clean-up: had the first one been kept, it would read 1, 1, 2,
    // 3.
    EXPECT_EQ(push->cancelled, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GamePush::iPushIDCount, 1);
}

TEST_F(GamePushTest, PauseStoresTheTimeAndResumeClearsTheAdvertFlagTwoSecondsLater) {
    GamePush* push = create();
    push->onApplicationPause(true);
    EXPECT_EQ(DataManager::Instance().GetUserDataI("DB_showBannerVkTimeHouTai"), static_cast<int>(kNow));
    DataManager::Instance().isrewardad = true;
    push->onApplicationPause(false);
    // The two runs stand on either side of the 2 s delay: at 1.9 s the flag is still set, at 2.1 s
    // it is cleared.
    eng().runFor(1.9);
    EXPECT_TRUE(DataManager::Instance().isrewardad);
    eng().runFor(0.2);
    EXPECT_FALSE(DataManager::Instance().isrewardad);
}

TEST_F(GamePushTest, LivesReminderOnlyWhenLivesAreMissing) {
    GamePush* push = create();
    // Five lives is full, so no reminder is due. With 3 stored, two are missing and the reminder
    // is set.
    DataManager::Instance().SaveUserDate("DB_LoveCount", 5);
    push->PushPowerTip();
    EXPECT_FALSE(push->bPowerPush);
    DataManager::Instance().SaveUserDate("DB_LoveCount", 3);
    push->PushPowerTip();
    EXPECT_TRUE(push->bPowerPush);
}

TEST_F(GamePushTest, ResumeRunsItsStepsInOrder) {
    GamePush* push = create();
    // Assigns through the slot's own type, so a recording subclass stands in for the component the
    // resume looks up.
    auto publishOn = [](auto* component, auto& slot) {
        slot = component;
        return component;
    };
    publishOn(eng().createNode("InitAndroid")->addComponent<RecordingBridge>(), InitAndroid::action);
    publishOn(eng().createNode("MapUI")->addComponent<RecordingMap>(), MapUI::action);
    publishOn(eng().createNode("GooglePlay3Panel")->addComponent<RecordingOffer>(), GooglePlay3Panel::panel);
    eng().runFrames(1);
    DataManager::Instance().isrewardad = true;
    push->onApplicationPause(true);
    push->onApplicationPause(false);
    // No frame has run since the resume, so these steps happen inside the call. The flag is still
    // set at the advert decision, and the notifications are cleared between that and the rating
    // check.
    EXPECT_EQ(journal, (std::vector<std::string>{"offer refresh", "advert decision, rewarded flag set, notifications pending",
                                                 "rating check, notifications cleared"}));
}

TEST_F(GamePushTest, ResumeAsksForTheDayOnlyWhileItIsNotConfirmed) {
    struct Case {
        const char* name;
        bool answered;  // the time service answered with today
        std::size_t newRequests;
    };
    for (const Case c : {Case{"online", true, 0}, Case{"offline", false, 1}}) {
        SCOPED_TRACE(c.name);
        restart();
        // The restart gives a new engine, so the clock, the zone, the host and the scripted reply
        // are all set again before InitGame asks for the time.
        clock().set(kNow);
        clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
        eng().settings().set("time.host", "time.test");
        auto& http = dynamic_cast<engine::ScriptedHttp&>(eng().http());
        const std::string url = "http://time.test/cgi-bin/gts/time5a.pr?a=1";
        http.script(url, c.answered ? engine::ScriptedReply{200, "t=1767225600;"} : engine::ScriptedReply{500, ""});
        eng().createNode("InitGame")->addComponent<InitGame>();
        GamePush* push = create();
        eng().runFor(0.5);
        // The start makes one request in both rows. Only the refused one leaves the day
        // unconfirmed, so only the offline row asks again on resume, for a total of 2.
        ASSERT_EQ(http.requests().size(), 1u);
        ASSERT_EQ(Util::CheckOnline(), c.answered);
        push->onApplicationPause(true);
        push->onApplicationPause(false);
        eng().runFor(0.5);
        EXPECT_EQ(http.requests().size(), 1u + c.newRequests);
    }
}

}  // namespace
