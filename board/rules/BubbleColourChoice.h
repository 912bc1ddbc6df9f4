#pragma once
// The colours of new queue bubbles and of random-colour bubbles, chosen from
// what is on the board.
#include <span>
#include <string>
#include <string_view>

#include "board/rules/BubbleBoard.h"
#include "engine/Random.h"

class BubbleColourChoice {
public:
    // gameBubbleShow: the palette colours present anywhere on the board, in
    // palette order, each once.
    static void GetBubbleShow(BubbleBoard& board);
    // gameBubbleShow1: one palette key per coloured bubble in the lowest twelve
    // occupied rows (and below), lowrow being the lowest occupied row.
    static void GetBubbleShow1(BubbleBoard& board, int lowrow);

    // A new ready bubble's colour: proportional to the colours near the bottom,
    // never the colour just dealt twice running while another is present.
    static std::string GetBubbleRandomKey1(BubbleBoard& board, engine::Random& random, int lowrow);
    static std::string GetBubbleRandomKey(BubbleBoard& board, engine::Random& random, int lowrow) {
        return GetBubbleRandomKey1(board, random, lowrow);
    }
    // The next key of a random-colour bubble now keyed `_key` (one of "A1".."E1").
    // The caller refreshes gameBubbleShow first.
    static std::string GetBubbleRandomKeyStep2(BubbleBoard& board, engine::Random& random, std::string_view _key);

    // A random-colour bubble of the grid takes a new colour.
    static void ChangeToRandom(BubbleBoard& board, Cell cell, engine::Random& random);
    // A ready bubble whose colour has left the board takes a present one; element,
    // sword, elf and bomb bubbles keep theirs. `key` is changed in place.
    static void ReadyBubbleChange(BubbleBoard& board, std::string& key, engine::Random& random, int lowrow);

    // The end-of-shot refresh: random-colour bubbles that did not change this shot
    // take a new colour, doors toggle when `opendoor`, and every ready bubble
    // (null for an empty slot) whose colour is gone is given a present one.
    static void ChangeRandom(BubbleBoard& board, engine::Random& random, bool opendoor,
                             std::span<std::string* const> readyKeys, int lowrow);
};
