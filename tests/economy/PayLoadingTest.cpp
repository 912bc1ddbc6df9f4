// The purchase waiting overlays: the turning picture, the 60 s timeout of each
// show, and the panel that keeps turning under a panel opened over it.
#include <gtest/gtest.h>

#include "economy/PayLoading.h"
#include "tests/presentation/PanelTestSupport.h"

namespace {

using paneltest::PanelSceneTest;

class PayLoadingTest : public PanelSceneTest {
protected:
    template <class Overlay>
    Overlay* make() {
        engine::Node* root = eng().createNode("PayLoading");
        auto* overlay = root->addComponent<Overlay>();
        engine::Node* obj = eng().createNode("obj", root);
        overlay->obj = obj;
        overlay->loading = eng().createNode("loading", obj);
        obj->setActive(false);
        frames(1);
        return overlay;
    }
};

TEST_F(PayLoadingTest, AShowHidesSixtySecondsLaterWhateverCameBetween) {
    PayLoading* overlay = make<PayLoading>();
    EXPECT_EQ(PayLoading::action.get(), overlay);
    EXPECT_FALSE(PayLoading1::action);
    engine::Node* obj = overlay->obj.get();
    overlay->ShowObj();  // at 0 s
    EXPECT_TRUE(obj->activeSelf());
    run(50.0);
    overlay->ShowObj();  // at 50 s: a second timeout, the first still runs
    run(9.9);
    EXPECT_TRUE(obj->activeSelf());
    run(0.2);  // 60 s after the first show
    EXPECT_FALSE(obj->activeSelf());
    // Hidden by hand before the second timeout: that one changes nothing.
    overlay->ShowObj();
    overlay->HideObj();
    EXPECT_FALSE(obj->activeSelf());
    run(61.0);
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(PayLoadingTest, ThePictureTurnsClockwiseAtItsSpeed) {
    PayLoading1* overlay = make<PayLoading1>();
    EXPECT_EQ(PayLoading1::action.get(), overlay);
    overlay->ShowObj();
    const float before = overlay->loading->localRotation();
    run(1.0);
    EXPECT_NEAR(overlay->loading->localRotation() - before, -150.0f, 3.0f);
}

TEST_F(PayLoadingTest, TheMaskPanelTurnsUnderAPanelOverItAndClosesItself) {
    ui().OpenPanel(UIPanelType::PayMaskPanel);
    frames(2);
    PayMaskPanel* mask = PayMaskPanel::panel.get();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetUIType(), UIType::STATIC);
    engine::Node* picture = &mask->detail.Image1_Image->node();
    EXPECT_EQ(picture->name(), "Image (1)");
    ASSERT_TRUE(mask->detail.Image_Image);

    ui().OpenPanel(UIPanelType::HuaHelp);
    run(0.5);
    const float before = picture->localRotation();
    run(1.0);
    EXPECT_NEAR(picture->localRotation() - before, -150.0f, 3.0f);
    EXPECT_EQ(mask->node().localPosition().y, 0.0f);  // not moved away by the pause

    ui().ClosePanel(false);
    run(0.5);
    PayMaskPanel::panel->CloseMask();
    run(0.5);
    EXPECT_FALSE(PayMaskPanel::panel);
    EXPECT_EQ(ui().GetPanelCount(), 0);
}

}  // namespace
