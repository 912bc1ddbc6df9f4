#pragma once
// The how-to-play pages: eleven pages of rules with a picture each, turned
// forward with the next button; the eleventh closes the how-to-play panel.
// It serves the how-to-play panel and the drawer's older settings tab, which
// resets it to page 1 each time its sub-page is shown.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class playingScript : public engine::Component {
public:
    static constexpr int kPages = 11;
    // The last started instance.
    static inline engine::Weak<playingScript> action;

    // The page pictures, entry i - 1 for page i ("Img/setting/playing" + i unless the template names them).
    std::vector<std::string> imgL;
    engine::Weak<engine::ui::Image> skillimg;
    engine::Weak<engine::ui::Text> PlayingText1;
    engine::Weak<engine::ui::Text> playingNextText;
    engine::Weak<engine::ui::Text> playremarkText;
    engine::Weak<engine::ui::Text> NumberText;
    int index = 1;

    // Where the template keeps the widgets, below the component's node.
    static constexpr const char* kPicturePath = "Image/Image";
    static constexpr const char* kTitlePath = "PlayingText2";
    static constexpr const char* kNextPath = "Language (2)";
    static constexpr const char* kNextTextPath = "Language (2)/SetUILanguage";
    static constexpr const char* kRemarkPath = "playingtitleText";
    static constexpr const char* kNumberPath = "SetUILanguage (2)";

    void awake() override;
    void start() override;
    // Back to page 1.
    void InitData();
    // The next page; past page 11 it closes the how-to-play panel (when one is open).
    void ClickNextBtn();

private:
    void Bind();
    void ShowPage();
    bool bound_ = false;
    bool wired_ = false;
};
