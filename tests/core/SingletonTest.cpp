/*
 * Checks the two ways a single shared object is provided, and the map lookup helper. A Singleton
 * type is built and initialised on its first read, and building another one by hand throws.
 * CoroutineController instead lives on a node named "InitGame", which it reuses or creates, so its
 * routines continue through scene loads until the application quits. The lookup helper returns a
 * default for a missing key and leaves the map unchanged.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/CoroutineController.h"
#include "core/DataManager.h"
#include "core/DictionaryExtension.h"
#include "core/Singleton.h"
#include "core/TestScript.h"
#include "tests/support/GameFixture.h"

namespace {

// Init counts its own calls, so a second read that initialised again would show as 2.
class CountingManager : public Singleton<CountingManager> {
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

class SingletonTest : public testsupport::EngineTest {};

TEST_F(SingletonTest, FirstReadBuildsAndInitialisesOnce) {
    CountingManager& first = CountingManager::Instance();
    CountingManager& second = CountingManager::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(&DataManager::Instance(), &DataManager::Instance());
}

TEST_F(SingletonTest, BuildingASecondInstanceThrowsNamingTheType) {
    // The instance has to exist first, because the constructor throws only when the slot is
    // already taken.
    TestScript::Instance();
    try {
        TestScript extra;
        FAIL() << "a second TestScript was built";
    } catch (const SingletonException& e) {
        EXPECT_STREQ(e.what(), "This TestScript Singleton Instance is not null !!!");
    }
}

TEST_F(SingletonTest, RoutineHostIsCreatedOnTheKeptInitGameObject) {
    // Makes sure there is no node to reuse, so the host must create one.
    ASSERT_EQ(eng().find("InitGame"), nullptr);
    CoroutineController* host = CoroutineController::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->node().name(), "InitGame");
    EXPECT_TRUE(host->node().keptAcrossLoads());
    EXPECT_EQ(CoroutineController::Instance(), host);

    bool finished = false;
    // The flag is passed as a parameter, not captured: the routine keeps the reference to the
    // test's variable, whereas captures would live in the lambda object.
    auto body = [](bool& done) -> engine::Routine {
        co_await engine::wait(1.0);
        done = true;
    };
    host->startRoutine(body(finished));
    // An empty scene is enough. Loading it removes nodes that are not kept, and the one-second
    // wait must still finish within the 1.5 seconds run.
    eng().registerScene("MapScene", [](engine::Engine&) {});
    eng().loadScene("MapScene");
    eng().runFor(1.5);
    EXPECT_TRUE(finished);
}

TEST_F(SingletonTest, RoutineHostUsesAnExistingInitGameObject) {
    engine::Node* init = eng().createNode("InitGame");
    EXPECT_EQ(&CoroutineController::Instance()->node(), init);
}

TEST_F(SingletonTest, RoutineHostSlotEmptiesOnQuitAndIsRebuiltOnDemand) {
    CoroutineController* first = CoroutineController::Instance();
    eng().sendApplicationQuit();
    CoroutineController* second = CoroutineController::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

TEST(DictionaryExtension, TryGetNeverAddsAndDefaultsMissingKeys) {
    enum class Kind { NONE = 0, Play = 1 };
    std::map<Kind, std::string> paths{{Kind::Play, "UI/Play"}};
    std::map<std::string, Kind> kinds{{"Play", Kind::Play}};
    std::map<Kind, int*> instances;
    EXPECT_EQ(DictionaryExtension::TryGet(paths, Kind::Play), "UI/Play");
    // A missing key gives the value type's zero value: an empty string, the enumerator 0 or a null
    // pointer. The sizes checked below would grow if the lookup used operator[].
    EXPECT_EQ(DictionaryExtension::TryGet(paths, Kind::NONE), "");
    EXPECT_EQ(DictionaryExtension::TryGet(kinds, std::string("Lose")), Kind::NONE);
    EXPECT_EQ(DictionaryExtension::TryGet(instances, Kind::Play), nullptr);
    EXPECT_EQ(paths.size(), 1u);
    EXPECT_TRUE(instances.empty());
}

}  // namespace
