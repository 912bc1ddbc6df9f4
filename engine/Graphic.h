#pragma once
// Base of everything drawn with a colour (images, texts, sprites): the tweens'
// colour and fade targets.
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    virtual void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) {
        Color c = color_;
        c.a = a;
        setColor(c);
    }
    // Whether this graphic takes pointer input (and so can be hit).
    bool raycastTarget = true;

private:
    Color color_{};
};

}  // namespace engine
