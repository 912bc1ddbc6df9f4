#pragma once
// The visible aim: a coloured beam from the ready bubble along the aim, up to
// five segments, each after a side wall mirrored in x. The aim line shows,
// hides, recolours and points it, and hands it the folded path of its
// prediction; every hundredth of a second the beam lays its segments along
// that path. It decides nothing about the shot.
#include <array>
#include <vector>

#include "board/rules/LandingPrediction.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/render/LineRenderer.h"

// One segment of the beam: a two-point line, its start and hit effects.
class JiGuangSegment : public engine::Component {
public:
    engine::Weak<engine::Node> HitEffect;
    engine::Weak<engine::Node> StartEffect;
    float HitOffset = 0;
    bool useLaserRotation = false;
    float MaxLength = 20;
    engine::Weak<engine::LineRenderer> Laser;
    float MainTextureLength = 1;
    float NoiseTextureLength = 1;
    // Texture scales: x, y of the main texture, z, w of the noise texture.
    std::array<float, 4> Length{1, 1, 1, 1};
    bool LaserSaver = false;   // the line was switched on since the last restart
    bool UpdateSaver = false;  // disabled: the refresh skips it
    std::vector<engine::Weak<engine::ParticleEffect>> Effects;
    std::vector<engine::Weak<engine::ParticleEffect>> Hit;
    engine::Vec3 Direction{0, 1, 0};
    engine::Vec3 hitEndPos{};
    std::vector<engine::Weak<engine::ParticleEffect>> colorChange;

    void start() override;
    // Binds the line and the effects again.
    void Init();
    // Restarts the segment at its own position.
    void Shoot();
    // Line off, effects stopped, start effect hidden; the refresh skips it.
    void DisablePrepare();
};

class ZeltJiGuangManager : public engine::Component {
public:
    static constexpr int maxSegments = 5;
    static constexpr float refreshSeconds = 0.01f;
    // A reflection starts this far back from the wall towards the middle.
    static constexpr float wallInset = 0.01f;

    static inline engine::Weak<ZeltJiGuangManager> THIS;

    engine::Weak<engine::Node> readyBubbleParent;
    std::vector<engine::Weak<JiGuangSegment>> allJiGuangList;
    float time = 0;

    // The beam colour of a colour type (grey-pink for every special type).
    static engine::Color LineColorOf(int colorindex);

    void awake() override;
    void update(float dt) override;

    void Init();
    void SetLineColor(int colorindex);
    void setColor(float r, float g, float b, float a);
    // Restarts segment 0 at the ready bubble, pointing along `direction`.
    void Show(engine::Vec3 direction);
    void HideAllJiGuang();
    // The folded path the beam follows (in the world): the start, each wall
    // bounce, the stop point; `hit` when it stops at a bubble centred at `hitCentre`.
    void SetPath(const engine::Vec2* points, int count, bool hit, engine::Vec2 hitCentre);
    void ShootSheXian();

private:
    JiGuangSegment* segment(int i) const;
    std::array<engine::Vec2, LandingPrediction::maxPathPoints> path_{};
    int pathCount_ = 0;
    bool pathHit_ = false;
    engine::Vec2 hitCentre_{};
};
