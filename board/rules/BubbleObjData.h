#pragma once
// What the rules know of one bubble: its level cell, its kind, its flags. The
// scene's bubble object draws it; the board core decides with it.
#include <cstdint>

#include "core/BUBBLEDATA.h"

struct BubbleObjData {
    BUBBLEDATA mBubbleData;  // key, row, col (-1, -1 off the grid), s, i (0: one-cell bubble or main cell)
    int kind = -1;           // index in the BubbleKindTable
    int mType = 0;           // the kind's colour type

    // Elements and special shots. A board bubble of an element kind carries its
    // element only through its kind; these flags come with a change of kind.
    bool skillhuo = false;  // fire
    bool skillmu = false;   // wood
    bool skilldian = false; // lightning
    bool skillbing = false; // ice
    bool skillbbb = false;  // laser
    bool skillzhadan = false;
    bool skilljingling = false;
    bool skilljiang = false;

    // Removal causes.
    bool isRemoveBy2he = false;
    bool isRemoveBy3he = false;
    bool isRemoveBy4he = false;
    bool isRemoveByShangdian = false;  // lightning
    bool isRemoveByMuQiu = false;      // wood
    bool isRemoveByJingling = false;   // the magic elf
    bool isRemoveByBing = false;       // ice
    bool isRemoveByHuo = false;        // fire
    bool isRemoveByTiechi = false;     // a spike, or a spent shot
    bool isRemoveByzhadan = false;     // a bomb
    bool isRemoveBybbb = false;        // a laser
    bool isRemoveByJian = false;       // the magic sword
    bool isRemoveByDBHUO = false;      // the win sweep

    // State.
    bool isReadyRemove = false;  // in the group being removed
    bool isRemove = false;       // removal started; later requests are ignored
    bool isFall = false;         // falling, or marked to fall
    bool isCheck = false;        // changed kind during this shot
    bool isAddScore = true;      // its removal score is shown and counted
    bool bwin100fen = false;     // scores a flat 100 (win sweep)
    bool isTianChong = false;    // a bucket filler
    int iRemoveIndex = 0;        // removal wave: each wave pops 0.05 s later
    bool BbossInit = false;      // set up from the layout of a boss level (never a shot)

    // Overlays from the level's "sub" and "down" layers, and the spider's web.
    bool cloud = false;
    bool chain = false;     // keeps the bubble out of groups; takes one plain hit
    bool lock = false;
    bool dot = false;
    bool door = false;
    bool bMenOpen = false;  // a closed door keeps the bubble out of groups
    bool infected = false;  // keeps the bubble out of groups
    bool downGlow = false;  // the magic-ball glow
    int iDownType = 0;      // its bucket, 1 to 4, or 0

    // The fly level's deadline: an armed bubble falls when it crosses it (level
    // bubbles start armed, a shot arms at its first crossing); the flying
    // character never does.
    bool bflyobjstate = true;
    bool bflyobjstatePeople = false;

    // Place among the grid bubbles in the order they were added: the tie-break of
    // the landing prediction.
    std::uint32_t order = 0;

    int elementCount() const { return int(skillhuo) + int(skillmu) + int(skilldian) + int(skillbing); }
    bool closedDoor() const { return door && !bMenOpen; }
    // Chained, infected or behind a closed door: no group joins or passes it.
    bool blocksGroup() const { return chain || infected || closedDoor(); }
};
