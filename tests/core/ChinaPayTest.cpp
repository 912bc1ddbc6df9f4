// The reward granter: every reward type in one table, its log record, sound,
// event and fly-in, the flower rewards with and without the flower screen, the
// reward-cell format and the fixed bundles.
#include <gtest/gtest.h>

#include <functional>

#include "core/SkillTimeList.h"
#include "economy/xinshou.h"
#include "engine/Log.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

// Puts recorders in the places where the granter looks for the sound player and the reward
// display, and counts the event it sends, so a test can check the side effects of a grant along
// with the stored amounts.
class ChinaPayTest : public CoreTest {
protected:
    // The base set-up has to run first, because the lines after it use what the base fixture
    // provides. The player then starts with five lives, which later expectations build on.
    void SetUp() override {
        CoreTest::SetUp();
        granter();
        sound = publish<coretest::RecordingSound>(SoundController::action);
        show = publish<coretest::RecordingRewardShow>(BaseUIAnimation::action);
        eng().events().listen("addRewardAll", [this] { ++events; });
        data().SaveUserDate("DB_LoveCount", 5);
    }
    coretest::RecordingSound* sound = nullptr;
    coretest::RecordingRewardShow* show = nullptr;
    int events = 0;
};

// Runs each known type once without the fly-in, and checks the stored result, one sound, one
// event, nothing shown and the exact log record.
TEST_F(ChinaPayTest, EveryRewardType) {
    struct Case {
        int type;
        int count;
        // A callable rather than a value, because the table is built before any grant and the
        // result must be read afterwards.
        std::function<bool()> granted;
    };
    // The inner lambda copies name and value, since it is called long after storedIs has returned.
    auto storedIs = [this](const char* name, int value) {
        return [this, name, value] { return stored(name) == value; };
    };
    // Types 4 to 9 fill the booster slots 1 to 6, that is type minus 3, while slot 0 belongs to
    // type 17. The unlimited-lives types work out at 3600 per reward for type 10, 1800 for type 11
    // and 7200 for type 12.
    const Case cases[] = {
        {1, 2, storedIs("DB_LoveCount", 7)},
        {2, 500, storedIs("DB_GB", 500)},
        {3, 60, storedIs("DB_GOLD", 60)},
        {4, 1, storedIs("DB_Skill_Count_1", 1)},
        {5, 2, storedIs("DB_Skill_Count_2", 2)},
        {6, 3, storedIs("DB_Skill_Count_3", 3)},
        {7, 4, storedIs("DB_Skill_Count_4", 4)},
        {8, 5, storedIs("DB_Skill_Count_5", 5)},
        {9, 6, storedIs("DB_Skill_Count_6", 6)},
        {10, 2, [this] { return user().getLoveInfinite() == 7200; }},
        {11, 3, [this] { return user().getLoveInfinite() == 5400; }},
        {12, 1, [this] { return user().getLoveInfinite() == 7200; }},
        {13, 2, storedIs("DB_LvyeZhuanpan", 2)},
        {14, 2, storedIs("DB_HuaShuiCount", 10)},   // hua4 row 2: 5 per reward
        {15, 3, storedIs("DB_HuaFeiCount", 15)},    // hua4 row 3: 5 per reward
        {16, 1, [this] { return stored("iFeiliaoDoubleiTime") == now() + 3600; }},
        {17, 4, storedIs("DB_Skill_Count_0", 4)},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty player.
        eng().prefs().deleteAll();
        // Deleting the stored values does not touch the recorders, so the sounds and the event
        // count are reset by hand. The five lives saved in the set-up are gone as well; type 1
        // still reaches 7 because an empty player reads as having five.
        sound->played.clear();
        events = 0;
        // Made anew for each row, so a record logged by an earlier type cannot satisfy this row's
        // check.
        engine::LogRecorder log;
        granter().addRewardAll(c.type, c.count, nullptr, false, "free", "taskobj", 0);
        EXPECT_TRUE(c.granted()) << "type " << c.type;
        EXPECT_EQ(sound->count("ui_reward"), 1) << "type " << c.type;
        EXPECT_EQ(events, 1) << "type " << c.type;
        EXPECT_TRUE(show->shown.empty()) << "type " << c.type;
        EXPECT_TRUE(log.contains("logtypes,  rewardskill|sendtype,free|localid,taskobj|skillid," +
                                 std::to_string(c.type) + "|skillcount," + std::to_string(c.count)))
            << "type " << c.type;
    }
}

TEST_F(ChinaPayTest, UnknownTypesAreLoggedAndAnnouncedOnly) {
    // Values on both sides of the known range 1 to 17. The fly-in is asked for here, and still
    // nothing is shown and no sound is played.
    for (int type : {0, 18, 21, -3}) {
        engine::LogRecorder log;
        granter().addRewardAll(type, 5, nullptr, true, "def", "def", 0);
        EXPECT_TRUE(log.contains("skillid," + std::to_string(type) + "|skillcount,5")) << type;
    }
    // One event for each of the four types: the announcement does not depend on whether anything
    // was granted.
    EXPECT_EQ(events, 4);
    EXPECT_EQ(sound->count("ui_reward"), 0);
    EXPECT_TRUE(show->shown.empty());
    EXPECT_EQ(stored("DB_LoveCount"), 5);
    EXPECT_EQ(stored("DB_GOLD"), 0);
}

// For a booster, a count of 100 is a code and not an amount. Type 5 is slot 2, whose ordinary
// stock stays at 0, while one booster running for 86400 seconds, a day, is added.
TEST_F(ChinaPayTest, BoosterCodeHundredGivesOneTimedBooster) {
    granter().addRewardAll(5, 100, nullptr, false, "def", "def", 0);
    EXPECT_EQ(stored("DB_Skill_Count_2"), 0);
    EXPECT_EQ(wallet().GetSkillTimeCount(2), 1);
    // With a single timed booster the stored list is just its end time written as text.
    EXPECT_EQ(SkillTimeList::Read(2), std::to_string(now() + 86400));
}

TEST_F(ChinaPayTest, FlyInAroundTheGrant) {
    engine::Node* anchor = eng().createNode("anchor");
    // Diamonds are added before their fly-in; anything else after it.
    struct Watch : coretest::RecordingRewardShow {
        std::vector<int> goldSeen;
        void ShowProp(const std::vector<std::pair<int, int>>& r, engine::Node* a) override {
            // Adds both balances at the moment of the fly-in, which reveals the order. The first
            // grant shows 40 because the diamonds are already stored; the second shows 40 again
            // because its 70 are not. The opposite order would give 0 and 110.
            goldSeen.push_back(DataManager::Instance().GetUserDataI("DB_GB") + DataManager::Instance().GetUserDataI("DB_GOLD"));
            RecordingRewardShow::ShowProp(r, a);
        }
    };
    // Takes the place of the recorder from the set-up, so the fly-ins must be read from watch and
    // not from the fixture's show.
    auto* watch = publish<Watch>(BaseUIAnimation::action);
    granter().addRewardAll(3, 40, anchor, true, "def", "def", 0);
    granter().addRewardAll(2, 70, anchor, true, "def", "def", 0);
    ASSERT_EQ(watch->shown.size(), 2u);
    EXPECT_EQ(watch->goldSeen, (std::vector<int>{40, 40}));
    EXPECT_EQ(watch->shown[0].first, (std::vector<std::pair<int, int>>{{3, 40}}));
    EXPECT_EQ(watch->shown[0].second, anchor);

    // Without the fly-in the diamonds and the sound still come.
    granter().addRewardAll(3, 5, nullptr, false, "def", "def", 0);
    EXPECT_EQ(stored("DB_GOLD"), 45);
    EXPECT_EQ(watch->shown.size(), 2u);
    // One sound for each of the three grants, with or without the fly-in.
    EXPECT_EQ(sound->count("ui_reward"), 3);
}

// A refresh needs both the shop panel and a level on screen. Of the three grants made during the
// level, the two that change a balance refresh the panel and the booster does not, hence 2.
TEST_F(ChinaPayTest, ShopPanelBalancesRefreshInALevel) {
    auto* panel = publish<coretest::RecordingShopPanel>(ChinaShopPanel::panel);
    granter().addRewardAll(2, 10, nullptr, false, "def", "def", 0);
    EXPECT_EQ(panel->refreshes, 0);  // no level on screen
    publish<coretest::RecordingGameUI>(GameUI::action);
    granter().addRewardAll(2, 10, nullptr, false, "def", "def", 0);
    granter().addRewardAll(3, 10, nullptr, false, "def", "def", 0);
    granter().addRewardAll(4, 10, nullptr, false, "def", "def", 0);
    EXPECT_EQ(panel->refreshes, 2);
}

TEST_F(ChinaPayTest, FlowerRewardsGoThroughTheFlowerScreenWhenItIsThere) {
    auto* flower = publish<coretest::RecordingFlower>(HuaGame::action);
    granter().addRewardAll(14, 2, nullptr, false, "def", "def", 0);
    granter().addRewardAll(15, 1, nullptr, false, "def", "def", 0);
    granter().addRewardAll(16, 1, nullptr, false, "def", "def", 0);
    // The screen receives amounts already multiplied by the table's 5 per reward: two of type 14
    // arrive as 10, one of type 15 as 5. Type 16 makes the screen set itself up again.
    EXPECT_EQ(flower->calls, (std::vector<std::string>{"AddShui 10", "AddFei 5", "InitHua false"}));
    // With the screen present the granter leaves storing to it, and the recorder stores nothing. A
    // value here would mean that the water was being added twice.
    EXPECT_EQ(stored("DB_HuaShuiCount"), 0);
}

TEST_F(ChinaPayTest, FlowerRewardsWithoutTheFlowerScreenAreKept) {
    // No flower planted: the stock grows, its clock stays stopped.
    granter().addRewardAll(14, 1, nullptr, false, "def", "def", 0);
    EXPECT_EQ(stored("DB_HuaShuiCount"), 5);
    EXPECT_EQ(stored("DB_HuaShuiStarTime"), 0);
    // A planted flower starts absorbing from now; a running clock is left alone.
    data().SaveUserDate("DB_NowHuaID", 2);
    granter().addRewardAll(14, 1, nullptr, false, "def", "def", 0);
    EXPECT_EQ(stored("DB_HuaShuiCount"), 10);
    EXPECT_EQ(stored("DB_HuaShuiStarTime"), now());
    // Moves time on so that a clock wrongly restarted by the next grant would differ from the one
    // already running.
    clock().advance(100);
    granter().addRewardAll(14, 1, nullptr, false, "def", "def", 0);
    EXPECT_EQ(stored("DB_HuaShuiStarTime"), now() - 100);
    granter().addRewardAll(15, 2, nullptr, false, "def", "def", 0);
    EXPECT_EQ(stored("DB_HuaFeiCount"), 10);
    // Type 15 has a clock of its own, which starts now even though the one for type 14 has been
    // running for 100 seconds.
    EXPECT_EQ(stored("DB_HuaFeiStarTime"), now());
}

// A cell holds type|count pairs separated by F. An empty part, as left by a doubled or trailing F,
// is skipped without an error.
TEST_F(ChinaPayTest, RewardCells) {
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(ChinaPay::ParseRewardCell("2|100F3|5"), (Pairs{{2, 100}, {3, 5}}));
    EXPECT_EQ(ChinaPay::ParseRewardCell("5|3"), (Pairs{{5, 3}}));
    EXPECT_EQ(ChinaPay::ParseRewardCell(""), Pairs{});
    EXPECT_EQ(ChinaPay::ParseRewardCell("2|100FF3|5F"), (Pairs{{2, 100}, {3, 5}}));
    engine::LogRecorder log;
    // Three parts are malformed: a count that is no number, a part with one field and a part with
    // three. Each is logged and dropped, and the good pair after them is still read.
    EXPECT_EQ(ChinaPay::ParseRewardCell("2|xF7F3|5|1F4|1"), (Pairs{{4, 1}}));
    EXPECT_EQ(log.count(engine::LogKind::Error), 3u);
}

TEST_F(ChinaPayTest, TwentyFourHourGift) {
    // Counts the button refreshes that the gift asks for, in place of the real method.
    struct Gift : xinshou {
        int refreshes = 0;
        void ResUIBtn() override { ++refreshes; }
    };
    auto* map = publish<coretest::RecordingMap>(MapUI::action);
    auto* gift = publish<Gift>(xinshou::action);
    granter().CallReward24();
    EXPECT_EQ(wallet().GetSkillCount(2), 3);
    EXPECT_EQ(stored("DB_GOLD"), 100);
    EXPECT_EQ(stored("DB_GB"), 1000);
    ASSERT_EQ(show->shown.size(), 1u);
    // The three rewards fly in together in a single call, in this order and from the map's node,
    // although they are granted one by one, as the three sounds and three events below show.
    EXPECT_EQ(show->shown[0].first, (std::vector<std::pair<int, int>>{{5, 3}, {3, 100}, {2, 1000}}));
    EXPECT_EQ(show->shown[0].second, &map->node());
    EXPECT_EQ(sound->count("ui_reward"), 3);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(gift->refreshes, 1);
}

TEST_F(ChinaPayTest, OtherBundles) {
    auto* map = publish<coretest::RecordingMap>(MapUI::action);
    // Raised beforehand so that the check after the call proves that the pack lowers it; the
    // stored mark records that the pack was taken.
    map->isCanXinshoulibao = true;
    granter().CallNovicepacks();
    EXPECT_FALSE(map->isCanXinshoulibao);
    EXPECT_EQ(stored("DB_XINSHOULIBAO"), 1);
    EXPECT_EQ(stored("DB_GB"), 1000);
    // Checks the sum over the first three boosters, so the split between them is left open.
    EXPECT_EQ(wallet().GetSkillCount(1) + wallet().GetSkillCount(2) + wallet().GetSkillCount(3), 3);
    EXPECT_EQ(show->shown.size(), 1u);

    granter().ShopUIdaoju6();  // five lives, each shown by itself
    EXPECT_EQ(stored("DB_LoveCount"), 10);
    EXPECT_EQ(show->shown.size(), 2u);

    granter().cdkey2();
    EXPECT_EQ(stored("DB_GOLD"), 88);
    EXPECT_EQ(show->shown.size(), 3u);
    granter().cdkey8();  // sound only
    // The balance still holds the 88 from the code before, so the expected value is the sum of
    // both.
    EXPECT_EQ(stored("DB_GOLD"), 88 + 3988);
    EXPECT_EQ(show->shown.size(), 3u);
}

// Unlike the general grant, this one sends no event. With both flags false the sound is played but
// nothing is stored or shown; with both true the 30 are stored and shown.
TEST_F(ChinaPayTest, DiamondsOnTheSide) {
    granter().addReward3(30, nullptr, false, false);
    EXPECT_EQ(stored("DB_GOLD"), 0);
    granter().addReward3(30, nullptr, true, true);
    EXPECT_EQ(stored("DB_GOLD"), 30);
    EXPECT_EQ(show->shown.size(), 1u);
    EXPECT_EQ(sound->count("ui_reward"), 2);
    EXPECT_EQ(events, 0);
}

// Uses the base fixture, so the recorders of the other tests are absent, and puts the granter on a
// node of its own. The diamond grant must log an error and return, and the granter must remain
// usable for the next call.
TEST_F(CoreTest, WithoutAWalletAGrantIsLoggedNotCrashed) {
    ChinaPay* granterOnly = eng().createNode("granter")->addComponent<ChinaPay>();
    engine::LogRecorder log;
    granterOnly->addRewardAll(3, 10, nullptr, true, "def", "def", 0);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "no wallet"));
    granterOnly->addRewardAll(1, 1, nullptr, false, "def", "def", 0);  // lives need no wallet
    // No lives were saved beforehand here, so this is the starting five plus the one granted.
    EXPECT_EQ(stored("DB_LoveCount"), 6);
}

}  // namespace
