// The map's side column in the real map scene: each kind's label, its start
// rule and its press; the gift-pack offer and look, the daily sale's turn and
// the video countdown.
#include <optional>
#include <string>

#include "core/DataManager.h"
#include "economy/ChinaShopPanel.h"
#include "core/InitGame.h"
#include "core/Util.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/ClickBtnFun.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/localisation/LanguageChange.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Buttons come from two places: side() finds those the scene laid out, and make() builds a bare
// one of any kind. State is mostly driven through stored values, and results are read from the
// label, the dot or the panel on top.
class ClickBtnFunTest : public MapSceneTest {
protected:
    // The side button of a kind as the scene lays it out, or null once its slot is gone.
    ClickBtnFun* side(const char* kind) {
        // The slot is searched by name on every call. A slot can be destroyed during a test, so
        // tests call side() again after a refresh instead of trusting an earlier pointer.
        engine::Node* slot = eng().find(std::string("Slot_") + kind);
        engine::Node* button = slot ? slot->findChild("Btn") : nullptr;
        return button ? button->getComponent<ClickBtnFun>() : nullptr;
    }
    // A button of any kind made on the map, started.
    ClickBtnFun* make(BtnType kind) {
        // Builds a slot holding a button, which holds a text and a picture child, the same child
        // names that side() and label() look for. The children exist and the kind is set before
        // the first frame, so the button finds them when it starts.
        engine::Node* slot = eng().createNode("Slot");
        engine::Node* button = eng().createNode("Btn", slot);
        button->addComponent<engine::ui::Image>();
        eng().createNode("Text", button)->addComponent<engine::ui::Text>();
        eng().createNode("BtnImg", button)->addComponent<engine::ui::Image>();
        auto* b = button->addComponent<ClickBtnFun>();
        b->EnumUITypeType = kind;
        eng().step(kFrame);
        eng().step(kFrame);
        return b;
    }
    static std::string label(ClickBtnFun* b) {
        engine::Node* text = b ? b->node().findChild("Text") : nullptr;
        return text ? text->getComponent<engine::ui::Text>()->text() : "<none>";
    }
    // BtnImg is the red dot on some kinds and the label picture on the gift packs, so for those
    // this tells whether the label picture shows.
    static bool dot(ClickBtnFun* b) { return b && b->BtnImg && b->BtnImg->activeSelf(); }
    // What a press opens: the top panel afterwards, closed again.
    UIPanelType press(ClickBtnFun* b) {
        // The press gets one frame to take effect before the top panel is read. Closing everything
        // afterwards means each press starts from an empty stack, so NONE really means that this
        // press opened nothing.
        b->ClickBtn();
        eng().step(kFrame);
        const UIPanelType top = UI::Instance().GetTopPanelType();
        while (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel(false, true);
        return top;
    }
    static std::int64_t now() { return Util::GetNowTime(); }
    static std::string today() { return Util::GetNowTime_Day(); }
};

// Each kind is pressed twice, standing and walking. A kind marked false in the last column must
// open nothing during the walk. For qiandao31 both presses expect NONE, so its row checks the
// label and that no panel appears.
TEST_F(ClickBtnFunTest, EveryKindHasItsLabelAndOpensItsWindowAndTheWalkHoldsMost) {
    storeInt("DB_iqiandao7Count", 3);  // the seven-day button stays
    enterMap();
    run(0.5);
    // A panel left from the entry would be on top after a press that opens nothing, and would be
    // mistaken for its result.
    UI::Instance().ClearUI();  // the sign-in the entry offers
    struct Case {
        BtnType kind;
        const char* label;  // "" for kinds without one
        UIPanelType opens;
        bool whileWalking;  // it opens while the avatar walks too
    };
    const Case cases[] = {
        {BtnType::None, "", UIPanelType::NONE, false},
        {BtnType::haohualibao, "", UIPanelType::SaleAdUI, false},
        {BtnType::beibao, "Bag", UIPanelType::PackSkillIconUI, false},
        {BtnType::shangdian, "Shop", UIPanelType::ChinaShop, false},
        {BtnType::qiandao, "", UIPanelType::Qiandao7Panel, false},
        {BtnType::fengche, "", UIPanelType::PackSkillIconUI, false},
        {BtnType::Time24libao, "", UIPanelType::Reward24UI, false},
        {BtnType::zhuanpan, "", UIPanelType::LotteryUI, false},
        {BtnType::Hua, "", UIPanelType::NONE, false},
        {BtnType::paihangbang, "Rank", UIPanelType::GooglePlay3Panel, true},
        {BtnType::shipingjiangli, "Free Video", UIPanelType::VideoRewardPanel, true},
        {BtnType::qiandao31, "Sign-in", UIPanelType::NONE, true},
        {BtnType::cdkey, "Code", UIPanelType::cdkeyUI, true},
    };
    DataManager& data = DataManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ClickBtnFun* b = make(c.kind);
        EXPECT_EQ(label(b), c.label);
        // One flag starts true so that the check after the shop's press proves the press cleared
        // it, rather than finding it false from the start.
        data.ChinaShopOpendaoju = false;
        data.ChinaShopOpenZuanshi = true;
        EXPECT_EQ(press(b), c.opens);
        if (c.kind == BtnType::shangdian) {
            ASSERT_TRUE(ChinaShopPanel::panel);
            // press() has already closed the shop by now, so this reads a panel object that stays
            // alive after closing.
            EXPECT_EQ(ChinaShopPanel::panel->clickIndex, 2) << "the shop opens on its items tab";
            EXPECT_FALSE(data.ChinaShopOpendaoju || data.ChinaShopOpenZuanshi);
        }
        data.bGrilMoveing = true;
        EXPECT_EQ(press(b), c.whileWalking ? c.opens : UIPanelType::NONE);
        data.bGrilMoveing = false;
    }
}

// The gift-pack and seven-day labels are expected here although bare buttons of those kinds have
// empty ones in the table above. These two texts therefore do not come from the button's own
// start.
TEST_F(ClickBtnFunTest, TheSceneColumnStartsWithItsLabelsAndTheRedeemSlotShown) {
    storeInt("DB_iqiandao7Count", 3);
    enterMap();
    run(0.1);
    const struct {
        const char* kind;
        const char* label;
    } cases[] = {{"beibao", "Bag"}, {"shangdian", "Shop"}, {"paihangbang", "Rank"}, {"cdkey", "Code"},
                 {"haohualibao", "Gift Pack"}, {"qiandao", "7 Days"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ClickBtnFun* b = side(c.kind);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(label(b), c.label);
        // This counts the parents too, so a button inside a hidden slot would fail. That matters
        // for the redeem slot.
        EXPECT_TRUE(b->node().activeInHierarchy());
    }
    EXPECT_FALSE(dot(side("haohualibao"))) << "a gift pack's label waits for an offer";
}

TEST_F(ClickBtnFunTest, ALanguageChosenOnTheMapRelabelsTheSideColumnAtOnce) {
    enterMap();
    run(0.1);
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    ASSERT_NE(service, nullptr);
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_Japanese;
    // The new strings must be loaded before the callback runs, because relabelling looks them up
    // in this service.
    service->LoadLanguage(InitGame::getLanguage(LanguageType::Simplified_Japanese));
    ASSERT_TRUE(LanguageChange::MapUIResLanguage);
    LanguageChange::MapUIResLanguage();
    for (const char* kind : {"beibao", "shangdian", "paihangbang"}) {
        SCOPED_TRACE(kind);
        ClickBtnFun* b = side(kind);
        ASSERT_NE(b, nullptr);
        // The expected text comes from the same table the button uses, so the test holds no
        // translation of its own. The check for an empty string keeps two missing texts from
        // matching each other.
        const std::string japanese = service->GetLanguage(ClickBtnFun::LabelKey(b->EnumUITypeType));
        ASSERT_FALSE(japanese.empty());
        EXPECT_EQ(label(b), japanese);
    }
    // The language is static and would carry over into later tests, so English is put back
    // together with its strings.
    BaseUIAnimation::LanguageTp = LanguageType::English;
    service->LoadLanguage(InitGame::getLanguage(LanguageType::English));
}

TEST_F(ClickBtnFunTest, TheSevenDayButtonGoesAtSevenAndShowsItsDotUntilTodayIsSigned) {
    // The counts lie around the limit: at 6 the slot stays, at 7 it is gone, and 8 shows that the
    // rule is "at least seven" rather than "exactly seven".
    for (const int count : {6, 7, 8}) {
        SCOPED_TRACE(count);
        storeInt("DB_iqiandao7Count", count);
        storeInt("DB_SignOK7" + today(), 0);
        enterMap();
        run(0.05);
        ClickBtnFun* b = side("qiandao");
        if (count >= 7) {
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(dot(b));
        storeInt("DB_SignOK7" + today(), 1);
        // Only the stored value changed and no refresh was called, so the dot can go out only by
        // being worked out again in a frame.
        run(0.02);
        EXPECT_FALSE(dot(b)) << "the dot follows today's sign-in every frame";
    }
}

// The day must be exceeded, not just reached: 86400 seconds give no dot and 86401 do. Once the
// gift is claimed, the slot is already gone after entering, however much time has passed.
TEST_F(ClickBtnFunTest, TheDayGiftShowsItsDotAfterADayAndGoesOnceClaimed) {
    const struct {
        std::int64_t since;
        int claimed;
        bool dot;
    } cases[] = {{86400, 0, false}, {86401, 0, true}, {100, 0, false}, {90000, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since);
        storeInt("DB_24hRewardTime", static_cast<int>(now() - c.since));
        storeInt("DB_24hReward", c.claimed);
        enterMap();
        run(0.05);
        ClickBtnFun* b = side("Time24libao");
        if (c.claimed) {
            EXPECT_EQ(b, nullptr);
            EXPECT_TRUE(ClickBtnFun::_24Obj.get() == nullptr) << "the published button went with its slot";
            continue;
        }
        ASSERT_NE(b, nullptr);
        // The button publishes itself in a static weak pointer so other code can reach it. The
        // pointer empties by itself when the button is destroyed, as the claimed case checks.
        EXPECT_EQ(ClickBtnFun::_24Obj.get(), b);
        EXPECT_EQ(dot(b), c.dot);
        // Claimed while the map is open: the gift panel's refresh takes it away.
        storeInt("DB_24hReward", 1);
        b->res24();
        run(0.02);
        EXPECT_EQ(side("Time24libao"), nullptr);
    }
}

// res24() can be called on a button of any kind. With the claim stored, it must check its own kind
// before removing a slot, or the bag would disappear.
TEST_F(ClickBtnFunTest, OnlyTheDayGiftButtonLeavesOnTheClaim) {
    enterMap();
    storeInt("DB_24hReward", 1);
    ClickBtnFun* bag = side("beibao");
    ASSERT_NE(bag, nullptr);
    bag->res24();
    run(0.02);
    EXPECT_NE(side("beibao"), nullptr);
}

TEST_F(ClickBtnFunTest, TheVideoButtonCountsDownAndSaysFreeOnceTheTimeHasPassed) {
    clock().set(1767225600.0);  // on a whole second, so the rounding of "now" plays no part
    storeInt("DB_VideoNextTime", static_cast<int>(now() + 3725));
    enterMap();
    run(0.05);
    ClickBtnFun* b = side("shipingjiangli");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(label(b), "01:02:05");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The 3724 skipped here and the second of
    // frames after them use these up, and the label still shows a countdown at zero. "Free Video"
    // appears only after the end time has passed.
    clock().advance(3724);
    run(1.0);
    EXPECT_EQ(label(b), "00:00:00");
    clock().advance(2);
    run(1.0);
    EXPECT_EQ(label(b), "Free Video");
}

// Hours are not wrapped into days, so 90000 seconds read 25:00:00, and from 100 hours on the field
// grows to three digits. A time already past counts as zero instead of showing a minus sign.
TEST_F(ClickBtnFunTest, CountdownsShowHoursMinutesAndSecondsWithDaysInTheHours) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"}, {59, "00:00:59"}, {90000, "25:00:00"}, {0, "00:00:00"}, {-5, "00:00:00"},
                 {360000, "100:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(ClickBtnFun::FormatTextTime(c.seconds), c.text) << c.seconds;
    enterMap();
    ClickBtnFun* b = make(BtnType::shipingjiangli);
    // The label is read with no frame in between, so the text is what SetTextTime() itself wrote.
    b->SetTextTime(3725);
    EXPECT_EQ(label(b), "01:02:05");
}

// Offer 0, meaning none stored, falls back to the third pack. The same button serves all the cases
// without entering the map again, so the offer must be read at the press and not remembered from
// the start.
TEST_F(ClickBtnFunTest, TheGiftPackSellsThePackOfItsOffer) {
    enterMap();
    const struct {
        int offer;
        const char* key;
        UIPanelType panel;
    } cases[] = {{0, "Bubble_LB3", UIPanelType::SaleAdUI},       {5, "Bubble_LB5", UIPanelType::SaleAdUI},
                 {12, "Any_Way_Pack_2", UIPanelType::SaleAd2UI}, {9, "First_Pay", UIPanelType::SaleAd2UI},
                 {13, "Any_Way_Pack_3", UIPanelType::SaleAd2UI}, {2, "Bubble_LB2", UIPanelType::SaleAdUI}};
    DataManager& data = DataManager::Instance();
    ClickBtnFun* b = side("haohualibao");
    ASSERT_NE(b, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        storeInt("DB_NextLb1", c.offer);
        // Both flags start opposite to what is expected and the key starts empty, so a value left
        // by the previous case cannot pass for this one's.
        data.bBuyLi1 = false;
        data.bBuyLi2 = true;
        data.sale_adKey.clear();
        EXPECT_EQ(press(b), c.panel);
        EXPECT_EQ(data.sale_adKey, c.key);
        EXPECT_TRUE(data.bBuyLi1);
        EXPECT_FALSE(data.bBuyLi2);
    }
}

// Label pictures run two behind the offer up to 10, so offer 5 has picture 3 and offer 10 has
// picture 8. Offer 11 breaks the run with picture 10, and 100, the daily sale, has picture 11.
// Offer 0 must leave both pictures alone.
TEST_F(ClickBtnFunTest, TheGiftPackLookFollowsTheOfferId) {
    enterMap();
    ClickBtnFun* pack = side("haohualibao");
    ClickBtnFun* second = side("Time24libao");
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(second, nullptr);
    const auto background = [](ClickBtnFun* b) { return b->node().getComponent<engine::ui::Image>()->sprite().path; };
    const auto labelPicture = [](ClickBtnFun* b) { return b->BtnImg->getComponent<engine::ui::Image>()->sprite().path; };
    const auto sp = [](int i) { return "Img/mapside/lb_bg_" + std::to_string(i); };
    const auto tx = [](int i) { return "Img/mapside/lb_text_" + std::to_string(i); };
    const struct {
        int offer;
        int background;  // -1: unchanged
        int label;
    } cases[] = {{0, -1, -1}, {2, 0, 0}, {4, 1, 2}, {5, 2, 3}, {8, 0, 6},
                 {9, 0, 7},   {10, 0, 8}, {11, 0, 10}, {100, 0, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        // The first offer dresses the gift-pack button, the second any other button.
        for (const bool first : {true, false}) {
            ClickBtnFun* b = first ? pack : second;
            // A marker picture goes in first, so "unchanged" can be told apart from a look that an
            // earlier case applied.
            b->node().getComponent<engine::ui::Image>()->setSprite(engine::Sprite::file("before"));
            b->BtnImg->getComponent<engine::ui::Image>()->setSprite(engine::Sprite::file("before"));
            storeInt(first ? "DB_NextLb1" : "DB_NextLb2", c.offer);
            storeInt(first ? "DB_NextLb2" : "DB_NextLb1", 3);  // the other offer plays no part
            b->ResLbUI();
            EXPECT_EQ(background(b), c.background < 0 ? "before" : sp(c.background));
            EXPECT_EQ(labelPicture(b), c.label < 0 ? "before" : tx(c.label));
        }
    }
}

TEST_F(ClickBtnFunTest, TheDailySaleTurnsToTheSaleOrDrawsAPackAfterThePassPack) {
    enterMap();
    ClickBtnFun* b = side("Time24libao");
    ASSERT_NE(b, nullptr);
    // The tier is stored under the current day, so a new day starts with no tier.
    const std::string tierKey = "DB_iNowDaySaleAd3" + today();

    // Today's pass pack bought and no second offer: a new one is drawn.
    storeInt(tierKey, 101);
    storeInt("DB_NextLb1", 5);
    storeInt("DB_NextLb2", 0);
    b->NextLb24();
    // The draw is random here, so only its bounds are checked: 2 to 13, without 3 and without 5,
    // which is the first offer held at this point. Both packs on offer thus differ.
    const int drawn = storedInt("DB_NextLb2");
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 13);
    EXPECT_NE(drawn, 3);
    EXPECT_NE(drawn, 5);
    EXPECT_EQ(storedInt(tierKey), 101);
    // With one already held nothing is drawn.
    storeInt("DB_NextLb2", 7);
    b->NextLb24();
    EXPECT_EQ(storedInt("DB_NextLb2"), 7);

    // A tier already drawn today stays; the button turns to the daily sale.
    storeInt(tierKey, 4);
    b->NextLb24();
    EXPECT_EQ(storedInt(tierKey), 4);
    // 100 marks the daily sale and replaces the pack 7 held until now. The picture follows within
    // the same call, with no separate refresh.
    EXPECT_EQ(storedInt("DB_NextLb2"), 100);
    EXPECT_EQ(b->BtnImg->getComponent<engine::ui::Image>()->sprite().path, "Img/mapside/lb_text_11");

    // None yet: the tier comes from the game's random source.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        storeInt(tierKey, 0);
        eng().random().seed(seed);
        // A second generator with the same seed predicts the draw. This works only if the tier is
        // the first number taken after seeding, so no frame may run between the seed and the call.
        engine::Random twin(seed);
        b->NextLb24();
        EXPECT_EQ(storedInt(tierKey), twin.rangeInclusive(1, 6)) << seed;
        EXPECT_EQ(storedInt("DB_NextLb2"), 100);
    }
}

TEST_F(ClickBtnFunTest, AnEmptySlotRefreshesNothingAndTheVideoSlotGoesOnTheVideoReward) {
    enterMap();
    // Nothing fills these slots: refreshes addressed to them do nothing.
    EXPECT_FALSE(ClickBtnFun::_HaohuaObj);
    EXPECT_FALSE(ClickBtnFun::HuaBtnObj);
    EXPECT_FALSE(ClickBtnFun::AdUIObj);
    ClickBtnFun* video = make(BtnType::AdUI);
    // The parent is held weakly because it is about to be destroyed; a plain pointer could not
    // show that it is gone.
    const engine::Weak<engine::Node> slot = video->node().parent();
    // The test fills the static slot itself, so that its emptying after the close can be checked.
    ClickBtnFun::AdUIObj = video;
    video->ResAdUIClose();
    eng().step(kFrame);
    EXPECT_FALSE(ClickBtnFun::AdUIObj);
    EXPECT_FALSE(slot) << "the whole slot goes";
}

TEST_F(ClickBtnFunTest, TheVideoButtonPlaysThePartnerVideoForTheMap) {
    enterMap();
    DataManager& data = DataManager::Instance();
    // The two result flags of an earlier video start set, and the map's mark starts cleared, so
    // the press has to change all three.
    data.bAdRewardPlay = data.bAdRewardLose = true;
    data.bAdRewardHome = false;
    data.bGrilMoveing = true;  // it plays whatever the map is doing
    make(BtnType::AdUI)->ClickBtn();
    EXPECT_FALSE(data.bAdRewardPlay);
    EXPECT_FALSE(data.bAdRewardLose);
    EXPECT_TRUE(data.bAdRewardHome);
    data.bGrilMoveing = false;
}

}  // namespace
