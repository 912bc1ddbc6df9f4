#pragma once
// The flower screen. So far only what other subsystems call on it; the
// flower mode fills these in.
#include "engine/Node.h"
#include "engine/Object.h"

class HuaGame : public engine::Component {
public:
    // Set only while the flower scene is loaded.
    static inline engine::Weak<HuaGame> action;
    // The growth speed last computed on a flower screen, for grants made while
    // no flower screen exists.
    static inline int ichengzhangLast = 1;

    int ichengzhang = 1;  // growth speed in units per tick

    virtual void AddShui(int /*iShui*/) {}
    virtual void AddFei(int /*ifei*/) {}
    virtual void InitHua(bool /*bres*/) {}
    // Shows step `index` of the flower mode's tutorial (once per step).
    virtual void ShowGuide(int /*index*/) {}

    // Adds to the flower's health ("iinitjiankang", at most 100); 50 or more
    // also rids the flower of its pest ("DB_NowHuangChong" = 0). Works with or
    // without a flower screen, since the boss level is won in the game scene.
    static void AddJianKangDu(int iJiankang);
};
