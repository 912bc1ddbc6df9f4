// The shipped configuration tables agree with the code that reads them: every
// table the loader names exists and parses cleanly, has the columns its readers
// look up, and the rows they look up by key.
#include <set>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "engine/Log.h"
#include "tests/support/GameFixture.h"

namespace {

// Both ends are included, so numbered("igailv", 1, 5) gives igailv1 to igailv5, and an empty
// prefix gives bare row keys such as "1". A first above last gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// The first list comes in by value, so it can be extended and returned without touching the
// caller's, and calls can be nested as needs() does. Order is kept and duplicates are not removed.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What readers expect of one table. An empty columns or rows list asks for nothing there, yet the
// table must still load without an error and hold at least one row.
struct TableNeeds {
    std::string table;
    std::vector<std::string> columns;
    std::vector<std::string> rows;  // keys readers look up directly
};

// Shared by both tables of texts, so a language added here is demanded of Language and of
// LanguageLogin alike, in the header and in every row.
const std::vector<std::string> kLanguageColumns = {"English", "Simplified_Chinese", "French",  "German",
                                                   "Japanese", "Korean",            "Spanish", "Portuguese",
                                                   "Russian",  "Traditional_Chinese"};

// The list is built afresh on each call. A table that joins DataManager::TableList needs an entry
// here too, or the closing loop of the first test fails; an entry must not be given twice.
std::vector<TableNeeds> needs() {
    std::vector<TableNeeds> out = {
        {"Language", kLanguageColumns, {}},
        {"LanguageLogin", kLanguageColumns, {}},
        {"LanguageStyle_Simplified_Chinese",
         {"Color", "VerifyLocal", "FontSize", "outColor", "outline", "ID_FaceDilate", "ID_OutlineSoftness",
          "characterSpacing", "FaceTexture2D"},
         {}},
        {"hua1", join({"ihuastate1", "ihuastate2"}, join(numbered("igailv", 1, 5), numbered("iReward", 1, 5))),
         numbered("", 1, 4)},
        {"hua2",
         join({"name", "chengzhang", "ishui", "ufei", "iinitshui", "iinitfei", "ijiankang", "iinitjiankang", "iRand"},
              numbered("fayujiangli", 1, 3)),
         numbered("", 1, 6)},
        {"hua3", {"name", "money", "iNum", "ilimited", "img"}, numbered("", 1, 6)},
        {"hua4", {"iConfigData"}, numbered("", 1, 6)},
        {"hua5", {"start", "end"}, {}},
        {"hua6", {"inumber", "sReward"}, numbered("", 1, 5)},
        {"videoReward", {"sReward", "itime"}, numbered("", 1, 9)},
        {"PayGold", {"iMoney", "iGold", "ioskey", "ioskeyus"}, {"PACKAGE00099"}},
        {"levelTypeAndRemark", {"sRemark"}, numbered("", 1, 600)},
        {"UserLevelManager", {"S", "Z", "SL"}, {"1"}},
        {"MapBtnConfig", numbered("map", 1, 26), numbered("", 1, 25)},
        {"MapBtnConfig_min", numbered("Pos", 1, 3), {}},
        {"playvideo", {}, {}},
        {"Signin", {"Type3", "Num3", "Type7", "Num7", "Type14", "Num14", "Type23", "Num23"}, numbered("", 1, 12)},
        {"shoplb", {"sdata"}, numbered("", 1, 3)},
        {"BuyDaojuList", {"iconID", "sale", "oldmoney", "money", "oldgold", "gold", "number", "itype", "title", "remark",
                          "titleen", "remarken"},
         numbered("", 1, 39)},
        {"signinGG", {"icon", "inumber1", "reward", "inumber2"}, numbered("", 1, 21)},
        {"BuyDaojuRemark", {"name", "remark"}, numbered("", 3, 9)},
        {"zhuanpanGG", join({"icon", "inumber", "name", "nameen"}, numbered("imax", 0, 4)), numbered("", 1, 10)},
        {"zhuanpanMoneyGG", {"Type", "money", "UpText"}, numbered("", 0, 4)},
        {"LotteryNameTest", {}, {}},
        {"MapReward", {"Mapid", "inumber", "iStar", "Reward", "RewardCount", "mapnumber"}, numbered("", 1, 78)},
        {"TaskList", {"ID", "level", "name", "taskremark", "taskCount", "Type", "Rid", "Rcount", "link"}, {}},
        {"TaskList1", {"Type", "taskCount", "taskremark", "Rid1", "Rcount1", "Rid2", "Rcount2"},
         join(numbered("task", 1, 7), numbered("taskadd", 1, 7))},
        {"NewTaskList", {"remark", "Level", "Reward1", "Reward2"}, {}},
        {"ChinaPay",
         join({"desc", "inumber", "iMoney", "iMoneyios", "iMoneyiosen", "payid", "googlekey", "ioskey", "ioskeyus",
               "iType", "igold", "ilove", "iLoveInfinite", "igb", "iLoveInfinite05", "zhuanshi1", "zhuanshi2"},
              numbered("skill", 1, 7)),
         join(join(numbered("Bubble_GOLD", 1, 5), numbered("Bubble_LB", 1, 4)),
              join(join(numbered("GameSkill", 1, 6), numbered("BuyGang", 1, 4)),
                   join(numbered("Any_Way_Pack_", 1, 3),
                        {"First_Pay", "Live_Pack", "Pack_Pass_12", "Pack_Pass_30", "Pack_Pass_68", "Pack_Pass_128",
                         "Pack_Pass_328", "Pack_Pass_Double_6", "Pack_Pass_Double_12", "Pack_Pass_Double_30",
                         "Pack_Pass_Double_68", "Pack_Pass_Double_128", "Pack_Pass_Double_328", "BuyBubble1",
                         "BuyBubble2", "Fivelives", "TwoHourUnlimitedLives", "VipPlayer", "yiyuantehuilibao",
                         "Adsfree"})))},
        {"SkillPriceChina", {"buyType", "numb1", "numb3", "numb9"}, numbered("", 0, 6)},
        {"SkillPrice", {"buyType", "numb1", "numb3", "numb9"}, numbered("", 0, 6)},
        {"LevelReward", {"RewardID", "RewardCount", "Remark"}, {}},
        {"Mapicon", {"icon", "unicon"}, {}},
        {"ChinaBuyLive", {"Icon", "ilove", "iGold", "iOldMoney", "saleIcon"}, numbered("", 1, 3)},
        {"SystemConfig", {"V"},
         join({"BuyBubble1", "BuyBubble2"}, join(numbered("Gang", 1, 4), numbered("GameSkill", 0, 6)))},
        {"Signmap31Reward", join(numbered("reward", 1, 4), numbered("count", 1, 4)), numbered("", 1, 93)},
        {"Signmap31", {"x", "y"}, numbered("", 1, 31)},
        {"Signmap7", join({"reward"}, join(numbered("reward", 1, 4), numbered("count", 1, 4))), numbered("", 1, 7)},
        {"Audio", {"name"}, {"ButtonClick", "b_boom", "ui_reward", "vo_role_save"}},
    };
    // One calendar for each month. Rows "1" and "28" are the ones asked for because February may
    // have no more than 28 days; days 29 to 31 are left unchecked.
    for (int month = 1; month <= 12; ++month) out.push_back({"Signin_" + std::to_string(month), {"Type", "Num"}, {"1", "28"}});
    return out;
}

// Adds nothing to EngineTest. The name groups the tests, which need a running engine before
// DataManager can load a table.
class ConfigDataTest : public testsupport::EngineTest {};

// The comparison runs one way: what the loader names must appear in needs(), while needs() may
// hold further tables that the list for this edition does not name.
TEST_F(ConfigDataTest, EveryLoadedTableShipsWithItsColumnsAndRows) {
    // Every name the loader asks for in any month, plus the two loaded on their own.
    std::set<std::string> loaded = {"LanguageLogin", "Audio"};
    // The month changes which Signin_ table is listed, so the lists of all twelve months are
    // gathered; the set folds the names they share.
    for (int month = 1; month <= 12; ++month)
        for (const auto& [field, name] : DataManager::TableList(month, kEdition)) loaded.insert(name);
    // Authored with the bubble kinds themselves.
    loaded.erase("Bubble");

    std::set<std::string> checked;
    for (const TableNeeds& need : needs()) {
        SCOPED_TRACE(need.table);
        checked.insert(need.table);
        // A new recorder for each table keeps the error count to that table, so one broken file
        // does not fail the tables after it.
        engine::LogRecorder log;
        // A repeated row key shows up twice here: the loader logs an error, and outside the
        // language tables it also leaves the table empty.
        const ConfigTable table = DataManager::Instance().LoadData(need.table);
        EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
        EXPECT_FALSE(table.empty());
        // This looks at the header alone and reports a lacking column once. Cells are checked row
        // by row below, since a good header says nothing about a line that is too short.
        for (const auto& column : need.columns) EXPECT_TRUE(table.hasColumn(column)) << "column " << column;
        for (const auto& key : need.rows) EXPECT_TRUE(table.contains(key)) << "row " << key;
        for (const auto& [key, row] : table) {
            // An empty key means a stray line feed at the end, which readers would count as a row.
            EXPECT_FALSE(key.empty());
            for (const auto& column : need.columns) EXPECT_TRUE(row.has(column)) << "row " << key << " lacks " << column;
        }
    }
    // A set holds a name once, so a table entered twice in needs() makes the set smaller than the
    // list.
    EXPECT_EQ(checked.size(), needs().size()) << "a table is listed twice";
    for (const auto& name : loaded) EXPECT_TRUE(checked.count(name)) << name << " is loaded but not checked";
}

// Numbers the readers parse must parse; reward cells must be type|count.
TEST_F(ConfigDataTest, NumericCellsParse) {
    auto& data = DataManager::Instance();
    // Columns listed here should also stand in needs(). The loop below dereferences what find()
    // returns, so it counts on the cell being present, which the test above checks for every row.
    const std::vector<std::pair<std::string, std::vector<std::string>>> numeric = {
        {"hua4", {"iConfigData"}},
        {"videoReward", {"itime"}},
        {"UserLevelManager", {"S", "SL"}},
        {"SkillPriceChina", {"buyType", "numb1", "numb3", "numb9"}},
        {"ChinaBuyLive", {"Icon", "ilove", "iGold", "iOldMoney", "saleIcon"}},
        {"SystemConfig", {"V"}},
        {"MapReward", {"Mapid", "inumber", "iStar", "Reward", "RewardCount"}},
        {"LevelReward", {"RewardID", "RewardCount"}},
        {"ChinaPay", {"payid", "iType", "igold", "ilove", "iMoney"}},
        {"Signmap31", {"x", "y"}},
        {"zhuanpanGG", {"icon", "inumber", "imax0", "imax4"}},
    };
    for (const auto& [name, columns] : numeric) {
        const ConfigTable table = data.LoadData(name);
        for (const auto& [key, row] : table)
            for (const auto& column : columns)
                EXPECT_TRUE(ConfigTable::ToInt(*row.find(column))) << name << " " << key << " " << column;
    }
    for (const auto& [key, row] : data.LoadData("videoReward")) {
        const std::string& cell = *row.find("sReward");
        const auto bar = cell.find('|');
        // The test has to stop here when there is no bar. For a cell "5", bar would be npos and
        // bar + 1 would wrap to 0, so both halves below would read "5" and pass.
        ASSERT_NE(bar, std::string::npos) << key;
        // The split is at the first bar, so a cell "1|2|3" leaves "2|3" as its count, which is not
        // a number and fails.
        EXPECT_TRUE(ConfigTable::ToInt(cell.substr(0, bar)) && ConfigTable::ToInt(cell.substr(bar + 1))) << key;
    }
    // Each chapter's last reward row names its first and last level.
    const ConfigTable rewards = data.LoadData("MapReward");
    // The 78 rows are three to a chapter, so row 3 closes chapter 1 and row 78 closes chapter 26.
    // The last chapter starts after 575 levels and has 25, which gives 576!600.
    EXPECT_EQ(rewards.at("3", "mapnumber"), "1!10");
    EXPECT_EQ(rewards.at("78", "mapnumber"), "576!600");
}

}  // namespace
