#pragma once
// A bound button's behaviour kind.
enum class NewBtnType {
    NONE = 0,    // squashes when pressed and breathes while idle
    STATIC = 1,  // neither
};
