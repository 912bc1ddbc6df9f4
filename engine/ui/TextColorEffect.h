#pragma once
// A mesh effect that gives a text's face its colours from top to bottom, in
// place of the text's own colour (alpha included): the phone engine's vertex
// colour effects, drawn here as one vertical blend over the text.
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine::ui {

class TextColorEffect : public Component {
public:
    virtual Color faceTop() const = 0;
    virtual Color faceBottom() const = 0;
};

}  // namespace engine::ui
