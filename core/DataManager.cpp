/*
 * Fills the DataManager instance with configuration tables and chapter data, and passes player
 * values to TestScript under keys built by Keys::Plain. LocalStaticLoadData drives the main load:
 * it builds the chapter tables, assigns a ConfigTable to each field in TableList, then collects
 * the chest levels from dDataMapicon. InitMapAndBtnData also reads the stored progress and writes
 * back the chapter it leads to, so player values must be readable before the load starts.
 */
#include "core/DataManager.h"

#include <cstdint>
#include <exception>

#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "core/platform/InitAndroid.h"

// Uses tryGet, so without an engine both settings simply keep their defaults.
void DataManager::Init() {
    if (engine::Engine* e = engine::Engine::tryGet()) {
        errorhttp = e->settings().getString("report.errorhttp");
        Net_Address = e->settings().getString("data.netAddress");
    }
}

// ------------------------------------------------------------------ player values

void DataManager::SaveUserDate(std::string_view name, int value) { TestScript::Instance().SetInt(Keys::Plain(name), value); }
void DataManager::SaveUserDate(std::string_view name, std::string_view value) {
    TestScript::Instance().SetString(Keys::Plain(name), value);
}
void DataManager::SaveUserDate(std::string_view name, float value) {
    TestScript::Instance().SetFloat(Keys::Plain(name), value);
}
int DataManager::GetUserDataI(std::string_view name) const { return TestScript::Instance().GetInt(Keys::Plain(name), 0); }
int DataManager::GetUserDataI(std::string_view name, int min, int max) const {
    return TestScript::Instance().GetIntInRange(Keys::Plain(name), min, max, 0);
}
int DataManager::AddUserData(std::string_view name, long long delta) {
    return TestScript::Instance().AddInt(Keys::Plain(name), delta);
}
void DataManager::SaveUserStamp(std::string_view name, std::int64_t unixSeconds) {
    // Checked before the cast because the stored form is a 32-bit int: 2147483647 passes, while
    // 2147483648 would not survive the narrowing. On refusal the value stored earlier stays.
    if (unixSeconds < 0 || unixSeconds > INT32_MAX) {
        engine::Log::error("DataManager: the time ", unixSeconds, " does not fit the stored form of ", name,
                           "; not stored");
        return;
    }
    SaveUserDate(name, static_cast<int>(unixSeconds));
}
float DataManager::GetUserDataF(std::string_view name) const {
    return TestScript::Instance().GetFloat(Keys::Plain(name), 0.0f);
}
std::string DataManager::GetUserDataS(std::string_view name) const {
    return TestScript::Instance().GetString(Keys::Plain(name), "");
}

// ------------------------------------------------------------------ tables

ConfigTable DataManager::LoadData(std::string_view name) const {
    engine::Log::info("sName=", name);
    auto text = engine::Engine::get().resources().loadText("Data/" + std::string(name));
    // Only a missing resource is handled here; an empty text goes on to Parse, which logs its own
    // header error.
    if (!text) {
        engine::Log::error("LoadData error: table \"", name, "\" is missing; it stays empty");
        return ConfigTable{std::string(name)};
    }
    return ConfigTable::Parse(name, *text);
}

ConfigTable DataManager::LoadData(std::string_view name, std::string_view text) const {
    engine::Log::info("sName=", name);
    return ConfigTable::Parse(name, text);
}

// Pairs member pointers with resource names so that one loop can fill the fields. The names may
// differ: dDataSigninCount comes from "Signin", while dDataSignin gets "Signin_5" in month 5,
// without a leading zero.
std::vector<std::pair<DataManager::TableField, std::string>> DataManager::TableList(int month,
                                                                                   const EditionFlags& edition) {
    return {
        {&DataManager::dDataLanguage, "Language"},
        {&DataManager::dDataLanguageStyle, "LanguageStyle_Simplified_Chinese"},
        {&DataManager::dDataHua1, "hua1"},
        {&DataManager::dDataHua2, "hua2"},
        {&DataManager::dDataHua3, "hua3"},
        {&DataManager::dDataHua4, "hua4"},
        {&DataManager::dDataHua5, "hua5"},
        {&DataManager::dDataHua6, "hua6"},
        {&DataManager::dDatavideoReward, "videoReward"},
        {&DataManager::dDataPayGold, "PayGold"},
        {&DataManager::dBubble, "Bubble"},
        {&DataManager::dDataLevelTypeAndRemark, "levelTypeAndRemark"},
        {&DataManager::dDataUserLevel, "UserLevelManager"},
        {&DataManager::dDataMapBtnConfig, "MapBtnConfig"},
        {&DataManager::dDataMapBtnConfig_min, "MapBtnConfig_min"},
        {&DataManager::dDataplayvideo, "playvideo"},
        {&DataManager::dDataSignin, "Signin_" + std::to_string(month)},
        {&DataManager::dDataSigninCount, "Signin"},
        {&DataManager::dDatashoplb, "shoplb"},
        {&DataManager::dDataBuyDaojuList, "BuyDaojuList"},
        {&DataManager::dDataSigninGG, "signinGG"},
        {&DataManager::dDataBuyDaojuRemark, "BuyDaojuRemark"},
        {&DataManager::dDatazhuanpan, edition.bGooglePay ? "zhuanpanGG" : "zhuanpan"},
        {&DataManager::dDatazhuanpanMoney, edition.bGooglePay ? "zhuanpanMoneyGG" : "zhuanpanMoney"},
        {&DataManager::dDataLotteryNameTest, "LotteryNameTest"},
        {&DataManager::dDataMapReward, "MapReward"},
        {&DataManager::dDataTaskList, "TaskList"},
        {&DataManager::dDataTaskList1, "TaskList1"},
        {&DataManager::dDataNewTaskList, "NewTaskList"},
        {&DataManager::dDataChinaPay, "ChinaPay"},
        {&DataManager::dDataSkillPriceChina, "SkillPriceChina"},
        {&DataManager::dDataSkillPrice, "SkillPrice"},
        {&DataManager::dDataLevelReward, "LevelReward"},
        {&DataManager::dDataMapicon, "Mapicon"},
        {&DataManager::dDataChinaBuyLive, "ChinaBuyLive"},
        {&DataManager::dDataSystemConfig, "SystemConfig"},
        {&DataManager::dDataSignmap31Reward, "Signmap31Reward"},
        {&DataManager::dDataSignmap31, "Signmap31"},
        {&DataManager::dDataSignmap7, "Signmap7"},
    };
}

void DataManager::LocalStaticLoadData() {
    InitMapAndBtnData();
    // The month is taken once: a month that turns while the game runs keeps the old calendar.
    const int month = engine::Engine::get().clock().localNow().month;
    // Assignment replaces the old table whole, so cell pointers taken before a reload are no
    // longer valid. A resource that is missing leaves its field empty, not with its former rows.
    for (const auto& [field, resource] : TableList(month, kEdition)) this->*field = LoadData(resource);
    // The web-data mode (LevelManager::bWwwDataFlag) would fetch the language and
    // flower tables again from Net_Address here; it is off in this edition.
    static_assert(!LevelManager::bWwwDataFlag, "the web-data table loads are not built");

    // Cleared so that a second load keeps no earlier keys. Empty keys are skipped below because a
    // file ending in a line feed yields a last row with an empty key.
    LevelRewardDataCache.clear();
    for (const auto& [key, row] : dDataMapicon)
        if (!key.empty()) LevelRewardDataCache.insert(key);
}

void DataManager::LocalStaticLoadDataForLogin() { dLoginDataLanguage = LoadData("LanguageLogin"); }

void DataManager::LocalStaticLoadDataAudio() { dDataAudio = LoadData("Audio"); }

void DataManager::InitMapAndBtnData() {
    // Entries 0 to 3 are overwritten next, so iMapCount must be at least 4.
    LMapBtnCount.assign(UserManager::iMapCount, 25);
    LMapBtnCount[0] = 10;
    LMapBtnCount[1] = 10;
    LMapBtnCount[2] = 15;
    LMapBtnCount[3] = 15;

    LMapStarBtnID.assign(UserManager::iMapCount, 0);
    // Running sum of the chapter sizes. Entry 4 is 35 + 15 = 50, so the fifth chapter begins at
    // level 51.
    for (int j = 1; j < UserManager::iMapCount; ++j) LMapStarBtnID[j] = LMapStarBtnID[j - 1] + LMapBtnCount[j - 1];
    LMapEndBtnID = LMapStarBtnID;

    dDataLevel_Map.clear();
    int level = 1;
    // Chapters count from 1 here, while LMapBtnCount is indexed from 0. Levels 1 to 10 map to
    // chapter 1, 11 to 20 to chapter 2, 21 to 35 to chapter 3.
    for (int chapter = 1; chapter <= UserManager::iMapCount; ++chapter)
        for (int n = 0; n < LMapBtnCount[chapter - 1]; ++n) dDataLevel_Map[level++] = chapter;

    try {
        // 64-bit, so a corrupt stored maximum cannot overflow the next level's id.
        const std::int64_t passed = GetUserDataI("DB_iNowPassLevelID");
        // A missing value reads as 0 and leaves the stored chapter alone, as does a next level of
        // iMaxLevelID or more. A negative value gets past this test, finds no chapter and ends in
        // the logged error.
        if (passed != 0 && passed + 1 < LevelManager::iMaxLevelID) {
            auto it = dDataLevel_Map.find(static_cast<int>(passed + 1));
            if (it == dDataLevel_Map.end())
                throw ConfigTableError("no chapter holds level " + std::to_string(passed + 1));
            // Stored counting from 0: with level 20 passed, the next is 21, its chapter is 3, and
            // 2 is saved.
            SaveUserDate("DB_iNowMapID", it->second - 1);
        }
    } catch (const std::exception& e) {
        // The chapter tables are complete by now, so a failure costs only the update of the stored
        // chapter.
        engine::Log::error("InitLevel_Map error = ", e.what());
    }
}

// ------------------------------------------------------------------ small methods

void DataManager::ClickHaoping() {
    if (GetUserDataI("DB_bHaoping") != 2) SaveUserDate("DB_bHaoping", 1);
}

void DataManager::SendostrelCheck() {
    // The flag starts as true, so this returns early until something clears it. Where there is no
    // bridge, nothing is sent.
    if (bShowHaopingLogin) return;
    if (InitAndroid* bridge = InitAndroid::action.get()) bridge->ReturnshowMarket("Close");
}
