#pragma once
// A text filled with its localised string when it starts: a template puts it
// beside a text widget with the key, so a window's fixed labels need no code.
// A distance-field text takes the font and style of the current language, a
// plain text its string (from the title scene's table with `login`), and its
// style row with `maxFont`.
#include <string>

#include "engine/Node.h"

class LanguageText : public engine::Component {
public:
    std::string key;
    std::string levelId;
    bool login = false;
    bool maxFont = false;  // a plain text that also takes the key's style row

    void start() override { Refresh(); }
    // Fills the text again (after a change of language).
    void Refresh();
};
