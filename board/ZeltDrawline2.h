#pragma once
// The live aim guide of the game scene. While the finger is down it asks the
// board core every hundredth of a second where the front bubble would land
// along the aim (the same prediction the shot makes on release), shows a
// marker on that cell, puts the selection marker on the same-coloured bubbles
// the shot would join, and keeps the beam along the folded path. It tells the
// goal controller when an aim begins and when it is abandoned. It only shows:
// the shot is the shooter's.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/AimDots.h"
#include "board/rules/BoardGrid.h"
#include "board/rules/ClusterSearch.h"
#include "board/rules/LandingPrediction.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"

class BubbleObj;
class BubbleSpawner;

class ZeltDrawline2 : public engine::Component {
public:
    static constexpr int pointCount = AimDots::count;
    static constexpr float tickSeconds = 0.01f;
    // The dots stand this far apart along the aim.
    static constexpr float pointSpacing = 0.5f;

    engine::Weak<engine::Node> readyBubbleParent;  // holder of the front bubble: the aim origin
    std::string pointer = "Prefabs/Game/AimPoint";  // template of one dot (with a sprite renderer)
    engine::Weak<engine::Node> tipPoint;            // the landing-cell marker
    engine::Weak<engine::Camera> Cam;
    AimDots::Dots pointers{};
    engine::Vec3 direction{};
    engine::Vec3 endpos{};  // centre of the predicted landing cell
    bool isDownAnim = false;
    bool isReadyAnim = false;
    int colorindex = 0;
    float time = 0;
    std::vector<engine::Weak<BubbleObj>> mofaTipBubbleList;         // bubbles showing the marker
    std::vector<engine::Weak<BubbleObj>> currentMofaTipBubbleList;  // the group of the current tick

    void start() override;
    void update(float dt) override;

    void GeneratePoints();
    void HidePoints();
    // The object under a screen point, or null.
    engine::Node* TouchChecker(engine::Vec2 screen) const;

    // One aim tick past the gates and the clock: what the held finger shows.
    void Tick(engine::Vec2 touch);
    // The prediction of the last computed tick.
    const LandingPrediction& prediction() const { return prediction_; }

private:
    bool gatesAllow() const;
    void computeDirection(engine::Vec2 touch);
    engine::Vec3 origin() const;
    void recolour(int type);
    void march(BubbleSpawner& sp, BubbleObj& front);
    void highlight(BubbleSpawner& sp, Cell landing, int type);
    void clearSelection();
    void cancel();
    void hideAll();

    LandingPrediction prediction_;
    ClusterSearch search_;
    std::vector<ClusterMember> group_;
    // Membership of the two lists by cell, stamped afresh each tick, so a
    // 300-bubble group updates in linear time.
    bool inList(const std::array<std::uint32_t, BoardGrid::cellCount>& stamps, const BubbleObj* b) const;
    std::array<std::uint32_t, BoardGrid::cellCount> currentStamp_{};
    std::array<std::uint32_t, BoardGrid::cellCount> shownStamp_{};
    std::uint32_t generation_ = 0;
    Cell loggedCell_{-2, -2};
    int loggedCount_ = -1;
};
