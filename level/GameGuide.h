#pragma once
// The level's tutorial. A guided map level teaches one thing in a few steps:
// each step shows or hides the hints (the finger over the swap control, the
// arrow, a finger over a bucket), opens the big or the small guide panel,
// charges buckets and allows or forbids shooting. Game events (a shot, a
// swap, a bucket charged by its catches, a bucket booster used, a booster
// button pressed, a tap on a bucket that is not full, the big panel closed)
// move the step on. Nothing is stored: a guided level teaches again each
// time it is played, except the boss guide, which is shown once ever
// ("DB_BossGuide").
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

class MuTong;

class GameGuide : public engine::Component {
public:
    // Set while a level's tutorial controller exists.
    static inline engine::Weak<GameGuide> Instance;
    // The first boss level's guide has been shown (1).
    static constexpr const char* kBossGuideKey = "DB_BossGuide";
    static constexpr int kFirstBossLevel = 80000;

    // The step of the level's tutorial; 1 until the tutorial starts.
    int iGuideStep = 1;
    // False while a tutorial step forbids shooting.
    bool isCanShoot = true;
    // The tutorial's own finger over the swap control and its arrow (found by
    // name in the scene when not set: "GuideShouzhi", "GuideJiantou").
    engine::Weak<engine::Node> shouzhi, jiantou;
    // The four bottom buckets (the board's buckets 1 to 4).
    engine::Weak<MuTong> MT1, MT2, MT4, MT5;
    // The board's bucket 1 to 4 (MT1, MT2, MT4, MT5) of the level's tutorial; none without one.
    static MuTong* Bucket(int number) {
        GameGuide* guide = Instance.get();
        if (!guide) return nullptr;
        switch (number) {
            case 1: return guide->MT1.get();
            case 2: return guide->MT2.get();
            case 3: return guide->MT4.get();
            case 4: return guide->MT5.get();
            default: return nullptr;
        }
    }
    // The bucket of element index 1, 2, 4 or 5; none for another index.
    MuTong* BucketOfIndex(int mtIndex) const;

    void awake() override { Instance = this; }
    void start() override;

    // Starts the level's tutorial at its first step.
    virtual void initGuide();
    // Runs the current step of the level being played.
    virtual void nextGuide();
    // The player swapped the ready bubbles.
    virtual void changeBubble();
    // A shot was fired.
    virtual void shootBubble();
    // ---- the buckets and the booster buttons tell the tutorial
    // A bucket filled up by its catches; its booster was used; a bucket that
    // is not full was tapped (its purchase opens); a booster button was pressed.
    virtual void SkillOk();
    virtual void useSkill();
    virtual void OpenSkillUI();
    virtual void usedownSkill();

    // ---- the step table, readable for the content checks
    // What one step body does, in order.
    struct Op {
        enum Kind {
            ShowArrow,       // at `at`; `turned` rotates it half a turn about z
            HideArrow,
            AnimateArrow,    // the arrow's skeletons play "add3" looping, afresh
            ShowFinger,      // the finger over the swap control
            HideFinger,
            ShowBucketFingers,  // of the buckets in `buckets` (indexes 1, 2, 4, 5)
            HideBucketFingers,
            ChargeBuckets,
            AllowShooting,
            BlockShooting,
            OpenBigPanel,
            OpenSmallPanel,
            CloseSmallPanel,
            RunAgainOnBigClose,  // bopenMaxGuide: the big panel's close runs the step again
            StepTo,              // iGuideStep = `step`
        };
        Kind kind;
        engine::Vec2 at{};
        bool turned = false;
        std::vector<int> buckets{};
        int step = 0;
    };
    struct StepBody {
        std::vector<int> levels;
        int step;
        std::vector<Op> ops;
    };
    // Every guided level's step bodies (level 401 reads 501's body).
    static std::span<const StepBody> StepTable();
    // The body of a level's step, or none; 401 is looked up as 501.
    static const StepBody* BodyOf(int level, int step);
    // The levels whose steps open the big panel, and the small one.
    static std::vector<int> LevelsOpening(Op::Kind panel);

private:
    void run(const Op& op);
    void runBody(int level);
    void setBucketFingers(const std::vector<int>& buckets, bool shown);
    void closeSmallPanel();
    void bindHints();
    int level() const;
};
