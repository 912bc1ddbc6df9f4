// The older booster unlock tip window on a level, with the shared services
// around it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/SkillTipUI.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

class SkillTipUITest : public LevelPlayTest {
protected:
    int owned(int booster) { return PayManager::action->GetSkillCount(booster); }
};

// The older tip window keeps the panel's rules: the same edition input, the
// same texts and icon, the same grant once per level on its close, and the
// older win window follows it.
TEST_F(SkillTipUITest, ShowsItsBoosterAndGrantsItOnceOnItsClose) {
    struct Case {
        int level, booster;
        const char* remark;
    };
    const Case cases[] = {{13, 1, "Long aim line: see further where your shot goes."},
                          {17, 2, "Third bubble: one more bubble waits to be shot."},
                          {27, 3, "Extra bubbles: 10 more bubbles for the level."}};
    playLevel();
    const auto textOf = [](const char* path) { return textAt(&SkillTipUI::action->node(), path); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelManager::Instance().iNowSelectLevelIndex = c.level;
        const int before = owned(c.booster);
        EXPECT_FALSE(SkillTipUI::OpenAfterWin(c.level, true)) << "the domestic edition shows no tip";
        step(2);
        EXPECT_FALSE(SkillTipUI::action);
        ASSERT_TRUE(SkillTipUI::OpenAfterWin(c.level, false));
        step(3);
        ASSERT_TRUE(SkillTipUI::action);
        EXPECT_EQ(textOf("Panel/SkillTipUITitle"), "New booster!");
        EXPECT_EQ(textOf("Panel/OKBtn/SkillTipUIOKBtn"), "OK");
        EXPECT_EQ(textOf("Panel/SkillTipUIRemark"), c.remark);
        EXPECT_EQ(SkillTipUI::action->node().find("Panel/SkillIcon")->getComponent<engine::ui::Image>()->sprite().path,
                  "Img/skillicon/play_icon_prop_" + std::to_string(c.booster));
        auto* ok = SkillTipUI::action->node().find("Panel/OKBtn")->getComponent<engine::ui::Button>();
        ok->onClick.invoke();
        ok->onClick.invoke();  // a second tap closes nothing more
        eng().runFor(1.0, kFrame);
        EXPECT_FALSE(SkillTipUI::action);
        EXPECT_EQ(owned(c.booster), before + 1);
        EXPECT_TRUE(UIManager::Instance().IsOpen(EnumUIType::WinUI)) << "the older win window follows";
        UIManager::Instance().CloseUIAll();
        data().bUiIsOpen = false;  // as a new win's screen finds it
        eng().runFor(1.0, kFrame);
        EXPECT_FALSE(SkillTipUI::OpenAfterWin(c.level, false)) << "granted once";
    }
}

}  // namespace
}  // namespace leveltest
