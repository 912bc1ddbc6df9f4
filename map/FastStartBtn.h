#pragma once
// The map's quick-start button: it shows the next level to play and opens
// that level's start panel by the rules of a level button's tap.
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

class FastStartBtn : public engine::Component {
public:
    // The level number ("Btn" below the button's node, or the node itself).
    engine::Weak<engine::ui::Text> btnText;
    // The highest passed level when the button started.
    int willGotoLevelNum = 0;

    void awake() override;
    void start() override;
    void FastStartBtnOnClick();
};
