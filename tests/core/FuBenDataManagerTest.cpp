// The event mode's stored progress: a won event level moves the stored step and
// the won count on together; the event lives are read from the store.
#include "core/DataManager.h"
#include "core/FuBenDataManager.h"
#include "tests/support/GameFixture.h"

namespace {

class FuBenDataManagerTest : public testsupport::EngineTest {
protected:
    FuBenDataManager* create() {
        FuBenDataManager* state = eng().createNode("FuBenDataManager")->addComponent<FuBenDataManager>();
        FuBenDataManager::THIS = state;
        return state;
    }
    DataManager& data() { return DataManager::Instance(); }
};

TEST_F(FuBenDataManagerTest, AWonEventLevelMovesStepAndCountOn) {
    FuBenDataManager* state = create();
    state->AddFuBenProccessAndSuccessConfig();
    EXPECT_EQ(data().GetUserDataI("FuBenProccessConfig"), 1);
    EXPECT_EQ(data().GetUserDataI("SetFuBenProccessSuccessConfig"), 1);
    data().SaveUserDate("FuBenProccessConfig", 6);
    state->AddFuBenProccessAndSuccessConfig();
    EXPECT_EQ(data().GetUserDataI("FuBenProccessConfig"), 7);
    EXPECT_EQ(data().GetUserDataI("SetFuBenProccessSuccessConfig"), 2);
}

TEST_F(FuBenDataManagerTest, TheEventLivesComeFromTheStore) {
    FuBenDataManager* state = create();
    EXPECT_EQ(state->GetFuBenLife(), 0);
    data().SaveUserDate("FuBenLifeCount", 3);
    EXPECT_EQ(state->GetFuBenLife(), 3);
    EXPECT_EQ(state->FuBenLifeCount, 3);
}

}  // namespace
