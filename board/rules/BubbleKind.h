#pragma once
// One row of the bubble kind table "Bubble", and the codes the board acts on.
#include <array>
#include <string>
#include <string_view>

// Behaviour codes of the "attributes" column. A code not listed behaves as Plain.
namespace BubbleAttr {
inline constexpr int Plain = 0;
inline constexpr int RandomColour = 1;  // takes a new colour at the end of every shot
inline constexpr int Mirror = 2;        // takes the colour of a cleared group beside it
inline constexpr int PassThrough = 3;   // a shot passes it and may take its cell
inline constexpr int Spike = 4;         // destroys a shot that lands beside it
inline constexpr int HangPoint = 5;     // holds up what is linked to it
inline constexpr int RemovedWithShot = 6;
inline constexpr int AddShots = 7;  // 3 more shots when removed
inline constexpr int CutShots = 8;  // 3 shots fewer when removed
inline constexpr int Dye = 9;
inline constexpr int Fire = 10;
inline constexpr int Lightning = 11;
inline constexpr int Ice = 12;
inline constexpr int Wood = 13;
inline constexpr int Sword = 14;
inline constexpr int Elf = 15;  // the magic elf shot
inline constexpr int Bomb = 20;
inline constexpr int Spider = 30;
inline constexpr int BucketFiller = 31;
inline constexpr int Laser = 32;
inline constexpr int SmallElf = 100;  // an elf to be freed, the level's goal
inline constexpr int BigElf = 101;

inline constexpr std::array<int, 22> All = {Plain, RandomColour, Mirror,    PassThrough, Spike,    HangPoint,
                                            RemovedWithShot, AddShots, CutShots, Dye,   Fire,     Lightning,
                                            Ice,   Wood,         Sword,  Elf,       Bomb,        Spider,
                                            BucketFiller,    Laser,    SmallElf, BigElf};
}  // namespace BubbleAttr

// Colour types of the "type" column: 1 to 5 are the plain colours, two bubbles
// join one group only when their types are equal. These special types have
// their own removal.
namespace BubbleType {
inline constexpr int FirstColour = 1;
inline constexpr int LastColour = 5;
inline constexpr int Air = 7;
inline constexpr int Stone = 8;
inline constexpr int SpikeBubble = 9;
inline constexpr int HangPoint = 10;
inline constexpr int IceBlock = 11;
inline constexpr int Gold = 17;      // scores 250 a bubble
inline constexpr int ElfSkill = 19;  // shows its removal for 3 s
inline constexpr int Max = 255;      // the board counts bubbles per type up to here
}  // namespace BubbleType

// Kind keys the code names itself.
namespace BubbleKeys {
inline constexpr std::array<std::string_view, 5> Plain = {"A", "B", "C", "D", "E"};
inline constexpr std::string_view Replaceable = "G";  // a landing shot may take its cell
inline constexpr std::string_view NoPicture = "BBB";  // only its effects show
inline constexpr std::string_view Boss = "HBoss";
inline constexpr std::string_view SpiderKind = "GR";
inline constexpr std::string_view NeverPicked = "H";  // the spider and the dots leave it alone
inline constexpr std::string_view DyeOnRemoval = "RS";
inline constexpr std::string_view FlyCharacter = "QV";
inline constexpr std::string_view RandomCell = "@";  // a level cell that takes a palette colour
// Put into the ready queue by the in-level boosters and by buckets 1, 2, 4 and 5.
inline constexpr std::array<std::string_view, 3> Boosters = {"BB", "JZ", "JL"};
inline constexpr std::array<std::string_view, 4> Buckets = {"M", "L", "O", "N"};
// Swapped among themselves by the boss.
inline constexpr std::array<std::string_view, 6> BossObstacles = {"F", "G", "H", "I", "J", "K"};
inline constexpr std::array<std::string_view, 4> BossElements = {"O", "L", "M", "N"};
}  // namespace BubbleKeys

// The picture families that the colour rotation of a play moves: a coloured
// kind whose picture lies in a family becomes the family's kind of the rotated
// colour.
struct ColourFamily {
    int imgFirst;
    int imgLast;
    std::array<std::string_view, 5> keys;  // colour types 1 to 5
};
inline constexpr std::array<ColourFamily, 5> ColourFamilies = {{
    {1, 5, {"A", "B", "C", "D", "E"}},
    {6, 10, {"A1", "B1", "C1", "D1", "E1"}},       // random colour
    {21, 25, {"AJ", "BJ", "CJ", "DJ", "EJ"}},      // small elf inside
    {30, 34, {"AA", "AB", "AC", "AD", "AE"}},      // three more shots
    {35, 39, {"JA", "JB", "JC", "JD", "JE"}},      // big elf inside
}};

struct BubbleKind {
    std::string key;
    int type = 0;
    int img = 0;
    int attributes = 0;
    int shape = 0;  // 2: a seven-cell bubble
    int down = 0;   // 1: removed in place instead of falling
    int belf = 0;   // 1 small elf, 2 big elf, 3 the boss inside

    bool isColour() const { return type >= BubbleType::FirstColour && type <= BubbleType::LastColour; }
    bool isSevenCell() const { return shape == 2; }
    bool removedInsteadOfFalling() const { return down == 1; }
    bool isElement() const { return attributes >= BubbleAttr::Fire && attributes <= BubbleAttr::Wood; }
    // The picture family of this kind, or nullptr. The rotation moves a kind in
    // its family only when its type is 5 or less.
    const ColourFamily* family() const {
        for (const ColourFamily& f : ColourFamilies) {
            if (img >= f.imgFirst && img <= f.imgLast) return &f;
        }
        return nullptr;
    }
};
