/*
 * Starts the whole game for each test, lets a test write the player's progress, and then loads the
 * real map scene and steps it frame by frame. Progress is to be stored before enterMap, which
 * resets the record of opened panels and starts the entry clock. From then on run moves time
 * forward and adds each panel that comes on top to that record.
 */
#include "tests/map/MapSceneFixture.h"

#include <algorithm>

#include "app/setup/GameSetup.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "engine/Log.h"
#include "map/MapScene.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/FireBase.h"

namespace maptest {

void MapSceneTest::SetUp() {
    EngineTest::SetUp();
    engine::Log::setEchoLevel(engine::LogKind::Error);
    // Cleared before the install, or a value left by an earlier test would end the wait below at
    // once.
    InitGame::bStartFlag = false;
    BaseUIAnimation::ResetStatics();
    InstallGame(eng());
    ASSERT_TRUE(eng().runUntil([] { return InitGame::bStartFlag; }, 5.0, kFrame));
    TestScript::Instance().SetInt(Keys::Plain("DB_iqiandao7Count"), 8);
    TestScript::Instance().SetInt(Keys::PerDeviceDay("TodayFirstShowMonthSub"), 1);
    DataManager::Instance().iFirstLoginGameLoadCloud = 1;
    setPlayer(20, 1);
}

void MapSceneTest::TearDown() {
    BaseUIAnimation::BuyLiveSaleRule = nullptr;
    FireBase::bDownloadFacebookData = false;
    EngineTest::TearDown();
}

// The extra text is joined straight onto the last row, so it must begin with a line break.
std::string RewardTable(const std::string& more) {
    return "Chapter star rewards,\n"
           "id,Mapid,inumber,iStar,Reward,RewardCount,mapnumber,\n"
           "1,1,1,10,2,220,1!10,\n"
           "2,1,2,20,5,1,1!10,\n"
           "3,1,3,30,3,12,1!10," + more;
}

void MapSceneTest::setChapterStars(int page, int stars) {
    const DataManager& data = DataManager::Instance();
    const int count = data.LMapBtnCount.at(static_cast<std::size_t>(page));
    int first = 1;
    for (int k = 0; k < page; ++k) first += data.LMapBtnCount.at(static_cast<std::size_t>(k));
    for (int level = first; level < first + count; ++level) {
        // Fills level by level: 40 stars give thirteen levels 3, the next 1 and the rest 0. Zeros
        // are written too, which wipes earlier values.
        const int s = std::min(3, std::max(0, stars));
        storeInt("DB_LevelStar_" + std::to_string(level), s);
        stars -= s;
    }
}

void MapSceneTest::setPlayer(int passed, int page) {
    storeInt("DB_iNowPassLevelID", passed);
    storeInt("DB_iNowMapID", page);
    UserManager::Instance().LoadNowPassLevelNumber();
}

int MapSceneTest::storedInt(const std::string& name) { return DataManager::Instance().GetUserDataI(name); }

void MapSceneTest::storeInt(const std::string& name, int value) { DataManager::Instance().SaveUserDate(name, value); }

void MapSceneTest::enterMap() {
    opened.clear();
    lastTop_ = UI::Instance().GetTopPanelType();
    eng().loadScene(MapScene::kSceneName);
    eng().step(kFrame);  // built at the end of this frame
    entryTime_ = eng().time();
    eng().step(kFrame);  // and started in the next
    // Steps no frame, but notes a panel opened by the first ones.
    run(0);
}

double MapSceneTest::sinceEntry() const { return engine_->time() - entryTime_; }

void MapSceneTest::run(double seconds) {
    const double end = eng().time() + seconds;
    do {
        const UIPanelType top = UI::Instance().GetTopPanelType();
        if (top != lastTop_ && top != UIPanelType::NONE)
            opened.push_back({top, sinceEntry(), LevelManager::Instance().iNowSelectLevelIndex});
        lastTop_ = top;
        // Half a frame of tolerance keeps rounding from adding a step: run(0.5) takes 50.
        if (eng().time() + kFrame / 2 >= end) break;
        eng().step(kFrame);
    } while (true);
}

}  // namespace maptest
