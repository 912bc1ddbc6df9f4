#pragma once
// A pop-up's dimming full-screen background: "PopupBackground", placed under
// "CanvasGlobal" directly behind the pop-up, fading in on Open and removed on
// Close together with the pop-up's own hiding.
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ZeltPop : public engine::Component {
public:
    engine::Color backgroundColor{10.0f / 255, 10.0f / 255, 10.0f / 255, 0.6f};
    engine::Weak<engine::Node> m_background;

    void Open();
    void Close();

private:
    void AddBackground();
    void RemoveBackground();
    engine::Routine CloseLater();
};
