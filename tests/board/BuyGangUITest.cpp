// The older bucket booster window in the game scene: the money price of the
// bucket's type in this edition's column, and a press outside that closes it.
#include <gtest/gtest.h>

#include <string>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "level/BuyGangUI.h"
#include "level/GameUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/windows/UIManager.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Opens the money-priced window over a ready level 101 and checks its texts by node path, then
// closes it with simulated pointer presses. open() passes the bucket's index through GameUI before
// asking UIManager for the window. The language, settings and payment tables must be loaded first,
// since the expected texts and prices come from them.
class OlderBucketWindowTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        if (!BaseUIAnimation::action) eng().createNode("BaseUIAnimation")->addComponent<BaseUIAnimation>();
        DataManager& data = DataManager::Instance();
        data.dDataLanguage = data.LoadData("Language");
        data.dDataSystemConfig = data.LoadData("SystemConfig");
        data.dDataChinaPay = data.LoadData("ChinaPay");
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
    }
    // One test replaces the payment table with an empty one in the shared DataManager, so the full
    // table is loaded again for later tests.
    void TearDown() override {
        DataManager& data = DataManager::Instance();
        data.dDataChinaPay = data.LoadData("ChinaPay");
        GameSceneTest::TearDown();
    }
    BuyGangUI* open(int bucket) {
        GameUI::action->iGangType = bucket;
        UIManager::Instance().OpenUI(EnumUIType::BuyGangUI);
        eng().runFor(0.3, kFrame);
        return BuyGangUI::action.get();
    }
    static std::string text(BuyGangUI& w, const char* path) {
        engine::Node* n = w.node().find(path);
        return n ? n->getComponent<engine::ui::Text>()->text() : "<none>";
    }
    // The frame between down and up lets the scene see a held pointer before its release. The
    // second that follows gives a closing window time to go away.
    void press(engine::Vec2 at) {
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(at);
        step();
        input.pointerUp(at);
        eng().runFor(1.0, kFrame);
    }
};

TEST_F(OlderBucketWindowTest, ShowsTheMoneyPriceOfTheBucketsTypeAndClosesOnAPressOutside) {
    BuyGangUI* w = open(4);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->iGangType, 3);
    // This edition reads the US dollar column: "BuyGang3" costs 0.99 there.
    EXPECT_EQ(BuyGangUI::MoneyPriceOf(3), "0.99");
    std::string expected = DataManager::Instance().dDataLanguage.get("BuyGangUI1", BaseUIAnimation::Language);
    // The language text holds the placeholder "A1" where the price belongs. It must be present,
    // since replace throws when find returns npos.
    expected.replace(expected.find("A1"), 2, "0.99");
    EXPECT_EQ(text(*w, "Panel/_sanyuan"), expected);
    EXPECT_TRUE(w->node().find("Panel/_sanyuan")->activeSelf());
    EXPECT_FALSE(w->node().find("Panel/CenterPrice")->activeSelf());
    EXPECT_EQ(text(*w, "Panel/PayBtn/ChinaMoneyText"),
              DataManager::Instance().dDataLanguage.get("BuyGangUI2", BaseUIAnimation::Language));
    // Only the button's caption is expected to change here; the window stays open for the presses
    // below.
    w->ChangeText();
    EXPECT_EQ(text(*w, "Panel/PayBtn/ChinaMoneyText"),
              DataManager::Instance().dDataLanguage.get("BuyGangClaimNow", BaseUIAnimation::Language));

    press({540, 960});  // on the window's body
    // Checked before the outside press, so that the later close can be put down to where the press
    // landed and not to any press at all.
    EXPECT_TRUE(BuyGangUI::action);
    press({540, 200});  // below it
    EXPECT_FALSE(BuyGangUI::action);
}

TEST_F(OlderBucketWindowTest, AMissingMoneyPriceHidesIt) {
    // The table has its heading and column names but no rows, so the price lookup for every type
    // finds nothing.
    DataManager::Instance().dDataChinaPay = ConfigTable::Parse("ChinaPay", "Pay keys|\nid,iMoney,iMoneyios,iMoneyiosen,\n");
    engine::LogRecorder log;
    BuyGangUI* w = open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_GE(log.count(engine::LogKind::Error), 1u);
    // The window still opens without a price; only the price node is hidden, so no unfilled
    // placeholder is shown.
    EXPECT_FALSE(w->node().find("Panel/_sanyuan")->activeSelf());
}

}  // namespace
}  // namespace boardtest
