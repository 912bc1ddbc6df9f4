#pragma once
// The persistent loading overlay: shown at the start of every scene change,
// hidden by the loading scene. It carries the "Loading" dots and a percentage.
// Its canvas renders for the camera of the scene that started last (each
// scene hands it its camera as it starts).
#include <string>

#include "core/JoinList.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class LoadingSceneUI : public engine::Component {
public:
    static inline engine::Weak<LoadingSceneUI> action;
    // The screens above the game core that the overlay hides as it shows (the
    // map's, its settings panel), each joined when its feature registers.
    static inline JoinList<void (*)()> HideOnShow;
    // The text service's showing of the overlay (BaseUIAnimation's
    // ShowLoadingSceneUI), filled by the presentation; false when no service is there.
    static inline bool (*ServiceShowLoadingSceneUI)(engine::Node* overlay) = nullptr;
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
