#pragma once
// The game scene on a headless engine with a manual clock: a level loaded from
// its file, its set-up and scroll-in run frame by frame, and shots fired by
// injected pointer events, as a player's finger would.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/rules/LandingPrediction.h"
#include "board/MapMoveSpawner.h"
#include "board/ReadyBubble.h"
#include "engine/Math.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "tests/support/GameFixture.h"

namespace boardtest {

// A bucket that notes where each bubble it catches entered.
class RecordingBucket : public MuTong {
public:
    void RuDai(float x, float y, float z) override { catches.push_back({x, y, z}); }
    std::vector<engine::Vec3> catches;
};

// An in-level display that counts how often the out-of-bubbles offer was asked for.
class CountingUI : public GameUI {
public:
    engine::Routine OpenBuyBubbleUI() override {
        ++asked;
        return GameUI::OpenBuyBubbleUI();
    }
    int asked = 0;
};

class GameSceneTest : public testsupport::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;

    // Selects the level and loads the game scene; returns once the board has started.
    // The level plays without its tutorial unless `withTutorial` is set.
    void loadLevel(int id);
    bool withTutorial = false;
    // Runs frames until the board is ready for a shot: the banner has closed,
    // the camera and the queue stand still and no shot is in the air.
    bool runUntilReady(double maxSeconds = 30.0);
    void step(int frames = 1);
    // Lays the board out afresh from its text form (no colour rotation).
    void layOut(std::string_view text);
    // Records the sound effects the board asks for.
    std::vector<std::string>& sounds();
    // Puts recording buckets in place of the level's own; MT1, MT2, MT4, MT5 in that order.
    std::vector<RecordingBucket*> recordBuckets();
    // Puts a counting in-level display in place of the level's own.
    CountingUI* countOffers();

    BubbleSpawner& spawner() const;
    MapMoveSpawner& camera() const;
    BubbleObj* front() const { return spawner().ready_1.get(); }
    BubbleObj* second() const { return spawner().ready_2.get(); }
    ReadyBubble* shooter() const;

    // The screen point of a world point, in the logical pixels input uses.
    engine::Vec2 screenOf(engine::Vec3 world) const;
    // A point `distance` pixels from the front bubble on screen, at `degrees`
    // (0 to the right, 90 straight up).
    engine::Vec2 aimPoint(float degrees, float distance = 500.0f) const;
    // The shot direction a release at `touch` gives the front bubble, worked out
    // from the screen geometry as the shooter should.
    engine::Vec2 directionFor(engine::Vec2 touch) const;
    // Where the board core says a shot of the front bubble released at `touch` lands.
    LandingPrediction predictFor(engine::Vec2 touch) const;

    // Finger down at `touch`, held a frame, lifted there.
    void press(engine::Vec2 touch);
    void release(engine::Vec2 touch);
    void tap(engine::Vec2 touch);

    // Writes the frame drawn last to `file` in the screenshot folder and reads
    // it back (a full-size picture), for the pixel checks of the caller.
    std::optional<engine::PixelImage> shoot(engine::RenderSystem& render, const std::string& file);
};

}  // namespace boardtest
