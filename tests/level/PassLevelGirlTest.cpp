// The girl beside the board: which requests she plays, her dice for the
// downcast face and the cheer, the idle timer, the sweat drop at five shots
// left, her voice cycles and the decorative elves' drop spots. A level
// controller that notes every request stands on a bare scene with her.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "app/setup/GameSetup.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/template/TemplateLibrary.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The name is noted before the call goes on to the real controller, so requests the girl refuses
// are counted too. That is how the tests can count "loser" or "stand(smile)", which do not change
// her clip.
class RecordingFlow : public PassLevel {
public:
    void SwitchoverElfAni(const std::string& sAniName, bool bLoop) override {
        requests.push_back(sAniName);
        PassLevel::SwitchoverElfAni(sAniName, bLoop);
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& r : requests) n += r == name;
        return n;
    }
    std::vector<std::string> requests;
};

// Takes the place of the real player and keeps the keys in the order they came. The override does
// not call the base, so nothing sounds, and back() is the last line asked for.
class RecordingSound : public SoundController {
public:
    void playNow(const std::string& key, bool, int) override { played.push_back(key); }
    std::vector<std::string> played;
};

class PassLevelGirlTest : public testsupport::EngineTest {
protected:
    // The order matters. The scene callback fills girlNode and flow while the scene is built, so
    // both are null until the first frame has run. The recorder and the scripted dice go in before
    // the second frame, in which the controller starts, so they are in place for whatever it does
    // from then on.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::setEchoLevel(engine::LogKind::Error);
        InstallGame(eng());
        PassLevel::bWin = false;
        LevelManager::Instance().iBubbleCount = 20;
        // The girl and the level controller in one scene, as in the game scene.
        eng().registerScene("GirlTest", [this](engine::Engine& e) {
            engine::Node* scene = e.createNode("GameScene");
            girlNode = engine::TemplateLibrary::of(e).instantiate("Prefabs/Game/jlxzObj", scene);
            engine::Node* level = e.createNode("GameLevel");
            level->setParent(scene);
            flow = level->addComponent<RecordingFlow>();
        });
        eng().loadScene("GirlTest");
        eng().runFrames(1, kFrame);  // the scene is built at the end of this frame
        ASSERT_NE(girlNode, nullptr);
        ASSERT_NE(flow, nullptr);
        sound = eng().createNode("SoundController")->addComponent<RecordingSound>();
        SoundController::action = sound;
        // Tests put the wanted rolls in draws and they are used from the front. An empty queue
        // gives the low end of the range, so a test that does not care about dice need not fill
        // it. A roll outside the asked range fails the test and is still returned.
        flow->girlDraw = [this](int lo, int hi) {
            if (draws.empty()) return lo;
            const int d = draws.front();
            draws.pop_front();
            EXPECT_TRUE(d >= lo && d <= hi) << d << " outside " << lo << ".." << hi;
            return d;
        };
        eng().runFrames(1, kFrame);  // the controller starts and finds the girl
    }
    // bWin is static and outlives this engine, so a win set by one test has to be cleared before
    // the next one starts.
    void TearDown() override {
        PassLevel::bWin = false;
        EngineTest::TearDown();
    }
    engine::SkeletonAnimation& girl() { return *girlNode->getComponent<engine::SkeletonAnimation>(); }
    void run(double seconds) { eng().runFor(seconds, kFrame); }
    // Lets a running reaction end.
    void idle() {
        // Waits up to five seconds of game time. A failed ASSERT in a helper leaves the helper and
        // not the test, so later checks of the caller still run and report as well.
        ASSERT_TRUE(eng().runUntil([this] { return girl().currentClipName(0) == PassLevel::kIdleClip; }, 5, kFrame));
    }
    int cheers() const {
        int n = 0;
        for (const std::string& key : sound->played) n += key == "vo_role_cheers";
        return n;
    }

    RecordingFlow* flow = nullptr;
    RecordingSound* sound = nullptr;
    engine::Node* girlNode = nullptr;
    std::deque<int> draws;
};

// Seven other clips are asked for first and must leave the idle clip and its speed untouched. Then
// the one accepted clip is followed through its whole life: double speed while it plays, one
// completion handler, and back to the looping idle at speed 1 with no handler left behind.
TEST_F(PassLevelGirlTest, OnlyTheOneReactionPlaysAndItEndsInTheIdle) {
    ASSERT_EQ(flow->jlxzObj.get(), girlNode);
    EXPECT_EQ(girl().currentClipName(0), PassLevel::kIdleClip);
    for (const char* other : {"stand(shy)", "stand(surpriseA)", "stand(surpriseB)", "stand(smile)", "stand(laugh)",
                              "stand(sad)", "loser"}) {
        SCOPED_TRACE(other);
        flow->SwitchoverElfAni(other, false);
        EXPECT_EQ(girl().currentClipName(0), PassLevel::kIdleClip);
        EXPECT_EQ(girl().timeScale, 1);
        EXPECT_EQ(flow->ac, 0u);
    }
    flow->SwitchoverElfAni(PassLevel::kReactionClip, false);
    // The track entry is kept because the clip name could not tell a restart from a reaction that
    // goes on. After the second request the same entry must still be current, with no second
    // completion handler added.
    const engine::SkeletonAnimation::Entry playing = girl().current(0);
    EXPECT_EQ(girl().currentClipName(0), PassLevel::kReactionClip);
    EXPECT_EQ(girl().timeScale, 2);
    EXPECT_NE(flow->ac, 0u);
    EXPECT_EQ(girl().onComplete.size(), 1u);

    flow->SwitchoverElfAni(PassLevel::kReactionClip, false);
    EXPECT_EQ(girl().current(0), playing) << "asked again while it plays, it goes on";
    EXPECT_EQ(girl().onComplete.size(), 1u);

    idle();
    EXPECT_TRUE(girl().current(0)->loop);
    EXPECT_EQ(girl().timeScale, 1);
    EXPECT_EQ(flow->ac, 0u);
    EXPECT_TRUE(girl().onComplete.empty());
}

// Both sides of each limit are drawn. With a streak of 2 the chance is 30, so 29 brings the
// downcast face and 30 does not. From the third miss on the chance stays at 50. A miss without the
// downcast face asks for the reaction clip instead, at once.
TEST_F(PassLevelGirlTest, AMissBringsTheDowncastFaceMoreOftenTheLongerTheStreak) {
    struct Case {
        int streak;
        int chance;
    };
    for (const Case c : {Case{1, 10}, Case{2, 30}, Case{3, 50}, Case{4, 50}}) {
        for (const bool downcast : {true, false}) {
            SCOPED_TRACE(std::to_string(c.streak) + (downcast ? " downcast" : " not"));
            idle();
            flow->requests.clear();
            // One below the wanted streak, since GirlAni_fault counts the new miss before it
            // rolls: 2 here becomes 3 and is rolled against 50.
            flow->iFaultCombo = c.streak - 1;
            // Any value but zero would do. It shows that the downcast face sets the idle counter
            // back to 0, while the other outcome leaves the 7 alone.
            flow->iNowUpdateWait = 7;
            draws = {downcast ? c.chance - 1 : c.chance};
            flow->GirlAni_fault(false);
            EXPECT_EQ(flow->iFaultCombo, c.streak);
            EXPECT_EQ(flow->iNowUpdateWait, downcast ? 0 : 7);
            EXPECT_EQ(flow->count(PassLevel::kReactionClip), downcast ? 0 : 1);
            run(0.45);
            EXPECT_EQ(flow->count("loser"), 0) << "not before half a second";
            run(0.1);
            EXPECT_EQ(flow->count("loser"), downcast ? 1 : 0);
        }
    }
    flow->GirlAni_fault(true);
    EXPECT_EQ(flow->iFaultCombo, 0) << "a hit ends the streak";
}

// The limits are six shots and a draw below 90. The refused cases for shots, elf and small fall
// use a draw of 1, which would win the roll, so the condition named in the case is what stops the
// cheer.
TEST_F(PassLevelGirlTest, TheCheerNeedsSixShotsLeftAndNoElfFreedThisShot) {
    struct Case {
        const char* name;
        int shotsLeft;
        int draw;
        bool elfFreed;
        bool fall;  // false: a small clear or fall, which passes true
        int cheers;
    };
    for (const Case c : {Case{"six left, draw 89", 6, 89, false, true, 1}, Case{"draw 90", 6, 90, false, true, 0},
                         Case{"five left", 5, 1, false, true, 0}, Case{"an elf came first", 6, 1, true, true, 0},
                         Case{"a small fall", 6, 1, false, false, 0}}) {
        SCOPED_TRACE(c.name);
        sound->played.clear();
        LevelManager::Instance().iBubbleCount = c.shotsLeft;
        flow->bThisOnePlayAni = c.elfFreed;
        // Assigned afresh for each case, because a case that is refused before the roll leaves its
        // number in the queue.
        draws = {c.draw};
        flow->GirlAni_happy2(!c.fall);
        EXPECT_EQ(cheers(), c.cheers);
    }
}

// The first call is refused because an elf was freed by this shot. BubbleFire clears that mark,
// and of the two calls after it, one with false and one with true, a single request comes out.
TEST_F(PassLevelGirlTest, TheLivelyFaceOnlyWithoutAnElfFreedThisShot) {
    flow->bThisOnePlayAni = true;
    flow->GirlAni_lively1(false);
    EXPECT_EQ(flow->count("stand(surpriseA)"), 0);
    flow->BubbleFire();
    EXPECT_FALSE(flow->bThisOnePlayAni) << "a new shot has freed nothing yet";
    flow->GirlAni_lively1(false);
    flow->GirlAni_lively1(true);
    EXPECT_EQ(flow->count("stand(surpriseA)"), 1);
}

// The requests are not cleared on the way, so the counts add up: 0 at 24.0 s, 1 at 24.15 s.
// ChangeBubble adds none itself, and the second request then comes between 9 and 10 seconds later,
// much sooner than the first.
TEST_F(PassLevelGirlTest, TheIdleRequestComesAfterTwentyFourSecondsOfQuiet) {
    run(24.0);
    EXPECT_EQ(flow->count("stand(smile)"), 0);
    run(0.15);
    EXPECT_EQ(flow->count("stand(smile)"), 1) << "at 24.1 s";
    flow->ChangeBubble();  // a reaction sets the counter back
    run(9.0);
    EXPECT_EQ(flow->count("stand(smile)"), 1);
    run(1.0);
    EXPECT_EQ(flow->count("stand(smile)"), 2) << "at the tenth tick after";
}

// Thirty seconds is well past the 24.1 s at which the request would come. The second half restores
// 20 shots and a counter of 0, so the win alone can hold the request back.
TEST_F(PassLevelGirlTest, NoIdleRequestWithFiveShotsLeftOrAfterTheWin) {
    LevelManager::Instance().iBubbleCount = 5;
    run(30);
    EXPECT_EQ(flow->count("stand(smile)"), 0);
    LevelManager::Instance().iBubbleCount = 20;
    PassLevel::bWin = true;
    flow->iNowUpdateWait = 0;
    run(30);
    EXPECT_EQ(flow->count("stand(smile)"), 0);
}

TEST_F(PassLevelGirlTest, TheSweatDropShowsOnceFollowsTheHeadAndGoes) {
    flow->Liuhan();
    flow->Liuhan();
    int drops = 0;
    for (engine::Node* child : girlNode->children()) drops += child->name() == "han";
    EXPECT_EQ(drops, 1);
    engine::Node* drop = flow->_hanObj.get();
    ASSERT_NE(drop, nullptr);
    // The girl is moved after the drop has appeared, so a drop that was merely placed once would
    // stay behind. One frame later it has to stand half a unit above her head bone at the new
    // place.
    girlNode->setPosition({-2, -3, 0});
    eng().runFrames(1, kFrame);
    const auto head = girl().boneWorldPosition(PassLevel::kHeadBone);
    ASSERT_TRUE(head.has_value()) << "the girl's skeleton names her head";
    EXPECT_NEAR(drop->position().x, head->x, 1e-4);
    EXPECT_NEAR(drop->position().y, head->y + 0.5f, 1e-4);

    flow->KillLiuhan();
    eng().runFrames(1, kFrame);
    EXPECT_FALSE(flow->_hanObj);
    flow->Liuhan();
    EXPECT_TRUE(flow->_hanObj) << "the next time five are left it shows again";
}

// One roll decides whether she speaks, a second picks the line: at position 0 the draws 79 and 3
// give vo_role_shoot3, while 80 gives silence and no second draw. The limit is 80 at position 0
// and 30 at position 1. Position 3 speaks at 49 and position 4 is silent at 50. Positions 2 and 5
// are silent, and the step goes on either way, from 5 back to 0.
TEST_F(PassLevelGirlTest, TheShotVoiceCycle) {
    struct Case {
        int position;
        std::vector<int> draws;
        std::string played;  // "" for none
        int next;
    };
    for (const Case& c : {Case{0, {79, 3}, "vo_role_shoot3", 1}, Case{0, {80}, "", 1}, Case{1, {29, 1}, "vo_role_shoot1", 2},
                          Case{1, {30}, "", 2}, Case{2, {}, "", 3}, Case{3, {49, 4}, "vo_role_shoot4", 4},
                          Case{4, {50}, "", 5}, Case{5, {}, "", 0}}) {
        SCOPED_TRACE(c.position);
        sound->played.clear();
        flow->ivo_role_shoot = c.position;
        draws.assign(c.draws.begin(), c.draws.end());
        flow->vo_role_shoot();
        EXPECT_EQ(sound->played.empty() ? "" : sound->played.back(), c.played);
        EXPECT_EQ(flow->ivo_role_shoot, c.next);
        EXPECT_TRUE(draws.empty()) << "each position draws only what it needs";
    }
}

// "happy" and "win" share one line. "worry" and the unlisted "skill A" play nothing, so a name
// without a line is harmless.
TEST_F(PassLevelGirlTest, TheVoiceChooserPlaysTheLinesOfItsNames) {
    struct Case {
        const char* name;
        const char* key;  // "" for none
    };
    for (const Case c : {Case{"happy", "role_girl_win"}, Case{"win", "role_girl_win"}, Case{"wait", "role_girl_wait"},
                         Case{"cry", "role_girl_cry"}, Case{"loser", "vo_role_despond"}, Case{"worry", ""},
                         Case{"skill A", ""}}) {
        SCOPED_TRACE(c.name);
        run(0.4);  // past the effect sounds' minimum interval
        sound->played.clear();
        flow->PlayGirlMp3(c.name);
        EXPECT_EQ(sound->played.empty() ? "" : sound->played.back(), c.key);
    }
    SoundController::action = nullptr;
    flow->PlayGirlMp3("happy");  // no sound player: nothing, and no fault
}

// The table has 19 spots, 0 to 18. A higher index is held at the last spot instead of reading past
// the end, so 19 and 40 both give spot 18.
TEST_F(PassLevelGirlTest, DropSpotsStopAtTheLastOne) {
    ASSERT_EQ(flow->LdiaoluoPos.size(), 19u);
    EXPECT_EQ(flow->DropSpot(0), (engine::Vec3{-411, -849, 0}));
    EXPECT_EQ(flow->DropSpot(18), (engine::Vec3{-328, -926, 0}));
    EXPECT_EQ(flow->DropSpot(19), flow->DropSpot(18));
    EXPECT_EQ(flow->DropSpot(40), flow->DropSpot(18));
}

// With the index at 25 the elf takes the last spot, whose x is -328, and the index still moves on
// to 26. It plays "down" at the start, "fly" by 0.7 s, and one of two idle clips once it has
// landed. diaoluowin then turns an elf that already stands there to "dance" without a frame in
// between.
TEST_F(PassLevelGirlTest, ADroppedElfLandsOnItsSpotIdlesAndDancesAtTheWin) {
    engine::Node* parent = eng().createNode("elves");
    engine::Node* elf = engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Game/elfin_diaoluo", parent);
    ASSERT_NE(elf, nullptr);
    elf->setLocalPosition({0, 0, 0});
    flow->idiaoluoCount = 25;  // fill flights moved the index past the table
    draws = {50, 50, 50, 50, 50, 50, 50, 50};
    flow->diaoluo(elf);
    auto* skeleton = elf->getComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(skeleton->currentClipName(0), "down");
    run(0.7);
    EXPECT_EQ(skeleton->currentClipName(0), "fly");
    run(4.0);
    EXPECT_NEAR(elf->localPosition().x, -328, 0.5);
    EXPECT_NEAR(elf->localPosition().y, -926 + 25, 0.5);
    EXPECT_EQ(flow->idiaoluoCount, 26);
    const std::string idling = skeleton->currentClipName(0);
    EXPECT_TRUE(idling == "static" || idling == "dahaqian") << idling;
    flow->diaoluowin();
    EXPECT_EQ(skeleton->currentClipName(0), "dance");
}

// The save line needs a draw below 60, so 59 speaks and 60 does not. With 3 launched of a goal of
// 3 even a draw of 0 stays silent. The smile is asked for in all three cases, whatever the voice
// does.
TEST_F(PassLevelGirlTest, AnArrivingElfIsSavedAloudUnlessTheGoalIsAlreadyMet) {
    struct Case {
        const char* name;
        int launched;
        int draw;
        int saves;
    };
    flow->iMubiaoSum = 3;
    for (const Case c : {Case{"draw 59", 1, 59, 1}, Case{"draw 60", 1, 60, 0}, Case{"after the last launch", 3, 0, 0}}) {
        SCOPED_TRACE(c.name);
        run(0.4);  // past the effect sounds' minimum interval
        sound->played.clear();
        flow->iNowMubiaoTmpCount = c.launched;
        flow->iNowMubiaoCount = 0;
        draws = {c.draw};
        flow->DescObj(nullptr);
        int saves = 0;
        for (const std::string& key : sound->played) saves += key == "vo_role_save";
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(flow->count("stand(smile)"), 1);
        // Cleared at the end of the case so that the next one again expects exactly one smile.
        flow->requests.clear();
    }
}

}  // namespace
