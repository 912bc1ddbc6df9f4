#pragma once
// One bottom bucket. So far only its place in the scene; the level's own code
// gives it its charge, booster and catch score.
#include "engine/Node.h"

class MuTong : public engine::Component {
public:
    // A falling bubble entered this bucket at (x, y, z).
    virtual void RuDai(float /*x*/, float /*y*/, float /*z*/) {}
    // The bucket scores one catch (a magic ball's arrival among them); so far
    // the calls are only counted.
    virtual void AddScore() { ++iAddScoreCalls; }
    int iAddScoreCalls = 0;
    // The level grants this bucket a booster.
    bool isSkill = false;
    // Fills the bucket at once. So far the calls are only counted.
    virtual void AddSkill() { ++iAddSkillCalls; }
    int iAddSkillCalls = 0;

    // ---- what a fill flight tells the bucket when it lands
    // The bucket's state (4: a fill flight has landed).
    int mtState = 0;
    // The bucket's idle look after a change of state.
    virtual void animStatic() {}
};
