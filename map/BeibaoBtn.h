#pragma once
// The map's bag button: opens the player's booster bag unless the avatar
// walks or a guided step runs.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
}

class BeibaoBtn : public engine::Component {
public:
    // The button's picture ("ImgDown" below its node) and the edition's look of it.
    engine::Weak<engine::ui::Image> ImgDown;
    engine::Sprite Spen = engine::Sprite::file("Img/map/beibao_en");

    void awake() override;
    void start() override;
    void ClickOpenBeibao();
};
