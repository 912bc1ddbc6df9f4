// One level button on the real map page: its number's size, its stars and
// their fly-in, and the reward chest with its tip and its window.
#include <string>

#include "core/DataManager.h"
#include "core/EnumUIType.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/BtnManager.h"
#include "map/LevelBtnScript.h"
#include "presentation/windows/UIManager.h"
#include "tests/map/MapPageFixture.h"

using namespace maptest;

namespace {

// Checks a level button by calling it directly, letting simulated time pass with run(), and
// reading back the nodes, pictures and texts it changed. The number and star tests build a spare
// button from the template. The chest tests use the button the page made for that level, after the
// player's progress and any stored score are set up. A click on a chest hands its data over
// through DataManager and leads either to a tip on the button or to a window registered with
// UIManager.
class LevelBtnScriptTest : public MapPageTest {
protected:
    // A fresh button from the template on the shown page.
    LevelBtnScript& makeButton() {
        // The template has to carry a LevelBtnScript, because the component is dereferenced
        // without a check.
        engine::Node* n = engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Map/_LevelBtn", &layer().node());
        return *n->getComponent<LevelBtnScript>();
    }
    // A node that is gone counts as not shown. Only the node's own flag is read, so a hidden
    // parent does not matter here.
    static bool shown(const engine::Weak<engine::Node>& n) { return n && n->activeSelf(); }
    // An entry without a node is not counted, so a type that is merely listed does not pass for an
    // open window.
    int windowsOf(EnumUIType type) {
        int count = 0;
        for (const auto& [kind, node] : UIManager::Instance().dicOpenUIs)
            if (kind == type && node) ++count;
        return count;
    }
    engine::Node* chest(LevelBtnScript& b) { return b.LevelRewardObj.get(); }
    std::string pictureOf(engine::Node* n) { return n->getComponent<engine::ui::Image>()->sprite().path; }
};

TEST_F(LevelBtnScriptTest, ThreeDigitNumbersGetTheSmallerFont) {
    enterAsNewPlayer(0, 0);
    LevelBtnScript& b = makeButton();
    // Read before the first call, so the two-digit case is compared with the template's own size
    // and not with a fixed number. 99 and 100 are the two sides of the boundary, set on the same
    // button to show that the size changes with the number.
    const float templateSize = b.LevelBtnNumber->fontSize();
    b.SetLevelBtnNumber(99);
    EXPECT_FLOAT_EQ(b.LevelBtnNumber->fontSize(), templateSize);
    EXPECT_EQ(b.LevelBtnNumber->text(), "99");
    b.SetLevelBtnNumber(100);
    EXPECT_FLOAT_EQ(b.LevelBtnNumber->fontSize(), LevelBtnScript::kLongNumberFontSize);
    EXPECT_EQ(b.iLevelIndexID, 100);
}

TEST_F(LevelBtnScriptTest, StarsFlyInOneAfterAnother) {
    // When each slot shows (seconds after HideStar): 0.1, 0.3, 0.5.
    const double lands[] = {0.1, 0.3, 0.5};
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        enterAsNewPlayer(0, 0);
        LevelBtnScript& b = makeButton();
        b.SetBtnState(stars);
        // Slots the state call has just made visible must be hidden again here, since the loop
        // below expects even earned stars to be hidden until their time.
        b.HideStar();
        const double start = eng().time();
        for (int slot = 0; slot < 3; ++slot) {
            // Each wait is worked out from the start time, so frame rounding does not add up from
            // slot to slot. For the second slot the checks fall at about 0.27 s and 0.33 s; the
            // previous one was at 0.13 s, so this run lasts about 0.14 s.
            run(start + lands[slot] - 0.03 - eng().time());
            EXPECT_FALSE(shown(b.StarBg[static_cast<std::size_t>(slot)])) << "slot " << slot + 1 << " before its time";
            run(start + lands[slot] + 0.03 - eng().time());
            // With two stars the third slot must still be hidden at 0.53 s, so an unearned star
            // never flies in.
            EXPECT_EQ(shown(b.StarBg[static_cast<std::size_t>(slot)]), slot < stars) << "slot " << slot + 1;
        }
        // A star is visible before its flight ends, so position and scale are compared only after
        // another second.
        run(1.0);
        for (int slot = 0; slot < stars; ++slot) {
            engine::Node* s = b.StarBg[static_cast<std::size_t>(slot)].get();
            const engine::Vec3 target = LevelBtnScript::kStarTargets[static_cast<std::size_t>(slot)];
            EXPECT_NEAR(s->localPosition().x, target.x, 0.01f);
            EXPECT_NEAR(s->localPosition().y, target.y, 0.01f);
            EXPECT_NEAR(s->localScale().x, 0.8f, 0.01f);
            EXPECT_EQ(pictureOf(s), b.StarSprite.path);
        }
    }
}

TEST_F(LevelBtnScriptTest, StarStateShowsEarnedStarsAndHidesNone) {
    enterAsNewPlayer(0, 0);
    LevelBtnScript& b = makeButton();
    // Taken before any state is set, while the slot still has the template's picture. It is the
    // reference for the unearned third star below.
    const std::string empty = pictureOf(b.StarBg[2].get());
    b.SetBtnState(0);
    for (auto& slot : b.StarBg) EXPECT_FALSE(shown(slot));
    // A second button keeps the hidden slots of the zero-star state from affecting the two-star
    // check.
    LevelBtnScript& two = makeButton();
    two.SetBtnState(2);
    EXPECT_EQ(pictureOf(two.StarBg[0].get()), two.StarSprite.path);
    EXPECT_EQ(pictureOf(two.StarBg[1].get()), two.StarSprite.path);
    EXPECT_EQ(pictureOf(two.StarBg[2].get()), empty) << "the third keeps the empty star";
}

TEST_F(LevelBtnScriptTest, ALockedChestShowsItsTipUntilTheNextPress) {
    // Progress 3 leaves level 5 out of reach; the next test opens the same chest with progress 4.
    enterAsNewPlayer(3, 0);
    LevelBtnScript* b = button(5);
    ASSERT_NE(b, nullptr);
    engine::Node* box = chest(*b);
    ASSERT_TRUE(box->activeSelf());
    EXPECT_EQ(box->name(), "RewardObj_5");
    EXPECT_EQ(pictureOf(box->findChild("icon")), "Img/mapicon/box_lock");
    EXPECT_TRUE(box->findChild("Text")->activeSelf()) << "the caption shows";
    EXPECT_FLOAT_EQ(box->localPosition().y, 150);
    EXPECT_EQ(button(4)->LevelRewardObj->activeSelf(), false) << "no chest on a level without one";

    b->ClickLevelReward();
    // The two waits bracket the tip's delay: it is still hidden at 0.15 s and visible by 0.25 s.
    run(0.15);
    EXPECT_FALSE(shown(b->TipObj));
    run(0.1);
    ASSERT_TRUE(shown(b->TipObj));
    EXPECT_EQ(b->TipText->text(), "Reach level 5");
    EXPECT_EQ(windowsOf(EnumUIType::LevelRewardUI), 0);
    tapNowhere();
    EXPECT_FALSE(shown(b->TipObj));
}

TEST_F(LevelBtnScriptTest, AReachableChestOpensItsRewardWindowOnce) {
    // The score belongs to the level before the chest's and is stored before the page is entered.
    storeInt("DB_LevelScore_4", 1200);
    enterAsNewPlayer(4, 0);
    LevelBtnScript* b = button(5);
    ASSERT_NE(b, nullptr);
    engine::Node* box = chest(*b);
    EXPECT_EQ(pictureOf(box->findChild("icon")), "Img/mapicon/box_open");
    EXPECT_FLOAT_EQ(box->localPosition().y, LevelBtnScript::kOpenChestY);
    EXPECT_FALSE(box->findChild("Text")->activeSelf()) << "the caption hides";

    DataManager& data = DataManager::Instance();
    b->ClickLevelReward();
    run(0.3);
    // The click leaves the level, the reward's kind and its amount in DataManager, which is how
    // the window learns what to show.
    EXPECT_EQ(data.iLevelRewardLevelID, 5);
    EXPECT_EQ(data.iLevelRewardID, 2);
    EXPECT_EQ(data.iLevelRewardCount, 200);
    EXPECT_EQ(windowsOf(EnumUIType::LevelRewardUI), 1);
    b->ClickLevelReward();
    run(0.3);
    EXPECT_EQ(windowsOf(EnumUIType::LevelRewardUI), 1) << "one window";
    EXPECT_FALSE(shown(b->TipObj));

    // Once the reward is taken the chest keeps its look and a tap does nothing.
    UIManager::Instance().CloseUI(EnumUIType::LevelRewardUI);
    // Gives the closing window time to go, so the later count of 0 is not disturbed by it.
    run(0.5);
    storeInt("DB_LevelReward_5", 1);
    // Reset to a value no chest uses, so a 5 here after the click would show that the tap still
    // got through.
    data.iLevelRewardLevelID = 0;
    // The flag was written straight to storage, so the layer is told to refresh its chests before
    // the next click.
    layer().ResNowBtnReward();
    b->ClickLevelReward();
    run(0.3);
    EXPECT_EQ(data.iLevelRewardLevelID, 0);
    EXPECT_EQ(windowsOf(EnumUIType::LevelRewardUI), 0);
    EXPECT_EQ(pictureOf(box->findChild("icon")), "Img/mapicon/box_open");
}

TEST_F(LevelBtnScriptTest, LevelTwoFiftyOneUsesTheLargePictureAtHalfScale) {
    enterAsNewPlayer(260, 12);
    LevelBtnScript* b = button(251);
    ASSERT_NE(b, nullptr);
    engine::Node* box = chest(*b);
    engine::Node* large = box->findChild("iconmax");
    ASSERT_TRUE(large->activeSelf());
    EXPECT_EQ(pictureOf(large), "Img/mapicon/box_big");
    // The node keeps its full size and is halved by scale alone, so it covers 134 by 146 units.
    EXPECT_EQ(large->size(), (engine::Vec2{268, 292}));
    EXPECT_FLOAT_EQ(large->localScale().x, 0.5f);
    // The chest's own image is switched off so that it does not draw along with the large picture.
    EXPECT_FALSE(box->getComponent<engine::ui::Image>()->enabled());
}

}  // namespace
