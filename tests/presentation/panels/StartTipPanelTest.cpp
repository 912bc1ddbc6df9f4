// The agreement panel: its texts, the two tick boxes with their marks, the
// confirm button's look, and a confirm that acts only with both boxes ticked.
#include <string>
#include <vector>

#include "core/TestScript.h"
#include "presentation/panels/StartTipPanel.h"
#include "presentation/panels/UI.h"
#include "tests/presentation/WindowFixture.h"

namespace {

// The tests open the panel through the manager as the game does, then call its button handlers
// directly, so no pointer input is involved. The outcome is read from the panel's fields, the
// manager's panel count and the stored agreement value.
class StartTipPanelTest : public windowtest::WindowTest {
protected:
    StartTipPanel* open() {
        UI::Instance().OpenPanel(UIPanelType::StartTipPanel);
        eng().runFor(0.4);
        // This is null when no panel came up, so each caller asserts on it before going into
        // detail.
        return StartTipPanel::panel.get();
    }
    int agreed() { return TestScript::Instance().GetInt(StartTipPanel::kAgreeKey); }
    static std::string text(const engine::Weak<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
};

TEST_F(StartTipPanelTest, FillsItsTextsInTheCurrentLanguage) {
    // Set both values before open(), since nothing refreshes the texts between opening and reading
    // them.
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_Chinese;
    BaseUIAnimation::Language = "Simplified_Chinese";
    StartTipPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    const auto& d = panel->detail;
    EXPECT_EQ(text(d.ltite_Text), "用户协议与隐私政策");
    EXPECT_EQ(text(d.imok1_Text), "我已阅读用户协议与隐私政策");
    EXPECT_EQ(text(d.imok2_Text), "我同意");
    EXPECT_EQ(text(d.okbtn_Text), "我同意");
    auto* first = panel->node().find(StartTipPanel::kFirstAgreementText)->getComponent<engine::ui::Text>();
    // rfind with position 0 is a starts-with check: the heading line is pinned, the agreement's
    // body is free to change.
    EXPECT_EQ(first->text().rfind("用户协议\n", 0), 0u) << first->text();
    EXPECT_EQ(text(d.Content_Text).rfind("隐私政策\n", 0), 0u) << text(d.Content_Text);
}

// Which boxes the player ticks (1, 2; a box named twice is ticked and unticked again).
struct TickCase {
    const char* name;
    std::vector<int> taps;
    bool both;
};

TEST_F(StartTipPanelTest, ConfirmActsOnlyWithBothBoxesTicked) {
    const std::vector<TickCase> cases = {
        {"none", {}, false},
        {"first only", {1}, false},
        {"second only", {2}, false},
        {"both", {1, 2}, true},
        {"second then first", {2, 1}, true},
        {"both, then the first unticked", {1, 2, 1}, false},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The value outlives the panel. Without this, the 1 stored by "both" would still be there
        // for the last case, which expects 0.
        TestScript::Instance().SetInt(StartTipPanel::kAgreeKey, 0);
        StartTipPanel* panel = open();
        ASSERT_NE(panel, nullptr);
        const auto& d = panel->detail;
        EXPECT_FALSE(d.btn1img_Image->node().activeSelf());
        EXPECT_FALSE(d.btn2img_Image->node().activeSelf());
        // For {1, 2, 1} b1 goes true, then false, while b2 stays true, so the confirm must be
        // refused.
        for (int box : c.taps) (box == 1 ? panel->OnS_btn001() : panel->OnS_btn002());
        EXPECT_EQ(d.btn1img_Image->node().activeSelf(), panel->b1);
        EXPECT_EQ(d.btn2img_Image->node().activeSelf(), panel->b2);
        EXPECT_EQ(d.okokbtn_Image->sprite(), panel->btnsp[c.both ? 0 : 1]);
        // The links beside the boxes do nothing.
        panel->OnS_btn1();
        panel->OnS_btn2();
        panel->Onokokbtn();
        eng().runFor(0.4);
        EXPECT_EQ(agreed(), c.both ? 1 : 0);
        EXPECT_EQ(UI::Instance().GetPanelCount(), c.both ? 0 : 1);
        // A refused confirm leaves the panel open, ticks and all. It is closed without its slide
        // and given a frame to go, so the next case starts with a new panel.
        if (!c.both) {
            UI::Instance().ClosePanel(false);
            eng().runFrames(1);
        }
    }
}

// The confirm test compares the button with btnsp[0] or btnsp[1], which would also pass if the two
// were equal. This test rules that out.
TEST_F(StartTipPanelTest, TheTwoConfirmLooksDiffer) {
    StartTipPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->btnsp[0].empty());
    EXPECT_NE(panel->btnsp[0], panel->btnsp[1]);
    EXPECT_TRUE(eng().resources().exists(panel->btnsp[0].path));
    EXPECT_TRUE(eng().resources().exists(panel->btnsp[1].path));
}

}  // namespace
