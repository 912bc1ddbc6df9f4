#include "tests/map/MapSceneFixture.h"

#include "app/GameSetup.h"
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
#include "services/FireBase.h"

namespace maptest {

void MapSceneTest::SetUp() {
    EngineTest::SetUp();
    engine::Log::setEchoLevel(engine::LogKind::Error);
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
        if (eng().time() + kFrame / 2 >= end) break;
        eng().step(kFrame);
    } while (true);
}

}  // namespace maptest
