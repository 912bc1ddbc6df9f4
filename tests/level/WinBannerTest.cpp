// The win banners in a level: each closes once, by its timer, a tap or a
// call, and leads to one win sweep; in a debug build the win key wins
// through the banner.
#include <gtest/gtest.h>

#include <string>

#include "core/DeveloperCommands.h"
#include "engine/input/Input.h"
#include "level/TipWinPanel.h"
#include "level/TipWinUI.h"
#include "presentation/windows/UIManager.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

using WinBannerTest = LevelPlayTest;

int sweeps(const engine::LogRecorder& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.text.find("GameOverShootBubble") != std::string::npos;
    return n;
}

TEST_F(WinBannerTest, TheBannerLeadsToOneWinSweepAfterItsSecondsAndAThird) {
    playLevel();
    engine::LogRecorder log;
    PassLevel::bWin = true;
    panels().OpenPanel(UIPanelType::TipWin);
    run(0.4);
    ASSERT_TRUE(TipWinPanel::panel);
    EXPECT_EQ(TipWinPanel::panel->detail.TipWinUITitle_Text->text(), "Level complete");
    run(0.8);  // 1.2 s
    EXPECT_EQ(top(), UIPanelType::TipWin);
    run(0.6);  // closed at 1.3 s, slid out 0.2 s later, the sweep 0.1 s on
    EXPECT_EQ(panels().GetPanelCount(), 0);
    EXPECT_EQ(sweeps(log), 1);
    run(1.0);
    EXPECT_EQ(sweeps(log), 1);
}

TEST_F(WinBannerTest, TheOlderBannerTappedTwiceInItsFirstSecondSweepsOnce) {
    playLevel();
    engine::LogRecorder log;
    PassLevel::bWin = true;
    UIManager::Instance().OpenUI(EnumUIType::TipWinUI);
    step(2);
    TipWinUI* banner = TipWinUI::action.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->TipWinUITitle->text(), "Level complete");
    engine::InputSystem& input = engine::InputSystem::of(eng());
    for (int i = 0; i < 2; ++i) {
        run(0.3);
        input.pointerDown({20, 20});
        step();
        input.pointerUp({20, 20});
    }
    banner->CloseTipWinUI();
    run(1.5);  // past the 1.3 s timer too
    EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::TipWinUI));
    EXPECT_EQ(sweeps(log), 1);
}

TEST_F(WinBannerTest, InADebugBuildTheWinKeyWinsThroughTheBanner) {
    if constexpr (!DeveloperCommands::kBuilt) GTEST_SKIP() << "the win key is a debug build's";
    playLevel();
    engine::LogRecorder log;
    engine::InputSystem& input = engine::InputSystem::of(eng());
    input.keyDown(engine::Key::L);
    step();
    input.keyUp(engine::Key::L);
    EXPECT_TRUE(PassLevel::bWin);
    EXPECT_EQ(top(), UIPanelType::TipWin);
    run(2.0);
    EXPECT_EQ(sweeps(log), 1);
}

}  // namespace
}  // namespace leveltest
