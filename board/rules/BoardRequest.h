#pragma once
// Something a rule asks the scene to show or play: a sound, an in-level text,
// the combo display or a reaction of the girl character. The rules decide; the
// scene carries the requests out in their order.
#include <string_view>

#include "engine/Math.h"

struct BoardRequest {
    enum class Kind {
        Sound,        // sound: the effect key
        GameText,     // type, position, value: the text's score
        BubbleCombo,  // value: the combo count
        GirlHappy2,   // flag: the reaction's argument
        GirlLively1,
        GirlFault,
    };
    Kind kind = Kind::Sound;
    std::string_view sound;
    int type = 0;
    engine::Vec3 position{};
    int value = 0;
    bool flag = false;

    static BoardRequest Sound(std::string_view key) { return {Kind::Sound, key, 0, {}, 0, false}; }
    static BoardRequest GameText(int type, engine::Vec3 position, int score) {
        return {Kind::GameText, {}, type, position, score, false};
    }
    static BoardRequest Combo(int combo) { return {Kind::BubbleCombo, {}, 0, {}, combo, false}; }
    static BoardRequest Girl(Kind kind, bool flag) { return {kind, {}, 0, {}, 0, flag}; }
};
