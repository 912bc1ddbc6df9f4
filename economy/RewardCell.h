#pragma once
// One reward cell of a window: the reward type's picture at 138 x 114 and
// "x" + count. Either node may be missing.
#include <string>

#include "core/Util.h"
#include "engine/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

inline void ShowRewardCell(engine::Node* icon, engine::Node* number, int type, int count) {
    if (auto* image = icon ? icon->getComponent<engine::ui::Image>() : nullptr) {
        const ResourceSprite s = Util::GetResourcesSprite("Img/SigninUI/signin_icon_" + std::to_string(type), 138, 114);
        image->setSprite(s.width > 0 && s.height > 0 ? engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height})
                                                     : engine::Sprite::file(s.path));
    }
    if (auto* text = number ? number->getComponent<engine::ui::Text>() : nullptr) text->setText("x" + std::to_string(count));
}
