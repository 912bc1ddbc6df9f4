// The page view: the lock cloud over a chapter beyond the player's, the double
// tap that resets a zoomed page, and the chapter buttons at the first and last page.
#include <string>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "map/MapManagerUI.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Runs the real map scene in simulated time and reads what the page view shows from the
// `MapManagerUI` singleton. Each test puts the player, the flags or the clock in place before
// `enterMap`, then lets frames pass before it checks anything. Taps go through the input system as
// a press and a release, while the chapter buttons are pressed by calling `MapUI` directly. Button
// sounds are read back from the recording audio backend, and a case compares counts from before
// and after its press.
class MapManagerUITest : public MapSceneTest {
protected:
    MapManagerUI& pages() { return *MapManagerUI::action; }
    void tap(float x, float y) {
        engine::InputSystem& input = engine::InputSystem::of(eng());
        // Press and release fall in separate frames, so one tap uses up two frames; the double tap
        // test subtracts them from its gap.
        input.pointerDown({x, y});
        run(kFrame);
        input.pointerUp({x, y});
        run(kFrame);
    }
    // Running total of click sounds, so callers compare two readings. Without a recorder both
    // readings are -1 and their difference is 0, which fails the cases that expect a sound.
    int clicks() {
        auto* recorder = engine::AudioPlayer::of(eng()).recorder();
        if (!recorder) return -1;
        int n = 0;
        for (const auto& call : recorder->calls("playEffect"))
            if (call.clip.find("ButtonClick") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(MapManagerUITest, LockCloudOverAChapterBeyondThePlayers) {
    // The clip number does not follow the page index: page 5 shows map6, page 1 map3 and page 22
    // map20, so each is spelled out. A null clip stands for the player's own page, where no cloud
    // may exist.
    const struct {
        int playerPage, browsed;
        const char* clip;
        float scale;
    } cases[] = {{2, 5, "map6_static", 0.35f}, {0, 1, "map3_static", 0.7f}, {0, 0, nullptr, 0}, {3, 22, "map20_static", 0.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.browsed);
        setPlayer(c.playerPage * 10 + 1, c.playerPage);
        LevelManager::Instance().bFirstInMap = true;
        enterMap();
        MapUI::action->GoMap(c.browsed);
        run(0.1);
        EXPECT_EQ(pages().iMapIndex, c.browsed);
        engine::Node* cloud = pages()._Map_cloudObj.get();
        if (!c.clip) {
            EXPECT_EQ(cloud, nullptr);
            continue;
        }
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->getComponent<engine::SkeletonAnimation>()->currentClipName(), c.clip);
        EXPECT_FLOAT_EQ(pages().Map_cloudFather->localScale().x, c.scale);
    }
}

TEST_F(MapManagerUITest, TheFirstEntrysUnlockCloudPartsAndLeavesThePageClear) {
    setPlayer(1, 0);
    // The test above enters with this same player and page without writing this value, and expects
    // no cloud there.
    DataManager::Instance().iFirstLoginGameLoadCloud = 0;
    LevelManager::Instance().bFirstInMap = true;
    enterMap();
    run(0.1);
    engine::Node* cloud = pages()._Map_cloudObj.get();
    ASSERT_NE(cloud, nullptr) << "the unlock cloud plays on the first entry";
    EXPECT_EQ(cloud->getComponent<engine::SkeletonAnimation>()->currentClipName(), "map1_unlock");
    run(3.0);
    EXPECT_EQ(pages()._Map_cloudObj.get(), nullptr) << "no cloud stays over the open chapter";
    // The page itself must stay visible once the cloud has gone.
    EXPECT_GT(pages().node().localScale().x, 0.0f);
}

TEST_F(MapManagerUITest, DoubleTapResetsAZoomedPage) {
    // The rows bracket both limits: 0.2 s pairs and 0.3 s does not, 30 px pairs and 60 px does
    // not. A false `newFirst` means only that the stored position is not checked.
    const struct {
        const char* name;
        double apart;
        float dx;
        bool resets;
        bool newFirst;
    } cases[] = {
        {"200 ms, 30 px", 0.2, 30, true, false},
        {"300 ms", 0.3, 30, false, false},
        {"60 px", 0.2, 60, false, true},
    };
    enterMap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pages().ResDoubleClick();
        // Zoomed and shifted anew for each case, because a case that resets leaves the page at
        // scale 1.
        pages().node().setLocalScale({1.4f, 1.4f, 1.4f});
        pages().node().setLocalPosition({0.5f, -0.3f, 0});
        tap(540, 900);
        // The first tap already took two frames, so the two presses are exactly `apart` seconds
        // from each other.
        run(c.apart - 2 * kFrame);
        tap(540 + c.dx, 900);
        EXPECT_EQ(pages().node().localScale().x == 1.0f, c.resets);
        if (c.resets) {
            EXPECT_EQ(pages().node().localPosition().x, 0);
        }
        if (c.newFirst) {
            // A second tap too far away becomes the first of a new pair: 540 + 60 stores x = 600.
            EXPECT_FLOAT_EQ(pages().DoubleCliclOldPos.x, 540 + c.dx);
        }
        // Longer than the 0.3 s that fails to pair, so the next case's first tap cannot join this
        // case's last one.
        run(0.5);
    }
}

TEST_F(MapManagerUITest, DoubleTapAcrossAMinuteBoundaryCounts) {
    // The base is a whole multiple of 60 s. A timer that compared only the seconds within the
    // minute would go from 59.9 to 0.1 and miss the pair.
    clock().set(1767225600.0 + 59.9);  // 00:00:59.9
    enterMap();
    pages().node().setLocalScale({1.4f, 1.4f, 1.4f});
    tap(300, 700);
    run(0.18);
    tap(310, 710);  // 00:01:00.1
    EXPECT_FLOAT_EQ(pages().node().localScale().x, 1.0f);
}

TEST_F(MapManagerUITest, ChapterButtonsStopAtTheFirstAndLastPage) {
    // At either end the press still clicks but the page stays; while the avatar walks the press is
    // ignored, sound included.
    const struct {
        const char* name;
        int from;
        bool right;
        bool walking;
        int to;
        bool sounds;
    } cases[] = {
        {"next from 3", 3, true, false, 4, true},
        {"previous from 3", 3, false, false, 2, true},
        {"previous on page 0", 0, false, false, 0, true},
        {"next on page 25", 25, true, false, 25, true},
        {"next while the avatar walks", 3, true, true, 3, false},
    };
    setPlayer(600, 25);
    enterMap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapUI& map = *MapUI::action;
        map.GoMap(c.from);
        run(0.6);
        // Set only once `GoMap` has settled and cleared after the checks, so it affects the press
        // alone.
        DataManager::Instance().bGrilMoveing = c.walking;
        const int before = clicks();
        ASSERT_TRUE(BaseUIAnimation::bClickButton);
        if (c.right) map.GoRightMap();
        else map.GoLeftMap();
        // The press animation shuts the click gate for 0.5 s.
        EXPECT_EQ(BaseUIAnimation::bClickButton, c.walking);
        run(0.1);
        EXPECT_EQ(map.iMapIndex, c.to);
        EXPECT_EQ(pages().iMapIndex, c.to);
        EXPECT_EQ(clicks() - before, c.sounds ? 1 : 0);
        DataManager::Instance().bGrilMoveing = false;
        // Outlasts the 0.5 s gate, so the next case finds it open.
        run(0.6);
    }
}

}  // namespace
