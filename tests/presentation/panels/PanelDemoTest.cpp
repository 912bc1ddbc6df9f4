// The panel showcase plays its script: a panel slides in, its close button
// squashes, clicks and closes it, and the follow-up takes its place.
#include <gtest/gtest.h>

#include "app/setup/GameSetup.h"
#include "presentation/panels/PanelDemo.h"
#include "tests/presentation/PanelTestSupport.h"

using namespace paneltest;

TEST_F(PanelSceneTest, ThePanelShowcasePlaysItsScript) {
    restart();  // the showcase brings its own Canvas
    InstallGame(eng());
    registerPanelDemoScene(eng());
    eng().loadScene(kPanelDemoScene);
    run(0.5);
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::Play);
    run(1.0);  // the close button is held from 1.0 s to 1.25 s
    EXPECT_EQ(ui().GetTopPanelType(), UIPanelType::yuyanPanel);
    EXPECT_EQ(ui().GetPanelCount(), 1);
    EXPECT_GE(effectsPlayed("Audio/ButtonClick"), 2) << "the panel's entry and the click";
    EXPECT_EQ(engine::AudioPlayer::of(eng()).currentMusic(), "Audio/Music/bg_menu");
}
