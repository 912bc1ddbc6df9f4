#pragma once
// The level file format, read into plain values. No game state is touched
// here, so the reader can be tested, fuzzed and measured on its own.
//
// A level file is one JSON object:
//   "BallNumber"  number                               required
//   "Star"        {"star1", "star2", "star3"} numbers  required
//   "ReadyBubble" {"R1".."R4"} numbers                 optional: read in order up to the first failure
//   "Gang"        {"Gang1".."Gang5"} numbers           optional: read in order up to the first failure
//   "LevelType"   {"Type", "Number"} numbers           required: Type 1 or 2 (the goal's
//                                                      kind), Number 1 to kMaxLevelGoal
//   "ObjChance"   [{"Key", "P"}]                       required
//   "bubble", "sub"  [cell]                            required
//   "qvsub", "down"  [cell]                            optional: cells up to the first bad one
// A cell is {"key", "x", "y", "s", "i"}; each value is read as text (a string
// as it is, a number as written) and "x" (the row), "y" (the column), "s" and
// "i" must then be decimal integers. "P" likewise. Number members must be JSON
// numbers; a fraction is cut toward zero. Other members are ignored.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/BUBBLEDATA.h"
#include "core/LevelDocument.h"
#include "core/LevelManager.h"

class LevelFile {
public:
    int BallNumber = 0;
    int star1 = 0, star2 = 0, star3 = 0;
    // ReadyBubble and Gang values read before their first failure; the rest stay 0.
    std::array<int, 4> R{};
    std::array<int, 5> G{};
    bool bGangComplete = false;  // all five Gang values were read
    // The goal's kinds and its largest count; a file outside them is refused.
    static constexpr int kMinLevelType = 1, kMaxLevelType = 2;
    static constexpr int kMaxLevelGoal = 999;
    int iLevelType = 0;
    int iLevelCount = 0;
    std::vector<LevelManager::LevelObject> ObjChance;
    std::vector<BUBBLEDATA> bubble, sub, qvsub, down;
    LevelDocument document;

    // Reads a level from its text as the resource holds it (every "\r\n" is
    // deleted first). Returns nothing and fills `error` when a required part is
    // missing or malformed.
    static std::optional<LevelFile> Read(std::string text, std::string& error);
    static std::optional<LevelFile> Read(const LevelDocument& document, std::string& error);

    // Deletes every two-character sequence "\r\n".
    static void DeleteCrLf(std::string& text);

private:
    bool readFrom(const LevelDocument& doc, std::string& error);
};
