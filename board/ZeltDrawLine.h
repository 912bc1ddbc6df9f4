#pragma once
// The older aim guides, kept beside the live aim line for scenes that carry
// them: ZeltDrawLine, one beam segment along the aim; DrawLine1 and DrawLine2,
// thirty dots that creep along the folded aim and stop at the first bubble
// (DrawLine1 aims 300 pixels right of the finger). None shows a landing marker
// or a selection.
#include <array>
#include <string>
#include <vector>

#include "board/AimDots.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"

class BubbleObj;
class BubbleSpawner;
class JiGuangSegment;

class ZeltDrawLine : public engine::Component {
public:
    static constexpr float tickSeconds = 0.01f;
    static constexpr float rayLength = 40.0f;

    engine::Weak<engine::Node> readyBubbleParent;
    engine::Weak<JiGuangSegment> line;
    engine::Weak<engine::Node> tipPoint;  // only ever hidden
    engine::Weak<engine::Camera> Cam;
    float time = 0;
    int colorindex = 0;
    engine::Vec3 RayMouseOrigin{};
    engine::Vec3 RayMouseDirection{};
    engine::Vec3 direction{};
    float rotation = 0;  // the look rotation of the aim, as its angle in degrees
    engine::Vec3 mousePos{};
    engine::Vec3 b{};

    void start() override { HidePoints(); }
    void update(float dt) override;
    void HidePoints();
    void RotateToMouseDirection(engine::Node* obj, engine::Vec3 destination);
};

// The two dotted lines; they differ only in the finger's offset.
class DottedAimLine : public engine::Component {
public:
    static constexpr int pointCount = AimDots::count;
    static constexpr float tickSeconds = 0.01f;
    static constexpr float pointSpacing = 0.5f;
    static constexpr float hitRadius = 0.38f;
    static constexpr int creepPhases = 50;
    // The fold band's margin beyond which the dots end when the extended line is off.
    static constexpr float foldMargin = 0.6f;

    engine::Weak<engine::Node> readyBubbleParent;
    std::string pointer = "Prefabs/Game/AimPoint";
    AimDots::Dots pointers{};
    engine::Vec3 direction{};
    std::vector<engine::Weak<BubbleObj>> gameobj;
    bool isDownAnim = false;
    bool isReadyAnim = false;
    int colorindex = 0;
    int index = 0;
    float time = 0;

    void start() override;
    void update(float dt) override;
    void GeneratePoints();
    void HidePoints();
    engine::Node* TouchChecker(engine::Vec2 screen) const;

protected:
    explicit DottedAimLine(float touchOffsetX) : touchOffsetX_(touchOffsetX) {}

private:
    void tick(engine::Vec2 touch);
    // False when the scan ended the tick early (the lowest row is far down).
    bool collect(BubbleSpawner& sp);
    void placeDots(BubbleSpawner& sp);
    void cancel();
    float touchOffsetX_;
};

class DrawLine1 : public DottedAimLine {
public:
    static constexpr float touchOffset = 300.0f;
    DrawLine1() : DottedAimLine(touchOffset) {}
};

class DrawLine2 : public DottedAimLine {
public:
    DrawLine2() : DottedAimLine(0.0f) {}
};
