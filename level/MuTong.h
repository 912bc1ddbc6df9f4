#pragma once
// The four bottom buckets. Every bubble a bucket catches scores there and, in
// a level that grants the bucket a booster, charges it; a full bucket, tapped,
// puts its element on the front ready bubble (1 lightning, 2 fire, 4 wood,
// 5 ice; there is no bucket 3), and tapping one that is not yet full offers to
// fill it for diamonds. After the win a catch scores the bucket's rising win
// bonus instead. The rest of level play reaches the buckets through the
// tutorial controller (GameGuide::MT1, MT2, MT4, MT5).
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class MuTong2;

class MuTong : public engine::Component {
public:
    // The charge at which a bucket is full, and the fill's height then.
    static constexpr int kFullCharge = 800;
    static constexpr float kFillTop = 0.66f;
    // The catch score, times the board's combo factor.
    static constexpr int kCatchScore = 100;
    // What a catch after the win scores first, and how much more each next one.
    static constexpr int kFirstWinScore = 1000;
    static constexpr int kWinScoreStep = 1000;
    // Sparkles at most this often; how long the splash and a sparkle stay.
    static constexpr float kSparkleEvery = 0.2f;
    static constexpr float kSplashSeconds = 1.2f;
    static constexpr float kSparkleSeconds = 2.0f;
    // The gauge bobs up to this height and back, every 2 s each way.
    static constexpr float kBobTop = 0.8f;
    static constexpr float kBobSeconds = 2.0f;
    // The level grant is read this long after the bucket starts.
    static constexpr float kGrantWait = 0.1f;
    // A used bucket's fill slides down in this time.
    static constexpr float kEmptySeconds = 1.0f;

    // Templates made at a catch (splash), at most every 0.2 s (sparkle) and
    // when the bucket is full (the light).
    std::string rudai = "Prefabs/Game/MuTong_rudai";
    std::string Rudai_fz = "Prefabs/Game/MuTong_Rudai_fz";
    std::string par_jinenglight = "Prefabs/Game/MuTong_jinenglight";
    // The effect put over the ready bubble when the booster is used; by the
    // bucket's index when the scene names none.
    std::string juneng;
    // Found among the bucket's children when it wakes (each may be missing):
    // the charge gauge and its fill, the tutorial's finger hint ("shouzhi").
    engine::Weak<engine::Node> maskObj, mask, shouzhi;
    // The bucket's touch-handler object (carries its MuTong2): the bucket's own.
    engine::Weak<engine::Node> MT;
    // The live full-charge light, or none.
    engine::Weak<engine::Node> jinenglightprefabe;

    int mtIndex = 1;   // 1, 2, 4 or 5
    int mtScore = 0;   // the charge; full at iScore
    int mtState = 0;   // 5 after an instant fill, 4 after a fill effect arrives
    int iScore = kFullCharge;
    // The level grants this bucket a booster (read when the bucket starts).
    bool isSkill = false;
    float time = -1000;  // game time of the last sparkle
    int iWinScore = kFirstWinScore;

    void awake() override;
    void start() override;

    // A falling bubble entered this bucket at (x, y, z): a splash there, then the catch.
    virtual void RuDai(float x, float y, float z);
    // The bucket scores one catch (a magic ball's arrival among them).
    virtual void AddScore();
    // Fills the bucket at once (a purchase, a granted booster, a tutorial).
    virtual void AddSkill();
    // Empties the bucket after its booster was used.
    void UseSkill();
    // A fill effect arrived: nothing more to do.
    virtual void animStatic() {}
    bool Full() const { return mtScore >= iScore; }

    // Calls so far, for the tutorial's checks and the tests.
    int iAddScoreCalls = 0;
    int iAddSkillCalls = 0;

    // The two numberings of the buckets: the index (1, 2, 4, 5: the element,
    // the records, the analytics ids 11, 12, 14, 15) and the number 1 to 4 (the
    // booster type the purchase sells, the bucket a filler points at). An index
    // of 3 sells type 4, as the price table has it; anything else gives 0.
    static int GangType(int mtIndex);
    static int IndexOfNumber(int number);

private:
    engine::Routine startUp();
    void setFill(float height);
    // The light over a full bucket, unless one is lit; true when one was made.
    bool lightUp();
    MuTong2* handler() const;
};

// The touch handler of one bucket, run every frame. Each of the four sees the
// same release; only the one whose bucket was touched acts.
class MuTong2 : public engine::Component {
public:
    // Touches right of this many pixels hit no bucket.
    static constexpr float kFarRight = 5000.0f;

    int mutongindex = 1;
    engine::Weak<MuTong> mutong;
    // The trail shown while the bucket is full.
    engine::Weak<engine::Node> lizifly;

    void awake() override;
    void update(float dt) override;

private:
    void onRelease();
};
