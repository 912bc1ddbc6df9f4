#pragma once
// The persistent loading overlay: shown at the start of every scene change,
// hidden by the loading scene. It carries the "Loading" dots and a percentage.
// Its canvas renders for the camera of the scene that started last (each
// scene hands it its camera as it starts).
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class LoadingSceneUI : public engine::Component {
public:
    static inline engine::Weak<LoadingSceneUI> action;
    // The overlay's backdrop, which the loading scene's own screen matches.
    static constexpr engine::Color kBackdrop{0.10f, 0.14f, 0.25f, 1};
    static constexpr float kDotsFontSize = 48;

    // What hiding switches off; the overlay's visible part.
    engine::Weak<engine::Node> LoginObj;
    engine::Weak<engine::ui::Text> percentText;

    LoadingSceneUI() = default;
    LoadingSceneUI(engine::Node* loginObj, engine::ui::Text* percent) : LoginObj(loginObj), percentText(percent) {}

    void awake() override;

    void ShowLoadingSceneUI();
    void HideLoadingSceneUI();
    // The overlay's canvas in camera mode, for the camera on the node of `camera`.
    void ChangeCanvasCamera(engine::Component* camera);
    void SetPercentage(int percent);

    // Builds the overlay's node tree under a screen canvas of its own, above the scenes' canvases.
    static LoadingSceneUI* Create(engine::Engine& engine);
};
