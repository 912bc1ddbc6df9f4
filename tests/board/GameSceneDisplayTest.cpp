// The in-level display in the game scene: it finds the furniture its feedback
// moves, and shows the shots left on its counter.
#include <gtest/gtest.h>

#include <string>

#include "core/LevelManager.h"
#include "engine/ui/Text.h"
#include "level/GameUI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

class GameSceneDisplayTest : public GameSceneTest {};

TEST_F(GameSceneDisplayTest, TheDisplayFindsItsFeedbackFurnitureInTheGameScene) {
    loadLevel(102);
    ASSERT_TRUE(runUntilReady());
    GameUI* ui = GameUI::action.get();
    ASSERT_NE(ui, nullptr);
    for (const auto* slot : {&ui->mainCamera, &ui->BubbleCountText, &ui->ComboViewObj, &ui->ComboOneNumberObj,
                             &ui->ComboTwoNumberObj1, &ui->ComboTwoNumberObj2, &ui->TipBubbleObj,
                             &ui->TipBubbleObjNumber, &ui->mubiaoiCon1, &ui->mubiaoiCon2})
        EXPECT_TRUE(*slot);
    EXPECT_FALSE(ui->ComboViewObj->activeSelf());
    EXPECT_FALSE(ui->TipBubbleObj->activeSelf());
    EXPECT_NE(ui->mubiaoiCon1->activeSelf(), ui->mubiaoiCon2->activeSelf());
    EXPECT_EQ(ui->BubbleCountText->getComponent<engine::ui::Text>()->text(),
              std::to_string(LevelManager::Instance().iBubbleCount));
}

}  // namespace
}  // namespace boardtest
