#pragma once
// One entry of the older language window: a flag (plain, or highlighted for
// the stored language) on its background, and the language's own name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}

class LanguageSelectUI : public engine::Component {
public:
    // The language's own name is the text of this key followed by the entry index.
    static constexpr std::string_view kNameKey = "LanguageName";

    engine::Weak<engine::ui::Image> ImgSelect;
    // Flag sprites by entry index, plain and highlighted.
    std::vector<engine::Sprite> LImgSelect;
    std::vector<engine::Sprite> LImgSelectUse;
    // Background of the stored language's entry.
    engine::Sprite UseBg;
    int iLanguageIndex = 0;

    void awake() override;
    void start() override;

    // Sets the entry up as entry i and highlights it when it is the stored language.
    void SetType(int i);
    void SetUse();
    // The entry's button.
    void ClickSelectLanguage();

private:
    engine::Weak<engine::ui::Image> bg_;
    engine::Weak<engine::ui::Text> name_;
    engine::Sprite plainBg_;
};
