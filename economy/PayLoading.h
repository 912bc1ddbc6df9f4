#pragma once
// The purchase waiting overlays: a picture that turns while a purchase is in
// progress. Nothing on the purchase road opens them; whoever wants one calls
// its show and hide.
//
// PayLoading and PayLoading1 are the older scene components (each with its own
// `action`, published on its first frame): ShowObj shows the overlay object
// and hides it again 60 s later, whatever happened meanwhile (a second show
// starts a second timeout and cancels none); HideObj hides it at once.
// PayMaskPanel is the newer panel (kind PayMaskPanel, entered STATIC); it keeps
// turning under a panel opened over it, and CloseMask closes the top panel.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "presentation/panels/BoundPanel.h"

template <class Self>
class PayLoadingBase : public engine::Component {
public:
    static inline engine::Weak<Self> action;
    static constexpr double kTimeoutSeconds = 60.0;

    engine::Weak<engine::Node> obj;      // the overlay object
    engine::Weak<engine::Node> loading;  // the turning picture
    float speed = 150.0f;                // degrees per second, clockwise

    void start() override { action = static_cast<Self*>(this); }
    void update(float dt) override {
        if (engine::Node* picture = loading.get()) picture->setLocalRotation(picture->localRotation() - speed * dt);
    }
    void ShowObj() {
        if (engine::Node* overlay = obj.get()) overlay->setActive(true);
        startRoutine(HideLater());
    }
    void HideObj() {
        if (engine::Node* overlay = obj.get()) overlay->setActive(false);
    }

private:
    engine::Routine HideLater() {
        co_await engine::wait(kTimeoutSeconds);
        HideObj();
    }
};

class PayLoading final : public PayLoadingBase<PayLoading> {};
class PayLoading1 final : public PayLoadingBase<PayLoading1> {};

struct PayMaskPanelDetail {
    engine::Weak<engine::ui::Image> Image_Image;   // "Image": the screen's cover
    engine::Weak<engine::ui::Image> Image1_Image;  // "Image/Image (1)": the turning picture
};

class PayMaskPanelBase : public BoundPanel<PayMaskPanelBase, PayMaskPanelDetail> {
public:
    static const Table& Binding();
};

class PayMaskPanel final : public PayMaskPanelBase {
public:
    static inline engine::Weak<PayMaskPanel> panel;
    float speed = 150.0f;

    UIType GetUIType() const override { return UIType::STATIC; }
    void InitUI() override { panel = this; }
    void OnUpdate() override;
    // It stays where it is, turning, under a panel opened over it.
    void OnPauseBase() override {}
    void CloseMask();
};
