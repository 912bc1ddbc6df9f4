// The generated panel bindings: every template against its binding, and the
// pattern's rules on the language panel, the agreement panel and probes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "engine/template/TemplateLibrary.h"
#include "presentation/panels/BtnAnimationBase.h"
#include "presentation/panels/FuBenStartPanelBase.h"
#include "presentation/panels/MonthDingYuePanelBase.h"
#include "presentation/panels/PanelCatalog.h"
#include "presentation/panels/StartTipPanelBase.h"
#include "presentation/panels/WinPanelBase.h"
#include "presentation/panels/yuyanPanelBase.h"
#include "tests/presentation/PanelTestSupport.h"
#include "tests/support/TemplateCheck.h"

using namespace paneltest;

namespace {

// A hand-written language panel: overrides one handler and counts its set-ups.
class TestLanguagePanel : public yuyanPanelBase {
public:
    // The counters are static because a panel object is destroyed on closing. They add up over
    // several openings and are reset in SetUp.
    static inline int inits = 0;
    static inline int language3 = 0;
    // Replaces the set-up hook, which is called after the fields are bound, so one call stands for
    // one successful binding.
    void InitUI() override { ++inits; }
    void OnLanguage3() override { ++language3; }
};

// The fields the probe's table fills. They are weak references, so a field that was never bound,
// or whose widget is gone, tests as false.
struct ProbeDetail {
    engine::Weak<engine::ui::Text> Title_Text;
    engine::Weak<engine::ui::Image> bg_Image;
    engine::Weak<engine::ui::Image> Missing_Image;
    engine::Weak<engine::ui::Button> CloseButton_Button;
};

// A binding that asks for a child its template lacks.
class BrokenBindingProbe : public BoundPanel<BrokenBindingProbe, ProbeDetail> {
public:
    // Static, so a test can choose the behaviour before the panel object exists.
    static inline bool reports = false;
    static inline int inits = 0;
    // The order of the rows matters. They are bound from top to bottom and the third one fails, so
    // the two before it are filled and the close button after it is not.
    static const Table& Binding() {
        static const Table table{
            Table::widget("bg/Title", &ProbeDetail::Title_Text),
            Table::widget("bg", &ProbeDetail::bg_Image),
            Table::widget("bg/Missing", &ProbeDetail::Missing_Image),
            Table::button("CloseButton", &ProbeDetail::CloseButton_Button, NewBtnType::NONE, nullptr),
        };
        return table;
    }
    void InitUI() override { ++inits; }

protected:
    // Decides whether a failed binding also goes to the crash reporter. The error is logged either
    // way.
    bool ReportsBindingFailure() const override { return reports; }
};

// Counts the InitUI calls of any binding class. The count belongs to the object, not the class,
// because the test that uses it keeps pointers to its panels.
template <class Base>
struct InitCounter : Base {
    int inits = 0;
    void InitUI() override { ++inits; }
};

// Opens panels through the UI manager and finds the resulting nodes on the canvas again.
class PanelBindingTest : public PanelSceneTest {
protected:
    // The two probe classes are registered by name before a test opens a panel, since their test
    // templates name their components that way. The static counters are cleared because they would
    // otherwise carry over from the test before.
    void SetUp() override {
        PanelSceneTest::SetUp();
        auto& registry = engine::ComponentRegistry::global();
        registry.add<TestLanguagePanel>("TestLanguagePanel");
        registry.add<BrokenBindingProbe>("BrokenBindingProbe");
        TestLanguagePanel::inits = TestLanguagePanel::language3 = 0;
        BrokenBindingProbe::inits = 0;
        BrokenBindingProbe::reports = false;
    }

    // The class whose binding a kind's template uses: its own, else the skeleton.
    static const PanelClassInfo& classOf(UIPanelType kind) {
        const PanelClassInfo* skeleton = nullptr;
        for (const auto& info : PanelClasses()) {
            // An exact match returns at once, so the skeleton entry is used only after the whole
            // list has been searched. That entry must exist, as the pointer to it is dereferenced
            // at the end.
            if (info.kind == kind) return info;
            if (info.kind == UIPanelType::NONE) skeleton = &info;
        }
        return *skeleton;
    }
    // Takes the last child of the canvas that is neither the mask nor about to be destroyed, which
    // is the panel opened most recently. Gives null when there is none.
    engine::Node* front() {
        engine::Node* last = nullptr;
        for (engine::Node* n : canvas_->children())
            if (n != mask_ && !n->pendingDestroy()) last = n;
        return last;
    }
    // Gives null both when no panel is open and when the front panel has no component of this
    // class, so callers assert on the result.
    template <class T>
    T* frontPanel() {
        engine::Node* n = front();
        return n ? n->getComponent<T>() : nullptr;
    }
    std::size_t crashReports() {
        std::size_t n = 0;
        // Each comparison adds 0 or 1, which counts the recordException calls made to the crash
        // reporter across the bridge.
        for (const auto& c : eng().bridge().calls()) n += c.target == "CrashReporter" && c.method == "recordException";
        return n;
    }
};

}  // namespace

TEST_F(PanelBindingTest, TheShippedPanelListGivesEveryKindATemplate) {
    EXPECT_TRUE(ui().PanelListProblems().empty());
    for (std::size_t i = 1; i < kUIPanelTypeCount; ++i)
        EXPECT_NE(ui().PanelPath(static_cast<UIPanelType>(i)), nullptr) << kUIPanelTypeNames[i];
}

TEST_F(PanelBindingTest, EveryBindingsPathsResolveInItsTemplate) {
    // The prices the offers show, as shipped.
    DataManager::Instance().dDataSystemConfig = DataManager::Instance().LoadData("SystemConfig");
    // Gathers the binding classes met on the way. Kinds that share the skeleton add its name only
    // once, so the size can be compared with the number of classes at the end.
    std::set<std::string_view> checked;
    for (std::size_t i = 1; i < kUIPanelTypeCount; ++i) {
        const auto kind = static_cast<UIPanelType>(i);
        SCOPED_TRACE(std::string(kUIPanelTypeNames[i]));
        const std::string* path = ui().PanelPath(kind);
        ASSERT_NE(path, nullptr);
        const PanelClassInfo& info = classOf(kind);
        checked.insert(info.className);

        // What the binding reads, against the template as written.
        std::vector<testsupport::BoundWidget> widgets;
        for (const auto& slot : info.outline()) widgets.push_back({slot.path, slot.component});
        // Besides the bound children, the template must carry the binding class itself and a
        // CanvasGroup, both asked for with an empty path.
        widgets.push_back({"", std::string(info.className)});
        widgets.push_back({"", "CanvasGroup"});
        EXPECT_EQ(testsupport::missingTemplateWidgets(eng(), *path, widgets), std::vector<std::string>{});

        // And built: the panel opens, binds without a word, and every button has its behaviour.
        engine::LogRecorder log;
        ui().OpenPanel(kind);
        frames(2);
        // Warnings count as well as errors, so a binding that works but complains fails the test.
        EXPECT_EQ(log.count(engine::LogKind::Error) + log.count(engine::LogKind::Warning), 0u);
        EXPECT_EQ(ui().GetTopPanelType(), kind);
        engine::Node* panel = front();
        ASSERT_NE(panel, nullptr);
        std::size_t buttons = 0;
        // The number of Button rows in the outline is the number of behaviours expected, so a
        // button in the template that the binding does not know would show up too.
        for (const auto& slot : info.outline()) buttons += slot.component == "Button";
        EXPECT_EQ(panel->getComponentsInChildren<BtnAnimationBase>(true).size(), buttons);
        ui().ClosePanel(false);
        frames(1);
        // Some panels' exits go on (the fail road opens its next panel, leaves
        // for the map): each kind starts again from a bare scene.
        ui().ClearUI();
        // The scene is rebuilt only when the panel's exit took the canvas with it.
        if (!eng().find("Canvas")) buildScene();
    }
    EXPECT_EQ(checked.size(), PanelClasses().size()) << "every binding class is used by some kind";
}

// Several entries of this panel are bound to the same field names. The table is worked through in
// order, so such a field ends up pointing at the widget of the last row that names it.
TEST_F(PanelBindingTest, TheLanguagePanelBindsItsSharedFieldsLastOneWinning) {
    ui().OpenPanel(UIPanelType::yuyanPanel);
    frames(2);
    auto* panel = frontPanel<yuyanPanelBase>();
    ASSERT_NE(panel, nullptr);
    const auto& d = panel->detail;
    engine::Node& root = panel->node();
    // The entry whose widgets are bound last, and therefore the one the shared fields must name.
    const std::string entry8 = "bg/Languagepan/GameObject/Language (8)";
    EXPECT_EQ(&d.SetUILanguage_Text->node(), root.find(entry8 + "/SetUILanguage"));
    EXPECT_EQ(&d.Image_Image->node(), root.find(entry8 + "/Image")) << "\"Image\" is bound after \"Image/Image\"";
    EXPECT_EQ(&d.Language5_Button->node(), root.find("bg/Languagepan/GameObject/Language (5)"));
    // The number in the node's name and LangType are separate values: entry (5) carries 4.
    EXPECT_EQ(d.Language5_languageLoad->LangType, 4);
    EXPECT_TRUE(d.SetSetPanelTitle1_Gradient);
    EXPECT_TRUE(d.Languagepan_LanguagepanScript);
    for (auto* b : root.getComponentsInChildren<BtnAnimationBase>(true)) EXPECT_EQ(b->btnType, NewBtnType::NONE);
}

TEST_F(PanelBindingTest, TheAgreementPanelWiresItsButtonsByKind) {
    ui().OpenPanel(UIPanelType::StartTipPanel);
    frames(2);
    auto* panel = frontPanel<StartTipPanelBase>();
    ASSERT_NE(panel, nullptr);
    const auto& d = panel->detail;
    // Goes from the bound button to the behaviour on the same node, since the kind is kept there
    // and not on the button.
    auto kindOf = [](const engine::Weak<engine::ui::Button>& b) { return b->node().getComponent<BtnAnimationBase>()->btnType; };
    EXPECT_EQ(kindOf(d.S_btn1_Button), NewBtnType::STATIC);
    EXPECT_EQ(kindOf(d.S_btn2_Button), NewBtnType::STATIC);
    EXPECT_EQ(kindOf(d.S_btn001_Button), NewBtnType::STATIC);
    EXPECT_EQ(kindOf(d.S_btn002_Button), NewBtnType::STATIC);
    EXPECT_EQ(kindOf(d.okokbtn_Button), NewBtnType::NONE);
    EXPECT_EQ(&d.Content_Text->node(), panel->node().find("bg/GameObject (1)/Select1ScrollView/Viewport/Content"))
        << "the second agreement view is the one the shared fields name";
    EXPECT_TRUE(d.Select1ScrollView1_ScrollRect);
    EXPECT_TRUE(d.btn2img_Image);
}

TEST_F(PanelBindingTest, AButtonWithoutOverrideOnlyAnimatesButTheCloseButtonCloses) {
    ui().OpenPanel(UIPanelType::yuyanPanel);
    run(0.4);
    engine::Node* panel = front();
    tap(panel->find("bg/Languagepan/GameObject/Language (2)"));
    // Long enough for the click's spring to end, so the panel is still open because the handler
    // does nothing and not because it has yet to run.
    run(0.4);
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::yuyanPanel);
    tap(panel->find("CloseButton"));
    // 0.1 s is half of the 0.2 s spring. The 0.15 s that follow take the total to 0.25 s, past its
    // end.
    run(0.1);
    EXPECT_EQ(ui().GetPanelCount(), 1) << "the handler waits for the click's spring";
    run(0.15);
    EXPECT_EQ(ui().GetPanelCount(), 0);
}

TEST_F(PanelBindingTest, TheHandWrittenOverrideRunsAndEachOpenBindsAfresh) {
    {
        // The quiet log covers only this block, so messages from opening the panel later are shown
        // as usual.
        QuietLog quiet;
        ui().ParseUIPanelTypeJson(
            R"({"infoList": [{"panelTypeString": "yuyanPanel", "path": "Prefabs/Test/Panels/TestLanguagePanel"}]})");
    }
    ui().OpenPanel(UIPanelType::yuyanPanel);
    run(0.4);
    EXPECT_EQ(TestLanguagePanel::inits, 1);
    engine::Node* first = front();
    // Held weakly because the panel is destroyed further down. The reference then reads as false,
    // where a plain pointer would dangle.
    engine::Weak<BtnAnimationBase> firstButton =
        first->find("bg/Languagepan/GameObject/Language (3)")->getComponent<BtnAnimationBase>();
    tap(first->find("bg/Languagepan/GameObject/Language (3)"));
    run(0.3);
    EXPECT_EQ(TestLanguagePanel::language3, 1);

    ui().ClosePanel();
    run(0.3);
    EXPECT_FALSE(firstButton);
    ui().OpenPanel(UIPanelType::yuyanPanel);
    run(0.4);
    // The counter is shared by both panel objects, so 2 means one set-up for each opening.
    EXPECT_EQ(TestLanguagePanel::inits, 2) << "InitUI runs once per open";
    engine::Node* again = front();
    tap(again->find("bg/Languagepan/GameObject/Language (3)"));
    run(0.3);
    EXPECT_EQ(TestLanguagePanel::language3, 2) << "the new object's buttons call the new panel";
}

TEST_F(PanelBindingTest, AMissingChildStopsTheBindingButNotThePanel) {
    // The same failure is played twice, and only the crash report at the end may differ between
    // the rounds.
    for (bool reports : {false, true}) {
        SCOPED_TRACE(reports ? "reporting binding" : "plain binding");
        restart();
        buildScene();
        // Set before the panel opens, because the binding fails during the opening and asks for
        // the flag then.
        BrokenBindingProbe::reports = reports;
        BrokenBindingProbe::inits = 0;
        {
            QuietLog quiet;
            ui().ParseUIPanelTypeJson(
                R"({"infoList": [{"panelTypeString": "Play", "path": "Prefabs/Test/Panels/BrokenBinding"}]})");
        }
        engine::LogRecorder log;
        QuietLog quiet;
        ui().OpenPanel(UIPanelType::Play);
        frames(2);
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "UI error :"));
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "bg/Missing"));
        auto* probe = frontPanel<BrokenBindingProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_TRUE(probe->detail.Title_Text) << "the fields bound before the failure stay";
        EXPECT_TRUE(probe->detail.bg_Image);
        // Its row stands after the failing one, so it was never reached, although nothing is wrong
        // with the row itself.
        EXPECT_FALSE(probe->detail.CloseButton_Button);
        // InitUI is skipped after a failed binding, so hand-written set-up code does not run with
        // empty fields.
        EXPECT_EQ(BrokenBindingProbe::inits, 0);
        EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::Play) << "the panel stays open";
        EXPECT_EQ(crashReports(), reports ? 1u : 0u);
    }
}

// The panels are added straight to nodes on the canvas without going through OpenPanel, so only
// the binding base's own start-up is at work.
TEST_F(PanelBindingTest, BindingsThatBindNothingRunInitUIAloneAndTheWinScreenNotEvenThat) {
    auto* fuBen = eng().createNode("FuBenStartPanel", canvas_)->addComponent<InitCounter<FuBenStartPanelBase>>();
    auto* win = eng().createNode("WinPanel", canvas_)->addComponent<InitCounter<WinPanelBase>>();
    frames(2);
    EXPECT_EQ(fuBen->inits, 1);
    EXPECT_EQ(win->inits, 0);
}

TEST_F(PanelBindingTest, TheSubscriptionOfferClosesWithItsClickSound) {
    startSound();
    ui().OpenPanel(UIPanelType::MonthDingYuePanel);
    run(1.0);
    // Sounds played while the panel opened are dropped, so the one sound counted below belongs to
    // the closing.
    recorder()->clear();
    // The handler is called directly instead of through a tap. There is no spring to wait for, and
    // the panel count is already 0 without another frame.
    frontPanel<MonthDingYuePanelBase>()->CloseBtnOnclick();
    EXPECT_EQ(effectsPlayed("Audio/ButtonClick"), 1);
    EXPECT_EQ(ui().GetPanelCount(), 0);
}
