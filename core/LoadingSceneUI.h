#pragma once
// The persistent loading overlay: shown at the start of every scene change,
// hidden by the loading scene. It carries the "Loading" dots and a percentage.
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class LoadingSceneUI : public engine::Component {
public:
    static inline engine::Weak<LoadingSceneUI> action;

    // What hiding switches off; the overlay's visible part.
    engine::Weak<engine::Node> LoginObj;
    engine::Weak<engine::ui::Text> percentText;
    // The camera component the overlay's canvas follows (the starting scene's own).
    engine::Weak<engine::Component> canvasCamera;

    LoadingSceneUI() = default;
    LoadingSceneUI(engine::Node* loginObj, engine::ui::Text* percent) : LoginObj(loginObj), percentText(percent) {}

    void awake() override;

    void ShowLoadingSceneUI();
    void HideLoadingSceneUI();
    void ChangeCanvasCamera(engine::Component* camera);
    void SetPercentage(int percent);

    // Builds the overlay's node tree under a screen canvas of its own, above the scenes' canvases.
    static LoadingSceneUI* Create(engine::Engine& engine);
};
