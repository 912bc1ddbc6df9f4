// A game killed around a purchase's fulfilment, on a real data folder: killed
// with the purchase received but not yet fulfilled, in the middle of its
// grants, or just after its commit. Started again, the store delivers the
// same purchase once more; the player then holds its goods exactly once.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "app/setup/GameSetup.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/PayManager.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ProcessSupport.h"

namespace {

constexpr float kFrame = 0.01f;
const char* const kToken = "tok-crash-48";

// What the largest gift pack changes, and the purchase's own records.
const char* const kHeld[] = {"DB_GOLD",          "DB_GB",            "DB_LoveCount",     "DB_Skill_Count_0",
                             "DB_Skill_Count_1", "DB_Skill_Count_2", "DB_Skill_Count_3", "DB_Skill_Count_4",
                             "DB_Skill_Count_5", "DB_Skill_Count_6", "PAYBubble_LB4",    "iMoneyLog"};
using Held = std::map<std::string, int>;

Held held() {
    Held h;
    for (const char* k : kHeld) h[k] = DataManager::Instance().GetUserDataI(k);
    return h;
}

std::string line(const Held& h) {
    std::ostringstream out;
    for (const auto& [k, v] : h) out << k << '=' << v << ' ';
    return out.str();
}

Held parse(const std::string& text) {
    Held h;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
        const auto eq = pair.find('=');
        if (eq != std::string::npos) h[pair.substr(0, eq)] = std::stoi(pair.substr(eq + 1));
    }
    return h;
}

Held minus(const Held& a, const Held& b) {
    Held d;
    for (const auto& [k, v] : a) {
        const auto it = b.find(k);
        if (const int diff = v - (it == b.end() ? 0 : it->second); diff != 0) d[k] = diff;
    }
    return d;
}

// The game, started on a data folder up to the point where play may begin.
struct Game {
    explicit Game(const std::filesystem::path& dir) : engine(testsupport::headlessConfig(dir)) {
        InitGame::bStartFlag = false;
        InstallGame(engine);
        started = engine.runUntil([] { return InitGame::bStartFlag; }, 5.0, kFrame);
    }
    ~Game() { ResetAllSingletonsForTests(); }
    // The store's purchase message for the largest gift pack.
    void deliver() {
        const std::string package = engine.settings().getString(PayManager::kPackageSetting);
        engine.bridge().send(PayManager::kNativeObject, "GoogleCallBack",
                             std::string("Bubble_LB4#") + package + "#bubble_lb4#" + kToken);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    engine::Engine engine;
    bool started = false;
};

enum class KillAt { Received, MidGrants, Committed };

class FulfilmentCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoLevel(engine::LogKind::Error);
        ResetAllSingletonsForTests();
    }
    void TearDown() override { ResetAllSingletonsForTests(); }

    // Runs the game in a child on `dir` and kills it at `when`; returns what
    // the player held before the purchase came, as the child saw it.
    Held killedChild(const std::filesystem::path& dir, KillAt when) {
        testsupport::ChildProcess child({}, [dir, when]() -> int {
            Game game(dir);
            if (!game.started) return 3;
            std::printf("BEFORE %s\n", line(held()).c_str());
            std::fflush(stdout);
            int grants = 0;
            if (when == KillAt::MidGrants)
                game.engine.events().listen("addRewardAll", [&grants] {
                    // Two grants of the pack's list are in; the commit is not.
                    if (++grants == 2) std::raise(SIGKILL);
                });
            game.deliver();
            game.frames(1);  // received and admitted; the fulfilment waits a frame
            if (when == KillAt::Received) std::raise(SIGKILL);
            game.frames(3);
            if (when == KillAt::Committed) std::raise(SIGKILL);
            return 4;  // the kill above did not come
        });
        EXPECT_TRUE(child.waitForOutput("BEFORE", 20.0)) << child.output();
        const auto status = child.wait(20.0);
        EXPECT_EQ(status, 128 + SIGKILL) << child.output();
        const std::string& out = child.output();
        const auto at = out.find("BEFORE ");
        return at == std::string::npos ? Held{} : parse(out.substr(at + 7, out.find('\n', at) - at - 7));
    }
};

TEST_F(FulfilmentCrashTest, AKilledGameHoldsThePackOnceAfterItsRestartAndTheStoresRedelivery) {
    // What one purchase is worth, on a game that is not killed.
    Held worth;
    {
        testsupport::TempDir dir;
        Game game(dir.path());
        ASSERT_TRUE(game.started);
        const Held before = held();
        game.deliver();
        game.frames(4);
        worth = minus(held(), before);
        ASSERT_EQ(worth["PAYBubble_LB4"], 1);
        ASSERT_GT(worth["DB_GOLD"], 0);
        ASSERT_GE(worth.size(), 4u) << "a pack of several goods";
    }
    struct Case {
        const char* name;
        KillAt when;
        bool landedBeforeTheKill;
    };
    const Case cases[] = {
        {"killed with the purchase received", KillAt::Received, false},
        {"killed between its grants", KillAt::MidGrants, false},
        {"killed after its commit", KillAt::Committed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const Held before = killedChild(dir.path(), c.when);
        ASSERT_FALSE(before.empty());
        Game game(dir.path());
        ASSERT_TRUE(game.started);
        // Nothing of it, or all of it: never a part.
        EXPECT_EQ(minus(held(), before), c.landedBeforeTheKill ? worth : Held{});
        EXPECT_EQ(PayManager::IsTokenFulfilled(kToken), c.landedBeforeTheKill);
        // The store delivers it again (it was never acknowledged), twice for good measure.
        game.deliver();
        game.frames(4);
        game.deliver();
        game.frames(4);
        EXPECT_EQ(minus(held(), before), worth);
        EXPECT_TRUE(PayManager::IsTokenFulfilled(kToken));
    }
}

}  // namespace
