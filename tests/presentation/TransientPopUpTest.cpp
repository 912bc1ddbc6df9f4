// The transient pop-up behaviours: the self-removing pop-up and the dimming
// background of a pop-up.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/DisablePopUp.h"
#include "presentation/PresentationComponents.h"
#include "presentation/ZeltPop.h"
#include "tests/support/GameFixture.h"

namespace {

// Drives ZeltPop pop-ups in stepped engine time and checks their dimming background, the moment
// they hide and their removal two seconds after being shown. SetUp registers the presentation
// components before a test instantiates the template. Pop-ups made by popUp() and the backgrounds
// counted by backgrounds() share one parent, canvas_, so sibling order tells what is drawn behind
// what.
class TransientPopUpTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPresentationComponents(engine::ComponentRegistry::global());
        canvas_ = eng().createNode("CanvasGlobal");
        canvas_->setSize({1080, 1920});
        canvas_->addComponent<engine::ui::Canvas>();
        // Takes the first child slot, so a background put at the very back would not pass for one
        // directly behind the pop-up: the order must be Title 0, background 1, pop-up 2.
        eng().createNode("Title", canvas_);
    }
    engine::Node* popUp() { return engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Test/TransientPopUp", canvas_); }
    // Skips children already marked for destruction, which stay in the list until the engine
    // removes them.
    int backgrounds() const {
        int n = 0;
        for (engine::Node* c : canvas_->children())
            if (c->name() == "PopupBackground" && !c->pendingDestroy()) ++n;
        return n;
    }
    void run(double seconds) { eng().runFor(seconds, 0.01f); }

    engine::Node* canvas_ = nullptr;
};

TEST_F(TransientPopUpTest, TwoOpensLeaveOneBackgroundRightBehindThePopUp) {
    engine::Node* pop = popUp();
    auto* zelt = pop->getComponent<ZeltPop>();
    ASSERT_NE(zelt, nullptr);
    zelt->Open();
    run(0.1);
    // Comes 0.1 s into the 0.4 s fade; the 0.5 s that follow outlast a fade begun anew here.
    zelt->Open();
    run(0.5);
    EXPECT_EQ(backgrounds(), 1);
    engine::Node* background = zelt->m_background.get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->siblingIndex() + 1, pop->siblingIndex()) << "directly behind the pop-up";
    EXPECT_EQ(background->size().x, 1080);
    EXPECT_NEAR(background->getComponent<engine::ui::Image>()->alpha(), 1, 1e-3) << "faded in over 0.4 s";
}

TEST_F(TransientPopUpTest, CloseOutsideOpenStillHidesAfterAFifthOfASecond) {
    for (const char* state : {"Open", "Idle"}) {
        engine::Node* pop = popUp();
        auto* animator = pop->addComponent<engine::Animator>();
        animator->play(state);
        auto* zelt = pop->getComponent<ZeltPop>();
        zelt->Open();
        run(0.05);
        zelt->Close();
        // Only an animator in "Open" moves on to "Close"; one in "Idle" stays there, yet the
        // pop-up must still hide.
        EXPECT_EQ(animator->currentStateName(), std::string(state) == "Open" ? "Close" : state);
        run(0.18);
        EXPECT_TRUE(pop->activeSelf()) << state;
        // Brackets the hiding: still active 0.18 s after Close, gone by 0.22 s.
        run(0.04);
        EXPECT_FALSE(pop->activeSelf()) << state;
        EXPECT_EQ(backgrounds(), 0) << state;
        eng().destroy(pop);
        run(0.02);
    }
}

TEST_F(TransientPopUpTest, WithoutCanvasGlobalNoBackgroundIsMade) {
    engine::LogRecorder log;
    engine::Node* other = eng().createNode("Canvas");
    engine::Node* pop = engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Test/TransientPopUp", other);
    // The pop-up hangs under the other canvas and survives this. canvas_ dangles from here on, so
    // popUp() and backgrounds() must not be called.
    eng().destroyImmediate(canvas_);
    pop->getComponent<ZeltPop>()->Open();
    EXPECT_FALSE(pop->getComponent<ZeltPop>()->m_background);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "CanvasGlobal"));
    EXPECT_EQ(eng().find("PopupBackground"), nullptr);
}

TEST_F(TransientPopUpTest, APopUpHiddenEarlySurvivesAndGoesTwoSecondsAfterItsNextShowing) {
    engine::Weak<engine::Node> pop = popUp();
    run(1.5);
    pop->setActive(false);
    run(1.0);
    ASSERT_TRUE(pop) << "hidden before its 2 s";
    pop->setActive(true);
    // The count starts again at each showing: with the 1.5 s already shown carried over, the
    // pop-up would go after 0.5 s.
    run(1.95);
    EXPECT_TRUE(pop);
    run(0.1);
    EXPECT_FALSE(pop);
}

}  // namespace
