#pragma once
// The language panel's selection marks: the mark of the current language
// column shows, the others are hidden, and the title is filled again.
#include <array>
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

class LanguagepanScript : public engine::Component {
public:
    static inline engine::Weak<LanguagepanScript> action;
    static constexpr int kMarkCount = 7;

    // The marks in the order Korean, Simplified Chinese, Traditional Chinese,
    // English, German, Japanese, French (found below this object by path).
    std::array<engine::Weak<engine::Node>, kMarkCount> LangArr;
    engine::Weak<engine::ui::Text> LangText;

    void start() override;
    void ResLanguage();

    // The mark of a language column, or -1 for a column with no mark.
    static int MarkOf(std::string_view column);
};
