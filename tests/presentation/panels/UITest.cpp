// The panel manager and the panel movements, on stub panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "map/Leftdown.h"
#include "map/rightdown.h"
#include "presentation/panels/BtnAnimationBase.h"
#include "presentation/panels/PanelCloseGuard.h"
#include "tests/presentation/PanelTestSupport.h"

using namespace paneltest;

namespace {

// Kinds the tests use, each on a stub template.
constexpr const char* kStubList = R"({"infoList": [
  {"panelTypeString": "Play", "path": "Prefabs/Test/Panels/StubPop"},
  {"panelTypeString": "yuyanPanel", "path": "Prefabs/Test/Panels/StubPop"},
  {"panelTypeString": "zhencePanel", "path": "Prefabs/Test/Panels/StubPop"},
  {"panelTypeString": "GuideMinPanel", "path": "Prefabs/Test/Panels/StubPop"},
  {"panelTypeString": "GuideMaxPanel", "path": "Prefabs/Test/Panels/StubStatic"},
  {"panelTypeString": "wanfaPanel", "path": "Prefabs/Test/Panels/StubStatic"},
  {"panelTypeString": "set1Panel", "path": "Prefabs/Test/Panels/StubDown"},
  {"panelTypeString": "maplistPanel", "path": "Prefabs/Test/Panels/StubFailEnter"},
  {"panelTypeString": "okbuyPanel", "path": "Prefabs/Test/Panels/StubFailExit"},
  {"panelTypeString": "Lose", "path": "Prefabs/Test/Panels/StubFailResume"},
  {"panelTypeString": "TipWin", "path": "Prefabs/Test/Panels/StubFailUpdate"},
  {"panelTypeString": "ChinaShop", "path": "Prefabs/Test/Panels/StubNoPanel"},
  {"panelTypeString": "BuyDaoju", "path": "Prefabs/Test/Panels/NoSuchTemplate"}
]})";

// Counts the calls to closeui, so a test can tell how often the manager asked the menu to fold.
struct CornerMenu : Leftdown {
    int folds = 0;
    void closeui() override { ++folds; }
};
struct RightMenu : rightdown {
    int folds = 0;
    void closeui() override { ++folds; }
};

// Runs the manager on stub panels that write their steps to a shared journal as "<kind> <step>". A
// movement leaves two lines: "pause" or "resume" when it is asked for, "onPause" or "onResume"
// once it is complete. Tests check the manager's stack, the journal and the nodes under the Canvas
// against each other, moving time on by hand with run() and frames().
class PanelManagerTest : public PanelSceneTest {
protected:
    void SetUp() override {
        // The base class makes the engine and the scene first; the stub list then takes the place
        // of the panel list for the test.
        PanelSceneTest::SetUp();
        useStubList();
    }
    void useStubList() {
        QuietLog quiet;  // the stub list leaves most kinds out, which is reported
        ui().ParseUIPanelTypeJson(kStubList);
    }
    // A fresh engine, scene and stub list (for tables of cases).
    void reset() {
        // The order matters: the journal is emptied after the restart, so lines from the old
        // engine are not counted, and the scene and list are set up on the new engine.
        restart();
        journal().clear();
        buildScene();
        useStubList();
    }

    // The live panel entered with a kind (the newest when two are alive).
    StubPanel* panelOf(UIPanelType type) {
        StubPanel* found = nullptr;
        // There is no break, so a later child wins. That is how a new panel is found while an old
        // one of the same kind is still sliding out. Nodes already marked for destruction are
        // passed over, so a panel counts as gone before its node is removed.
        for (engine::Node* n : canvas_->children())
            if (auto* p = n->getComponent<StubPanel>(); p && !n->pendingDestroy() && p->uiType == type) found = p;
        return found;
    }
    // Needs a live panel of that kind, as does group(): panelOf gives null otherwise and the
    // result is not checked here.
    float y(UIPanelType type) { return panelOf(type)->node().localPosition().y; }
    int countOf(const std::string& line) const {
        // Whole lines are compared, so "Play pause" does not count "Play onPause".
        return static_cast<int>(std::count(journal().begin(), journal().end(), line));
    }
    engine::ui::CanvasGroup* group(UIPanelType type) { return panelOf(type)->node().getComponent<engine::ui::CanvasGroup>(); }
    std::size_t crashReports() {
        std::size_t n = 0;
        // The condition adds 1 for a call that matches both target and method, and 0 otherwise.
        for (const auto& c : eng().bridge().calls()) n += c.target == "CrashReporter" && c.method == "recordException";
        return n;
    }
};

}  // namespace

TEST_F(PanelManagerTest, NothingIsOpenBeforeTheFirstPanel) {
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::NONE);
    EXPECT_EQ(ui().GetPanelCount(), 0);
    ui().ClosePanel();  // an empty stack: nothing to close
    EXPECT_EQ(ui().GetPanelCount(), 0);
    EXPECT_TRUE(journal().empty());
}

TEST_F(PanelManagerTest, OpeningPausesTheFrontPanelAndClosingResumesIt) {
    ui().OpenPanel(UIPanelType::Play);
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::Play);
    EXPECT_TRUE(maskShown());
    run(0.4);

    // Touches are blocked in the same call, while the move down, the zero alpha and onPause come
    // only with the end of the slide. A tap during the slide therefore cannot reach the covered
    // panel.
    ui().OpenPanel(UIPanelType::yuyanPanel);
    EXPECT_EQ(ui().GetPanelCount(), 2);
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::yuyanPanel);
    EXPECT_FALSE(group(UIPanelType::Play)->blocksRaycasts) << "a paused panel takes no touches at once";
    EXPECT_EQ(countOf("Play onPause"), 0);
    run(0.25);
    EXPECT_FLOAT_EQ(y(UIPanelType::Play), -kH);
    EXPECT_FLOAT_EQ(group(UIPanelType::Play)->alpha, 0.0f);
    EXPECT_EQ(countOf("Play onPause"), 1);

    // The return starts at once: alpha and touches are restored and the panel is set to +kH,
    // although it had left downwards to -kH. It then slides to 0, and only then is onResume
    // written.
    ui().ClosePanel();
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::Play);
    EXPECT_FLOAT_EQ(group(UIPanelType::Play)->alpha, 1.0f);
    EXPECT_TRUE(group(UIPanelType::Play)->blocksRaycasts);
    EXPECT_FLOAT_EQ(y(UIPanelType::Play), kH) << "a POP panel comes back from above";
    run(0.25);
    EXPECT_FLOAT_EQ(y(UIPanelType::Play), 0.0f);
    EXPECT_EQ(countOf("Play onResume"), 1);
    EXPECT_EQ(countOf("yuyanPanel exit"), 1);
    EXPECT_EQ(panelOf(UIPanelType::yuyanPanel), nullptr);
    EXPECT_TRUE(maskShown());
}

TEST_F(PanelManagerTest, OpeningAKindAlreadyOpenOnlyShowsTheMaskAndFoldsTheMenus) {
    // The nodes are made by hand because the manager reaches the menus through the static action
    // pointers set below.
    auto* left = eng().createNode("Leftdown")->addComponent<CornerMenu>();
    auto* right = eng().createNode("rightdown")->addComponent<RightMenu>();
    Leftdown::action = left;
    rightdown::action = right;

    ui().OpenPanel(UIPanelType::Play);
    ui().OpenPanel(UIPanelType::yuyanPanel);
    run(0.4);
    journal().clear();

    // The mask is already up after the first two opens. It is hidden by hand so that maskShown()
    // proves this very call shows it again.
    mask_->setActive(false);
    ui().OpenPanel(UIPanelType::yuyanPanel);  // the front one
    EXPECT_TRUE(maskShown());
    mask_->setActive(false);
    ui().OpenPanel(UIPanelType::Play);  // lower down
    EXPECT_TRUE(maskShown());

    EXPECT_EQ(ui().GetPanelCount(), 2);
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::yuyanPanel);
    EXPECT_TRUE(journal().empty()) << "nothing is paused or entered";
    // Two opens that made a panel and two that found the kind already open give four folds, so
    // folding does not depend on a panel being made.
    EXPECT_EQ(left->folds, 4);
    EXPECT_EQ(right->folds, 4);
    // The pointers are static and outlive the test, while the menus go with the engine. Left set,
    // they would be used by the next test that opens a panel.
    Leftdown::action = nullptr;
    rightdown::action = nullptr;
}

TEST_F(PanelManagerTest, TheMaskGoesWhenTheLastPanelHasSlidOut) {
    ui().OpenPanel(UIPanelType::Play);
    run(0.4);
    ui().ClosePanel();
    EXPECT_EQ(ui().GetPanelCount(), 0);
    // The close pops the stack at once but the node stays for the slide. At 0.1 s it is still
    // moving; at 0.25 s in total it is gone, and the mask with it.
    run(0.1);
    EXPECT_TRUE(maskShown()) << "the mask waits for the exit slide";
    EXPECT_NE(panelOf(UIPanelType::Play), nullptr);
    run(0.15);
    EXPECT_FALSE(maskShown());
    EXPECT_EQ(panelOf(UIPanelType::Play), nullptr);
}

TEST_F(PanelManagerTest, FollowUpsOpenOneByOneAsTheStackEmpties) {
    ui().OpenPanel(UIPanelType::Play, {UIPanelType::yuyanPanel, UIPanelType::zhencePanel});
    // An open without follow-ups leaves the waiting ones alone: both are still listed after this
    // panel is closed.
    ui().OpenPanel(UIPanelType::wanfaPanel);
    run(0.4);

    ui().ClosePanel();  // the stack keeps Play: no follow-up yet
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::Play);
    EXPECT_EQ(ui().GetListUIType().size(), 2u);
    run(0.4);

    // Now the stack runs empty, so the first waiting kind opens within the same call and leaves
    // the list, which shrinks from two to one.
    ui().ClosePanel();
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::yuyanPanel);
    EXPECT_EQ(ui().GetListUIType(), std::vector<UIPanelType>{UIPanelType::zhencePanel});
    run(0.4);
    EXPECT_TRUE(maskShown()) << "the mask stays up between a panel and its follow-up";

    ui().ClosePanel();
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::zhencePanel);
    EXPECT_TRUE(ui().GetListUIType().empty());
    run(0.4);
    EXPECT_TRUE(maskShown());

    ui().ClosePanel();
    run(0.4);
    EXPECT_EQ(ui().GetPanelCount(), 0);
    EXPECT_FALSE(maskShown());
}

TEST_F(PanelManagerTest, ClearingAllBringsNothingBack) {
    ui().OpenPanel(UIPanelType::Play, {UIPanelType::yuyanPanel});
    ui().OpenPanel(UIPanelType::zhencePanel);
    run(0.4);
    // The second argument suppresses what a close normally sets off. Here Play is uncovered but
    // not told to resume; on the next call the stack empties and yuyanPanel is not opened. The
    // list itself is kept, so yuyanPanel is still waiting in it at the end.
    ui().ClosePanel(true, true);
    run(0.4);
    EXPECT_EQ(countOf("Play resume"), 0);
    ui().ClosePanel(true, true);
    run(0.4);
    EXPECT_EQ(ui().GetPanelCount(), 0) << "the follow-up does not open";
    EXPECT_EQ(ui().GetListUIType().size(), 1u);
}

TEST_F(PanelManagerTest, TutorialPanelsStandWithoutTheMask) {
    for (UIPanelType kind : {UIPanelType::GuideMinPanel, UIPanelType::GuideMaxPanel}) {
        SCOPED_TRACE(std::string(UIPanelTypeName(kind)));
        // Play puts the mask up first, so the check below shows that the tutorial panel takes it
        // down and not merely that nobody raised it.
        ui().OpenPanel(UIPanelType::Play);
        ui().OpenPanel(kind);
        EXPECT_FALSE(maskShown());
        EXPECT_EQ(ui().GetTopPanelType(), kind);
        ui().ClosePanel(false);
        ui().ClosePanel(false);
        // The closes skip their slides, and the frame lets both nodes go before the next kind is
        // tried.
        frames(1);
    }
}

TEST_F(PanelManagerTest, APanelClosedOverATutorialPanelTakesTheMaskAlong) {
    // A purchase opened over a tip: once it has slid out, the tip stands without the mask.
    ui().OpenPanel(UIPanelType::GuideMinPanel);
    ui().OpenPanel(UIPanelType::Play);
    run(0.4);
    EXPECT_TRUE(maskShown());
    ui().ClosePanel();
    run(0.1);
    EXPECT_TRUE(maskShown()) << "the mask waits for the exit slide";
    run(0.4);
    EXPECT_FALSE(maskShown());
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::GuideMinPanel);

    // A panel that wants the mask, uncovered, keeps it; so does one opened during the slide.
    ui().OpenPanel(UIPanelType::Play);
    ui().OpenPanel(UIPanelType::zhencePanel);
    run(0.4);
    ui().ClosePanel();
    run(0.5);
    EXPECT_TRUE(maskShown()) << "Play wants it";
    ui().ClosePanel();
    run(0.1);
    // Play is 0.1 s into its exit and due to take the mask along. The decision has to follow the
    // panel in front when the slide ends, which by then is yuyanPanel and not the tip.
    ui().OpenPanel(UIPanelType::yuyanPanel);
    run(0.5);
    EXPECT_TRUE(maskShown()) << "opened over the tip while Play slid out";
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::yuyanPanel);
}

TEST_F(PanelManagerTest, ClearUIForgetsTheStackWithoutExitSteps) {
    ui().OpenPanel(UIPanelType::Play, {UIPanelType::yuyanPanel});
    ui().OpenPanel(UIPanelType::zhencePanel);
    ui().ClearUI();
    EXPECT_EQ(ui().GetPanelCount(), 0);
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::NONE);
    EXPECT_TRUE(ui().GetListUIType().empty());
    // ClearUI empties the stack and the follow-ups but runs no exit hook, unlike a row of
    // ClosePanel calls.
    EXPECT_EQ(countOf("Play exit") + countOf("zhencePanel exit"), 0);
}

TEST_F(PanelManagerTest, ANewSceneMakesItsPanelsAfresh) {
    eng().registerScene("Next", [this](engine::Engine&) { buildScene(); });
    ui().OpenPanel(UIPanelType::Play);
    // The weak handle turns empty when the panel is destroyed, so it can be tested after the scene
    // is gone.
    engine::Weak<StubPanel> first = panelOf(UIPanelType::Play);
    eng().loadScene("Next");
    frames(1);
    // The manager carries on across scenes, so its stack and its mask reference have to be dropped
    // before the next open. Otherwise it would go on counting a panel, and using a mask, that went
    // with the old scene.
    ui().ClearUI();
    ui().SetMaskTransformNull();
    EXPECT_FALSE(first) << "the panel went with its scene";

    ui().OpenPanel(UIPanelType::Play);
    StubPanel* again = panelOf(UIPanelType::Play);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->node().isChildOf(canvas_)) << "under the new scene's Canvas";
    EXPECT_TRUE(maskShown()) << "the new scene's mask";
}

TEST_F(PanelManagerTest, APanelThatFailsToOpenLeavesTheStackAsItWas) {
    struct Case {
        const char* what;
        UIPanelType kind;
    };
    // The four kinds fail at different stages: in the panel's own entry, at the search for its
    // behaviour, at loading the template and at looking up the path. Each is tried with and
    // without a panel beneath, which makes eight runs, and all must end in the same state.
    const std::vector<Case> cases = {
        {"its entry fails", UIPanelType::maplistPanel},
        {"its template has no panel behaviour", UIPanelType::ChinaShop},
        {"its template is missing", UIPanelType::BuyDaoju},
        {"the list gives it no template", UIPanelType::NewTask1UI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool withFront : {true, false}) {
            SCOPED_TRACE(withFront ? "over a panel" : "on an empty stack");
            // A new engine for each run keeps the counts absolute: exactly one crash report, one
            // pause and one resume.
            reset();
            if (withFront) {
                ui().OpenPanel(UIPanelType::Play);
                run(0.4);
            }
            engine::LogRecorder log;
            QuietLog quiet;
            ui().OpenPanel(c.kind, {UIPanelType::zhencePanel});
            const std::string line = "  panelType == " + std::string(UIPanelTypeName(c.kind)) + "OpenPanel error :";
            EXPECT_TRUE(log.contains(engine::LogKind::Error, line));
            EXPECT_EQ(crashReports(), 1u);
            EXPECT_EQ(ui().GetPanelCount(), withFront ? 1 : 0);
            EXPECT_EQ(ui().GetTopPanelType(), withFront ? UIPanelType::Play : UIPanelType::NONE);
            EXPECT_TRUE(ui().GetListUIType().empty()) << "the follow-ups of a failed open are not kept";
            // The mask goes back to what it was before the attempt: up for Play, down on an empty
            // stack.
            EXPECT_EQ(maskShown(), withFront);
            // Gives a half-made panel its frame to be destroyed; after that only the mask and Play
            // may remain under the Canvas.
            frames(1);
            for (engine::Node* n : canvas_->children())
                EXPECT_TRUE(n == mask_ || n->getComponent<StubPanel>()->uiType == UIPanelType::Play)
                    << "left over: " << n->name();
            if (withFront) {
                // Play was paused before the new panel failed and is then resumed. The resume cuts
                // the pause slide short, so "onPause" is never written, and Play is back at 0 with
                // full alpha.
                EXPECT_EQ(countOf("Play pause"), 1);
                EXPECT_EQ(countOf("Play resume"), 1);
                run(0.3);
                EXPECT_FLOAT_EQ(y(UIPanelType::Play), 0.0f);
                EXPECT_FLOAT_EQ(group(UIPanelType::Play)->alpha, 1.0f);
                EXPECT_EQ(countOf("Play onPause"), 0);
            }
        }
    }
}

TEST_F(PanelManagerTest, WithoutACanvasNoPanelOpens) {
    // The Canvas is destroyed at once, with no frame to wait for, so the open below already finds
    // none. The error must name it.
    eng().destroyImmediate(canvas_);
    engine::LogRecorder log;
    QuietLog quiet;
    ui().OpenPanel(UIPanelType::Play);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "OpenPanel error :"));
    EXPECT_TRUE(log.contains("Canvas"));
    EXPECT_EQ(ui().GetPanelCount(), 0);
}

TEST_F(PanelManagerTest, AFailingExitStillDestroysThePanelAndPopsNoOther) {
    // With the slide, the exit hook throws later, when the movement ends; without it, the hook
    // throws inside ClosePanel. Both paths must log once, destroy the panel and leave Play
    // resumed.
    for (bool slide : {true, false}) {
        SCOPED_TRACE(slide ? "after the exit slide" : "without the slide");
        reset();
        ui().OpenPanel(UIPanelType::Play);
        ui().OpenPanel(UIPanelType::okbuyPanel);
        run(0.4);
        engine::LogRecorder log;
        QuietLog quiet;
        ui().ClosePanel(slide);
        run(0.3);
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "ClosePanel error :stub exit failed"));
        EXPECT_EQ(crashReports(), 1u);
        EXPECT_EQ(panelOf(UIPanelType::okbuyPanel), nullptr);
        EXPECT_EQ(ui().GetPanelCount(), 1);
        EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::Play);
        EXPECT_EQ(countOf("Play onResume"), 1);
        EXPECT_TRUE(maskShown());
    }
}

TEST_F(PanelManagerTest, AFailingResumeKeepsThatPanelOnTheStack) {
    ui().OpenPanel(UIPanelType::Lose);
    ui().OpenPanel(UIPanelType::Play);
    run(0.4);
    engine::LogRecorder log;
    QuietLog quiet;
    ui().ClosePanel();
    // Play has already been popped when the resume of Lose throws. The error is logged and the
    // count stays at 1, so Lose is still in front and can be closed later.
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "ClosePanel error :stub resume failed"));
    EXPECT_EQ(ui().GetPanelCount(), 1);
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::Lose);
    run(0.3);
    EXPECT_TRUE(maskShown());
    EXPECT_NE(panelOf(UIPanelType::Lose), nullptr);
}

// A close button on a panel whose handler closes the front panel, as every
// panel's close does, with no guard of its own.
static BtnAnimationBase* AddCloseButton(engine::Engine& engine, BasePanel& panel, int& runs, NewBtnType kind) {
    engine::Node* n = engine.createNode("CloseButton", &panel.node());
    n->setLocalPosition({200, 200, 0});
    n->setSize({120, 120});
    n->addComponent<engine::ui::Image>();
    n->addComponent<engine::ui::Button>();
    auto* b = n->addComponent<BtnAnimationBase>();
    b->SetType(kind);
    b->SetAction(
        [&runs] {
            ++runs;
            UI::Instance().ClosePanel(true, false);
        },
        "close");
    return b;
}

TEST_F(PanelManagerTest, ADoubleTapOnAPanelsCloseClosesThatPanelOnly) {
    // The gaps put the second tap at different moments of the close. A static panel vanishes at
    // once, so a tap in the same place could then fall on whatever lies beneath.
    const struct {
        const char* name;
        UIPanelType front;  // its style: POP, STATIC or DOWN
        NewBtnType kind;
        double gap;  // between the two taps
    } cases[] = {
        {"a sliding panel, taps 0.05 s apart", UIPanelType::yuyanPanel, NewBtnType::NONE, 0.05},
        {"a sliding panel, the second tap during the exit slide", UIPanelType::yuyanPanel, NewBtnType::NONE, 0.3},
        {"a static panel", UIPanelType::wanfaPanel, NewBtnType::STATIC, 0.0},
        {"a panel kept where its template puts it", UIPanelType::set1Panel, NewBtnType::STATIC, 0.02},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        ui().OpenPanel(UIPanelType::Play);
        run(0.4);
        ui().OpenPanel(c.front);
        run(0.4);
        int runs = 0;
        BtnAnimationBase* close = AddCloseButton(eng(), *panelOf(c.front), runs, c.kind);
        engine::Node* button = &close->node();
        // The point is taken once, before the first tap. The second tap goes to the same spot on
        // the screen even if the button has moved away with its panel.
        const engine::Vec2 at = screenPoint(button);
        input().pointerDown(at);
        // Press and release are each given a frame of their own, so that both are seen as separate
        // input.
        frames(1);
        input().pointerUp(at);
        frames(1);
        run(c.gap);
        input().pointerDown(at);
        frames(1);
        input().pointerUp(at);
        frames(1);
        // One second leaves time for a delayed click action and the exit slide, so a wrong second
        // close would have shown by now.
        run(1.0);
        EXPECT_EQ(ui().GetPanelCount(), 1);
        EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::Play);
        EXPECT_EQ(countOf("Play exit"), 0) << "the panel beneath stays";
        EXPECT_EQ(countOf(std::string(UIPanelTypeName(c.front)) + " exit"), 1);
        EXPECT_LE(runs, 1) << "a click made before the panel began to leave runs nothing";
    }
}

TEST_F(PanelManagerTest, ACloseAskedForByACoveredPanelClosesNothing) {
    ui().OpenPanel(UIPanelType::Play);
    run(0.4);
    ui().OpenPanel(UIPanelType::yuyanPanel);
    run(0.4);
    {
        // Within this scope a close counts as asked for by Play, which is covered by yuyanPanel.
        // The request is dropped and does not fall on the front panel, so the count stays at 2.
        PanelCloseGuard::HandlerScope scope(panelOf(UIPanelType::Play));
        ui().ClosePanel();
    }
    EXPECT_EQ(ui().GetPanelCount(), 2);
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::yuyanPanel);
    {
        // The first close is the asker's; what its exit and resume ask for acts as before.
        PanelCloseGuard::HandlerScope scope(panelOf(UIPanelType::yuyanPanel));
        // The count goes from 2 to 1 with yuyanPanel, then from 1 to 0 with Play, although the
        // asker is no longer on the stack for the second call.
        ui().ClosePanel();
        ui().ClosePanel();
    }
    EXPECT_EQ(ui().GetPanelCount(), 0);
    {
        PanelCloseGuard::HandlerScope scope(nullptr);  // a button on no panel: the front one closes
        ui().OpenPanel(UIPanelType::Play);
        ui().ClosePanel();
    }
    EXPECT_EQ(ui().GetPanelCount(), 0);
}

TEST_F(PanelManagerTest, OpeningAKindDuringItsExitSlideMakesANewPanel) {
    ui().OpenPanel(UIPanelType::Play);
    run(0.4);
    engine::Weak<StubPanel> leaving = panelOf(UIPanelType::Play);
    ui().ClosePanel();
    run(0.05);
    ui().OpenPanel(UIPanelType::Play);
    // Two panels of the kind are alive here, and panelOf returns the newer one. The leaving panel
    // is no longer on the stack, so the open does not treat the kind as already open.
    StubPanel* fresh = panelOf(UIPanelType::Play);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, leaving.get());
    EXPECT_TRUE(leaving) << "the old one finishes its slide";
    run(0.4);
    EXPECT_FALSE(leaving);
    EXPECT_EQ(panelOf(UIPanelType::Play), fresh);
    EXPECT_FLOAT_EQ(fresh->node().localPosition().y, 0.0f);
    EXPECT_EQ(ui().GetPanelCount(), 1);
    // The old exit ends while the new panel is in front, so it must not hide the mask.
    EXPECT_TRUE(maskShown()) << "the old panel's exit leaves the mask to the new one";
}

TEST_F(PanelManagerTest, APopPanelWaitsAboveThenSlidesInWithItsSound) {
    startSound();
    ui().OpenPanel(UIPanelType::Play);
    EXPECT_EQ(effectsPlayed("Audio/ButtonClick"), 1);
    EXPECT_FLOAT_EQ(y(UIPanelType::Play), kH);
    // The times add up: at 0.09 s the panel still waits at kH, at 0.19 s it is on its way, and at
    // 0.34 s it has arrived at 0.
    run(0.09);
    EXPECT_FLOAT_EQ(y(UIPanelType::Play), kH) << "it waits 0.1 s above the screen";
    run(0.1);
    EXPECT_GT(y(UIPanelType::Play), 0.0f);
    EXPECT_LT(y(UIPanelType::Play), kH);
    run(0.15);
    EXPECT_FLOAT_EQ(y(UIPanelType::Play), 0.0f);

    ui().OpenPanel(UIPanelType::zhencePanel);
    run(1.0);  // past the interval of "ButtonClick"
    // Counted after zhencePanel's entry sound, so only a sound caused by the close could change
    // it. The wait before it matters too: within the interval a wrong sound might be held back and
    // go unnoticed.
    const int before = effectsPlayed("Audio/ButtonClick");
    ui().ClosePanel();
    run(0.4);
    EXPECT_EQ(effectsPlayed("Audio/ButtonClick"), before) << "no sound when a panel resumes";
}

TEST_F(PanelManagerTest, AStaticPanelIsShownAtTheOriginAndRemovedAtOnce) {
    startSound();
    ui().OpenPanel(UIPanelType::wanfaPanel);
    StubPanel* panel = panelOf(UIPanelType::wanfaPanel);
    EXPECT_EQ(panel->node().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(effectsPlayed("Audio/ButtonClick"), 0);
    engine::Weak<StubPanel> handle = panel;
    ui().ClosePanel();
    // No time has passed since the close, so there is no exit slide for the mask to wait for. The
    // node itself needs one more frame to go.
    EXPECT_FALSE(maskShown());
    frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(PanelManagerTest, ADownPanelKeepsItsTemplatePositionAndResumesThere) {
    ui().OpenPanel(UIPanelType::set1Panel);
    EXPECT_EQ(panelOf(UIPanelType::set1Panel)->node().localPosition(), (engine::Vec3{0, -300, 0}));
    ui().OpenPanel(UIPanelType::Play);
    run(0.3);
    // A DOWN panel slides away like a POP one when covered, but comes back differently: it is at y
    // -300 straight after the close, with "onResume" written and no time run.
    EXPECT_FLOAT_EQ(y(UIPanelType::set1Panel), -kH);
    ui().ClosePanel();
    EXPECT_EQ(panelOf(UIPanelType::set1Panel)->node().localPosition(), (engine::Vec3{0, -300, 0}));
    EXPECT_FLOAT_EQ(group(UIPanelType::set1Panel)->alpha, 1.0f);
    EXPECT_EQ(countOf("set1Panel onResume"), 1);
}

TEST_F(PanelManagerTest, ClosingWithoutTheExitSlideDestroysAtOnce) {
    ui().OpenPanel(UIPanelType::Play);
    run(0.4);
    engine::Weak<StubPanel> handle = panelOf(UIPanelType::Play);
    ui().ClosePanel(false);
    // The panel has not moved from 0, which shows that the slide was skipped. The handle is still
    // valid because the node is only removed in the next frame.
    EXPECT_FLOAT_EQ(handle->node().localPosition().y, 0.0f);
    EXPECT_FALSE(maskShown());
    frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(PanelManagerTest, AMovementStopsTheRunningOneWithoutItsCompletion) {
    // A pause during the entry wait: the entry slide never starts.
    ui().OpenPanel(UIPanelType::Play);
    // 0.05 s lies within the 0.1 s wait. If the entry were not stopped, it would pull Play back to
    // 0 after the pause had taken it to -kH.
    run(0.05);
    ui().OpenPanel(UIPanelType::yuyanPanel);
    run(0.5);
    EXPECT_FLOAT_EQ(y(UIPanelType::Play), -kH);
    EXPECT_EQ(countOf("Play onPause"), 1);

    // A resume during the pause slide: the pause's completion never hides it.
    reset();
    ui().OpenPanel(UIPanelType::Play);
    run(0.4);
    ui().OpenPanel(UIPanelType::yuyanPanel);
    // The pause slide is still under way at 0.1 s. Were its completion to run after the resume,
    // Play would end with alpha 0 and an "onPause" line.
    run(0.1);
    ui().ClosePanel(false);
    run(0.4);
    EXPECT_EQ(countOf("Play onPause"), 0);
    EXPECT_EQ(countOf("Play onResume"), 1);
    EXPECT_FLOAT_EQ(y(UIPanelType::Play), 0.0f);
    EXPECT_FLOAT_EQ(group(UIPanelType::Play)->alpha, 1.0f);
}

TEST_F(PanelManagerTest, AFailingUpdateIsLoggedAndThePanelGoesOn) {
    engine::LogRecorder log;
    QuietLog quiet;
    ui().OpenPanel(UIPanelType::TipWin);
    frames(4);
    int failures = 0;
    for (const auto& l : log.lines()) failures += l.text == "UI Update error :stub update failed";
    // The error of one frame must not switch the hook off, so four frames have to give at least
    // three lines. The panel also stays in front.
    EXPECT_GE(failures, 3) << "every frame runs the hook again";
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::TipWin);
}

// ---- the panel list

TEST_F(PanelManagerTest, ABadPanelListIsReportedOnceNamingEachBadEntry) {
    QuietLog quiet;
    engine::LogRecorder log;
    // Entries are counted from 0, so "entry 4" is the fifth, the one without a kind. Names are
    // case-sensitive, which makes "play" unknown, and the second "Play" does not replace the first
    // path.
    ui().ParseUIPanelTypeJson(R"({"infoList": [
        {"panelTypeString": "Play", "path": "Prefabs/Test/Panels/StubPop"},
        {"panelTypeString": "play", "path": "Prefabs/Test/Panels/StubPop"},
        {"panelTypeString": "Play", "path": "Prefabs/Test/Panels/StubStatic"},
        {"panelTypeString": "NONE", "path": "Prefabs/Test/Panels/StubPop"},
        {"path": "Prefabs/Test/Panels/StubPop"},
        {"panelTypeString": "Lose", "path": "Prefabs/Test/Panels/StubPop"}
    ]})");
    const auto& problems = ui().PanelListProblems();
    auto mentions = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("\"play\" is no panel kind"));
    EXPECT_TRUE(mentions("\"Play\" is listed twice; its first path \"Prefabs/Test/Panels/StubPop\" is kept"));
    EXPECT_TRUE(mentions("\"NONE\" stands for no panel"));
    EXPECT_TRUE(mentions("entry 4 lacks"));
    EXPECT_TRUE(mentions("no template is listed for yuyanPanel, zhencePanel"));
    // The recorder was started after SetUp had read the stub list, so it holds only the errors of
    // this list: one for each problem.
    EXPECT_EQ(log.count(engine::LogKind::Error), problems.size());

    ASSERT_NE(ui().PanelPath(UIPanelType::Play), nullptr);
    EXPECT_EQ(*ui().PanelPath(UIPanelType::Play), "Prefabs/Test/Panels/StubPop");
    ui().OpenPanel(UIPanelType::Lose);
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::Lose) << "the sound entries are used";
}

TEST_F(PanelManagerTest, AListThatIsNoJsonLeavesNoPanelAndSaysSo) {
    QuietLog quiet;
    ui().ParseUIPanelTypeJson("{\"infoList\": [");
    // The new list replaces the stub list from SetUp even though it cannot be read: one problem is
    // reported and Play, which had a path before, has none now.
    ASSERT_EQ(ui().PanelListProblems().size(), 1u);
    EXPECT_NE(ui().PanelListProblems()[0].find("no JSON"), std::string::npos);
    EXPECT_EQ(ui().PanelPath(UIPanelType::Play), nullptr);
}
