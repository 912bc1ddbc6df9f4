// DataManager: the chapter tables, the table loading as a whole, the run-time
// flag defaults and its two small methods.
#include <filesystem>
#include <fstream>

#include "core/DataManager.h"
#include "core/TestScript.h"
#include "engine/Log.h"
#include "core/platform/InitAndroid.h"
#include "tests/support/GameFixture.h"

namespace {

class DataManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The month picks the calendar table, so the zone must be fixed. The clock starts at the
        // first instant of January in UTC, which is still December one hour further west.
        clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
    }

    DataManager& data() { return DataManager::Instance(); }

    // Rebuilds the engine on a resource folder of our own.
    void useResources(const std::filesystem::path& root) {
        // The engine is torn down and the singletons reset before the new engine exists. A
        // DataManager reference taken earlier is stale after this; call data() again.
        engine_.reset();
        ResetAllSingletonsForTests();
        engine::EngineConfig config = testsupport::headlessConfig();
        config.resourceRoot = root;
        engine_ = std::make_unique<engine::Engine>(config);
        // The clock is set up for the new engine again, as in SetUp.
        clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
    }
};

TEST_F(DataManagerTest, ChapterTables) {
    data().InitMapAndBtnData();
    ASSERT_EQ(data().LMapBtnCount.size(), 26u);
    EXPECT_EQ(data().LMapBtnCount[0], 10);
    EXPECT_EQ(data().LMapBtnCount[3], 15);
    EXPECT_EQ(data().LMapBtnCount[25], 25);
    // Each start is the number of levels in the chapters before it, a running sum of LMapBtnCount:
    // 10, 10, 15, 15, 25 and 25 give 10, 20, 35, 50, 75 and 100.
    const std::vector<int> firstSeven = {0, 10, 20, 35, 50, 75, 100};
    EXPECT_EQ(std::vector<int>(data().LMapStarBtnID.begin(), data().LMapStarBtnID.begin() + 7), firstSeven);
    EXPECT_EQ(data().LMapStarBtnID[25], 575);
    // Both lists hold the same values, so LMapEndBtnID does not give a chapter's last level.
    EXPECT_EQ(data().LMapEndBtnID, data().LMapStarBtnID);
    EXPECT_EQ(data().dDataLevel_Map.size(), 600u);
    // The pairs sit on both sides of the chapter borders: 10 closes chapter 1 and 11 opens chapter
    // 2, 35 closes chapter 3 and 36 opens chapter 4.
    for (auto [level, chapter] : {std::pair{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {35, 3}, {36, 4}, {600, 26}})
        EXPECT_EQ(data().dDataLevel_Map.at(level), chapter) << "level " << level;
    // Levels count from 1 to 600, so neither neighbour may have an entry.
    EXPECT_FALSE(data().dDataLevel_Map.count(0));
    EXPECT_FALSE(data().dDataLevel_Map.count(601));
}

// The stored chapter counts from 0 and belongs to the level after the highest one passed. With 10
// passed, the next level is 11, in chapter 2, so 1 is stored; with 35 passed, level 36 is in
// chapter 4, so 3 is stored. With nothing passed, or 599 and more, the old value stays.
TEST_F(DataManagerTest, StoredChapterFollowsTheHighestPassedLevel) {
    struct Case {
        int passed;
        int storedBefore;
        int after;
    };
    // 599 passed: level 600 is not below 600, so the stored chapter stays.
    for (const Case& c : {Case{3, 9, 0}, Case{10, 9, 1}, Case{35, 9, 3}, Case{598, 9, 25}, Case{599, 9, 9},
                          Case{0, 9, 9}, Case{900, 9, 9}}) {
        data().SaveUserDate("DB_iNowPassLevelID", c.passed);
        // The 9 matches none of the computed chapters, so a value left alone cannot be mistaken
        // for one written anew.
        data().SaveUserDate("DB_iNowMapID", c.storedBefore);
        data().InitMapAndBtnData();
        EXPECT_EQ(data().GetUserDataI("DB_iNowMapID"), c.after) << "passed " << c.passed;
    }
}

TEST_F(DataManagerTest, CorruptStoredLevelIsLoggedAndLeavesTheChapter) {
    engine::LogRecorder log;
    data().SaveUserDate("DB_iNowMapID", 4);
    // A negative level and the largest int. Adding one to the latter to get the next level would
    // overflow, so it has to be refused before that sum.
    for (int passed : {-5, 2147483647}) {
        data().SaveUserDate("DB_iNowPassLevelID", passed);
        data().InitMapAndBtnData();
        EXPECT_EQ(data().GetUserDataI("DB_iNowMapID"), 4);
    }
    // The error gives the key as it is stored, with the 168 prefix that DataManager puts before
    // the name. It is looked for once, after both values.
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "the stored 168DB_iNowPassLevelID is"));
}

TEST_F(DataManagerTest, LoadsEveryTableOfTheGame) {
    engine::LogRecorder log;
    // Three separate loads: the main list, the login texts and the sounds. The recorder is made
    // first so that it hears all of them.
    data().LocalStaticLoadData();
    data().LocalStaticLoadDataForLogin();
    data().LocalStaticLoadDataAudio();
    // The bubble kind table is authored elsewhere; everything else ships here.
    for (const auto& line : log.lines()) {
        if (line.kind == engine::LogKind::Error) {
            // An error passes if its text has Bubble followed by a closing quote; other errors
            // fail and are printed.
            EXPECT_NE(line.text.find("Bubble\""), std::string::npos) << line.text;
        }
    }
    EXPECT_FALSE(data().dDataChinaPay.empty());
    EXPECT_FALSE(data().dDatazhuanpan.empty());
    EXPECT_FALSE(data().dLoginDataLanguage.empty());
    EXPECT_FALSE(data().dDataAudio.empty());
    EXPECT_TRUE(log.contains("sName=Signin_1"));  // the manual clock starts in January
    EXPECT_EQ(data().dDataLevel_Map.size(), 600u);
    // The chest levels, without the empty key.
    EXPECT_EQ(data().LevelRewardDataCache.size(), data().dDataMapicon.size());
    EXPECT_TRUE(data().LevelRewardDataCache.count("5"));
}

TEST_F(DataManagerTest, MonthlyCalendarFollowsTheDeviceMonth) {
    // The time is set before loading, because the month is read while the tables load.
    clock().set(1700000000);  // November 2023
    engine::LogRecorder log;
    data().LocalStaticLoadData();
    EXPECT_TRUE(log.contains("sName=Signin_11"));
    // One row for each day, and November has 30.
    EXPECT_EQ(data().dDataSignin.size(), 30u);
}

TEST_F(DataManagerTest, TableListFollowsTheEdition) {
    // A copy with one flag changed, so the difference between the two lists comes from bGooglePay
    // alone.
    EditionFlags other = kEdition;
    other.bGooglePay = false;
    // Keeps the table names and drops the fields they are loaded into.
    auto names = [](const auto& list) {
        std::vector<std::string> out;
        for (const auto& [field, name] : list) out.push_back(name);
        return out;
    };
    const auto googlePay = names(DataManager::TableList(3, kEdition));
    const auto plain = names(DataManager::TableList(3, other));
    // The exact size makes this fail when a table is added or removed, so it has to be updated
    // together with TableList.
    EXPECT_EQ(googlePay.size(), 39u);
    EXPECT_EQ(googlePay.front(), "Language");
    EXPECT_EQ(googlePay.back(), "Signmap7");
    EXPECT_NE(std::find(googlePay.begin(), googlePay.end(), "zhuanpanGG"), googlePay.end());
    EXPECT_NE(std::find(googlePay.begin(), googlePay.end(), "Signin_3"), googlePay.end());
    // Without the flag the list has zhuanpanMoney and lacks zhuanpanGG, which the list above
    // contains.
    EXPECT_NE(std::find(plain.begin(), plain.end(), "zhuanpanMoney"), plain.end());
    EXPECT_EQ(std::find(plain.begin(), plain.end(), "zhuanpanGG"), plain.end());
}

TEST_F(DataManagerTest, MissingOrBrokenTablesStayEmptyAndTheRestLoad) {
    testsupport::TempDir root;
    std::filesystem::create_directories(root.path() / "Data");
    // A sound table, though its closing line feed will add a row with an empty key. The next file
    // repeats key 1, which costs that table all of its rows.
    std::ofstream(root.path() / "Data" / "Mapicon.txt") << "chests,\nid,icon,unicon,\n5,a,b,\n10,c,d,\n";
    std::ofstream(root.path() / "Data" / "hua4.txt") << "d,\nid,iConfigData,\n1,10,\n1,11,";
    // The files are written first, then the engine is rebuilt on their folder.
    useResources(root.path());

    engine::LogRecorder log;
    data().LocalStaticLoadData();
    // A file that is not there and one that cannot be used are reported with different messages,
    // and neither stops the load: Mapicon is still read.
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "table \"Language\" is missing"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "table \"hua4\" repeats the row key \"1\""));
    EXPECT_TRUE(data().dDataLanguage.empty());
    EXPECT_TRUE(data().dDataHua4.empty());
    // The trailing line feed gives an empty-keyed row, which is no chest level.
    EXPECT_EQ(data().dDataMapicon.size(), 3u);
    // The table has three rows, 5, 10 and the empty key, while the cache takes two of them.
    EXPECT_EQ(data().LevelRewardDataCache, (std::unordered_set<std::string>{"5", "10"}));
}

TEST_F(DataManagerTest, NewProcessStartsFromTheDefaults) {
    // The values hold for an instance no one has changed, so this relies on the test starting with
    // fresh singletons.
    const DataManager& d = data();
    EXPECT_EQ(d.iLoveMaxAll, 5);
    EXPECT_EQ(d.iLoveUse, 1);
    EXPECT_EQ(d.ivo_role_save, 60);
    EXPECT_EQ(d.ivo_role_cheers, 90);
    EXPECT_EQ(d.NextOpenUI, EnumUIType::None);
    EXPECT_EQ(d.OpenPlayForLive, EnumUIType::None);
    EXPECT_EQ(d.EBuyLiveSale, EnumUIType::None);
    // None is -1, so a field that is merely zeroed would not count as None.
    EXPECT_EQ(static_cast<int>(d.EBuyLiveSale), -1);
    EXPECT_EQ(d.ChangeSceneType, EnumSceneType::None);
    EXPECT_TRUE(d.bShowHaopingLogin);
    EXPECT_TRUE(d.bbeibaoFlay);
    EXPECT_TRUE(d.bPayState);
    EXPECT_TRUE(d.bPlayzhizhuOne);
    EXPECT_TRUE(d.bhanguoTestConfig);
    EXPECT_FALSE(d.bUiIsOpen);
    EXPECT_FALSE(d.bisTestPack);
    EXPECT_FALSE(d.bInitUnityConfig1);
    EXPECT_EQ(d.iSkillOpenType, 1);
    EXPECT_EQ(d.iSelectMapRewardID, 1);
    EXPECT_EQ(d.bForced_guidance, 0);
    EXPECT_TRUE(d.CommodityPricesDic.empty());
    EXPECT_EQ(DataManager::ChannelId, "App Store");
    EXPECT_EQ(DataManager::SDBNO, "168");
    EXPECT_TRUE(DataManager::bGooglePay && DataManager::bChinaIos);
    EXPECT_TRUE(kEdition.bChinaVersion && kEdition.bEnios && kEdition.bCloseLBForEnIos);
}

TEST_F(DataManagerTest, ErrorReportAddressIsASetting) {
    // The setting is written before this test first calls data(), so it is in place whenever
    // DataManager looks it up.
    eng().settings().set("report.errorhttp", "http://127.0.0.1/report?");
    EXPECT_EQ(data().errorhttp, "http://127.0.0.1/report?");
}

// Just 0, the unanswered state, moves to 1; a stored 1 or 2 is kept.
TEST_F(DataManagerTest, ClickHaopingKeepsAnAnsweredPrompt) {
    for (auto [before, after] : {std::pair{0, 1}, {1, 1}, {2, 2}}) {
        data().SaveUserDate("DB_bHaoping", before);
        data().ClickHaoping();
        // Read straight from the store, so the key must carry the prefix that SaveUserDate adds by
        // itself.
        EXPECT_EQ(TestScript::Instance().GetInt("168DB_bHaoping"), after) << before;
    }
}

TEST_F(DataManagerTest, SendostrelCheckWithoutTheBridgeDoesNothing) {
    data().bShowHaopingLogin = false;
    // The InitAndroid slot is empty here, and the call must return with the flag as it was.
    data().SendostrelCheck();
    EXPECT_FALSE(data().bShowHaopingLogin);

    // Fills the slot by hand. With the bridge present and the flag true, the call must leave the
    // flag true as well.
    InitAndroid::action = eng().createNode("InitAndroid")->addComponent<InitAndroid>();
    data().bShowHaopingLogin = true;
    data().SendostrelCheck();
    EXPECT_TRUE(data().bShowHaopingLogin);
}

}  // namespace
