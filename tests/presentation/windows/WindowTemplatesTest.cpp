// Every window kind the manager can open has its template, with the backdrop
// and the body the close animation drives, and a window behaviour answering
// for that kind.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/template/TemplateLibrary.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/UIPathDefines.h"
#include "presentation/windows/WindowComponents.h"
#include "tests/presentation/WindowFixture.h"
#include "tests/support/TemplateCheck.h"

using namespace windowtest;

namespace {

// Adds nothing to the window fixture; the alias gives these tests their own suite name. They work
// on templates alone: none of them opens a window through the manager or runs a frame.
class WindowTemplatesTest : public WindowTest {};

// Pins the mapping by sample. Two kinds follow the plain rule, Prefabs/UI/ plus the name, and
// seven depart from it by another name, an extra folder or both.
TEST_F(WindowTemplatesTest, TemplatePathsFollowTheKindsNameButForSeventeenKinds) {
    // The last two rows are the kinds without a template: None, and 81, the number just after
    // EnSendLives. Both must give an empty path.
    const struct {
        EnumUIType type;
        const char* path;
    } cases[] = {
        {EnumUIType::PlayUI, "Prefabs/UI/PlayUI"},
        {EnumUIType::cdKeyRewardUI, "Prefabs/UI/cdKeyRewardUI"},
        {EnumUIType::TestOne, "Prefabs/UI/TestUIOne"},
        {EnumUIType::LoadingbyOut, "Prefabs/UI/LoadingUIByOut"},
        {EnumUIType::HuaZhanbu, "Prefabs/UI/HuaZhanbuUI"},
        {EnumUIType::GGqiandaoUI, "Prefabs/UI/GGqiandao"},
        {EnumUIType::BuyGoldUIByDiamonds, "Prefabs/UI/BuyGoldSonByDiamonds/BuyGoldUIByDiamonds"},
        {EnumUIType::FirstPacksUI, "Prefabs/UI/FirstPacks/FirstPacks"},
        {EnumUIType::EnSendLives, "Prefabs/UI/SendLives/SendLives"},
        {EnumUIType::None, ""},
        {static_cast<EnumUIType>(81), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UIPathDefines::GetPrefabPathByType(c.type), c.path);
    // Fixes the numbers as well as the names: a kind inserted before LanguageUI would shift both
    // 52 and 80.
    EXPECT_EQ(static_cast<int>(*UIPathDefines::FromName("LanguageUI")), 52);
    EXPECT_EQ(static_cast<int>(*UIPathDefines::FromName("EnSendLives")), 80);
    EXPECT_EQ(UIPathDefines::FromName("NoSuchUI"), std::nullopt);
}

TEST_F(WindowTemplatesTest, EveryKindHasATemplateWithBackdropBodyAndItsOwnBehaviour) {
    RegisterWindowComponents();
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(eng());
    // Starts recording before the first template is built, so that the count after the loop covers
    // every kind.
    engine::LogRecorder log;
    // The cast needs the kinds to be numbered from 0 without gaps.
    for (int i = 0; i < UIPathDefines::kKindCount; ++i) {
        const auto type = static_cast<EnumUIType>(i);
        SCOPED_TRACE(std::string(UIPathDefines::Name(type)));
        const std::string path = UIPathDefines::GetPrefabPathByType(type);
        engine::Node* window = templates.instantiate(path, nullptr);
        // Asserts rather than expects, because the lines below use the pointer. A failure ends the
        // whole loop, and the trace tells which kind it was.
        ASSERT_NE(window, nullptr);
        auto* ui = window->getComponent<BaseUI>();
        ASSERT_NE(ui, nullptr);
        // Catches a template copied from another window with its behaviour left as it was.
        EXPECT_EQ(ui->GetUIType(), type);
        ASSERT_NE(window->findChild("mask"), nullptr);
        engine::Node* panel = window->findChild("Panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->getComponent<engine::Animator>(), nullptr);
        // Destroyed within the same pass, so that windows do not pile up over the loop.
        eng().destroyImmediate(window);
    }
    EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
}

// Each pair is a node path and a component name, with an empty path for the template's root. The
// helper returns what it did not find, so comparing with an empty list makes a failure print the
// missing pairs.
TEST_F(WindowTemplatesTest, TheLanguageWindowAndItsEntryHoldWhatTheirCodeLooksUp) {
    using testsupport::missingTemplateWidgets;
    // The paths come from the window's own constants, so renaming a node in the template without
    // changing the code fails here.
    EXPECT_EQ(missingTemplateWidgets(eng(), "Prefabs/UI/LanguageUI",
                                     {{"", "LanguageUI"},
                                      {std::string(LanguageUI::kCloseBtnPath), "Button"},
                                      {std::string(LanguageUI::kTitlePath), "Text"},
                                      {std::string(LanguageUI::kListPath), "GridLayoutGroup"}}),
              std::vector<std::string>{});
    EXPECT_EQ(missingTemplateWidgets(eng(), std::string(LanguageUI::kEntryTemplate),
                                     {{"", "LanguageSelectUI"}, {"", "Button"}, {"", "Image"},
                                      {"Flag", "Image"}, {"Name", "Text"}}),
              std::vector<std::string>{});
    EXPECT_EQ(missingTemplateWidgets(eng(), "Prefabs/UI/Common/WindowSkeleton",
                                     {{"mask", "Image"}, {"Panel", "Animator"}, {"Panel/Title", "TextMeshPro"},
                                      {"Panel/CloseBtn", "Button"}}),
              std::vector<std::string>{});
}

}  // namespace
