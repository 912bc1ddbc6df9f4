// The older window manager: the one-window rule and its exceptions, the
// remembered second window, closing, and what a missing template leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/LevelManager.h"
#include "engine/template/ComponentRegistry.h"
#include "level/GameUI.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/SkeletonUI.h"
#include "presentation/windows/UIPathDefines.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// The tests drive the manager through windows() and read the outcome from its table of open
// windows, the bUiIsOpen flag and the remembered kinds in UIManager::oldUI. Most checks need no
// frame step, because opening and closing update these within the call; only the destruction of a
// closed window's node waits for the end of the frame.
class UIManagerTest : public WindowTest {};

TEST_F(UIManagerTest, OpenCreatesTheWindowAtOnceAndMarksItOpen) {
    windows().OpenUI(EnumUIType::AskLivesUI);

    engine::Node* window = windowOf(EnumUIType::AskLivesUI);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(data().bUiIsOpen);
    auto* ui = window->getComponent<SkeletonUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetUIType(), EnumUIType::AskLivesUI);
    // No frame has been stepped yet, so the window exists and is registered while its state is
    // still Loading.
    EXPECT_EQ(ui->State(), EnumObjectState::Loading);
    EXPECT_NE(window->findChild("mask"), nullptr);
    EXPECT_NE(window->findChild("Panel"), nullptr);
}

TEST_F(UIManagerTest, WhileAWindowIsOpenOnlyTheFiveKindsOpen) {
    windows().OpenUI(EnumUIType::WinUI);
    ASSERT_TRUE(windows().IsOpen(EnumUIType::WinUI));

    // Nothing is closed between the rows. The three refused kinds are tried against WinUI alone,
    // and the five accepted ones then pile up on top of it and of each other.
    const struct {
        EnumUIType type;
        bool opens;
    } cases[] = {
        {EnumUIType::PlayUI, false},     {EnumUIType::LoseUI, false},  {EnumUIType::ShopUI, false},
        {EnumUIType::BuyDaojuUI, true},  {EnumUIType::cdkeyUI, true},  {EnumUIType::MapRewardUI, true},
        {EnumUIType::LanguageUI, true},  {EnumUIType::aboutChinaUI, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(c.type)));
        windows().OpenUI(c.type);
        EXPECT_EQ(windows().IsOpen(c.type), c.opens);
    }
}

TEST_F(UIManagerTest, ARefusedOpenStillPlaysItsSound) {
    RecordingSound& sound = installSound();
    windows().OpenUI(EnumUIType::LoseUI);
    // Drops the sound of LoseUI's own opening, so the comparison below sees only what the refused
    // call played.
    sound.played.clear();

    windows().OpenUI(EnumUIType::PlayUI);

    EXPECT_FALSE(windows().IsOpen(EnumUIType::PlayUI));
    EXPECT_EQ(sound.played, std::vector<std::string>{"ui_popup_start_level_appear"});
}

TEST_F(UIManagerTest, OpeningSoundFollowsTheKind) {
    RecordingSound& sound = installSound();
    // The windows stay open from row to row. That does not disturb the result, since a refused
    // open plays its sound too; an empty list means the kind opens silently.
    const struct {
        EnumUIType type;
        std::vector<std::string> sounds;
    } cases[] = {
        {EnumUIType::PlayUI, {"ui_popup_start_level_appear"}},
        {EnumUIType::GuideMaxUI, {}},
        {EnumUIType::GuideMinUI, {}},
        {EnumUIType::ChinaShopUI, {}},
        {EnumUIType::LoseUI, {"ui_info_swoop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(c.type)));
        sound.played.clear();
        windows().OpenUI(c.type);
        EXPECT_EQ(sound.played, c.sounds);
    }
}

TEST_F(UIManagerTest, SettingsPanelOpenLetsOnlyTheFiveKindsThrough) {
    // The manager looks at both the drawer's static handle and its open flag, so the test sets up
    // both.
    eng().createNode("Settings")->addComponent<SettingPanelUI>();
    SettingPanelUI::action = eng().find("Settings")->getComponent<SettingPanelUI>();
    SettingPanelUI::bSettingPanelUIOpen = true;

    windows().OpenUI(EnumUIType::PlayUI);
    EXPECT_FALSE(windows().IsOpen(EnumUIType::PlayUI));
    windows().OpenUI(EnumUIType::LanguageUI);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::LanguageUI));

    // The flag alone, without the drawer, refuses nothing.
    windows().CloseUIAll();
    // Reset by hand so that nothing but the settings flag, which is still true, could refuse
    // PlayUI below.
    data().bUiIsOpen = false;
    // Destroyed at once rather than at the end of the frame, so the drawer is already gone when
    // the next open asks for it.
    eng().destroyImmediate(eng().find("Settings"));
    windows().OpenUI(EnumUIType::PlayUI);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::PlayUI));
}

TEST_F(UIManagerTest, NothingOpensWhileTheAvatarWalks) {
    // This block is stricter than the one-window rule: even LanguageUI, one of the five kinds that
    // open over others, is turned away and leaves neither an entry nor the flag.
    data().bGrilMoveing = true;
    windows().OpenUI(EnumUIType::LanguageUI);
    EXPECT_TRUE(windows().dicOpenUIs.empty());
    EXPECT_FALSE(data().bUiIsOpen);
}

TEST_F(UIManagerTest, OpeningClearsTheHeldButtonFlag) {
    service().bbtnDown = true;
    windows().OpenUI(EnumUIType::PlayUI);
    EXPECT_FALSE(service().bbtnDown);
}

TEST_F(UIManagerTest, RatingWindowTakesTheWinWindowsPlace) {
    EditionFlags store = kEdition;
    store.bChinaIos = false;
    // The first two rows meet every condition, and level 40 shows that the upper limit is
    // inclusive. Each later row breaks just one: level 41, two stars, a stored score of 1, a
    // rating window already marked open, or the China iOS edition.
    const struct {
        EditionFlags edition;
        int level, stars, googleScore;
        bool rateUsOpen;
        EnumUIType opened;
    } cases[] = {
        {store, 7, 3, 0, false, EnumUIType::RateUsUI},
        {store, 40, 3, 0, false, EnumUIType::RateUsUI},
        {store, 41, 3, 0, false, EnumUIType::WinUI},
        {store, 20, 2, 0, false, EnumUIType::WinUI},
        {store, 20, 3, 1, false, EnumUIType::WinUI},
        {store, 20, 3, 0, true, EnumUIType::WinUI},
        {kEdition, 20, 3, 0, false, EnumUIType::WinUI},  // China iOS keeps the win window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " stars " << c.stars);
        // Table and flag are emptied before each row; otherwise the window of the previous row
        // would block this one or spoil the count of one below.
        windows().CloseUIAll();
        windows().dicOpenUIs.clear();
        data().bUiIsOpen = false;
        windows().edition = c.edition;
        // Level, stars and score must be in place before the call, because the choice between the
        // two windows is made while opening.
        LevelManager::Instance().iNowSelectLevelIndex = c.level;
        LevelManager::Instance().iNowStar = c.stars;
        data().SaveUserDate("DB_Google_Score", c.googleScore);
        data().bRateUsUIOpen = c.rateUsOpen;

        windows().OpenUI(EnumUIType::WinUI);

        // Exactly one entry shows that the rating window replaces the win window instead of
        // joining it.
        ASSERT_EQ(windows().dicOpenUIs.size(), 1u);
        EXPECT_EQ(windows().dicOpenUIs.front().first, c.opened);
    }
}

// Replaces the level display's boss reward with a counter, so the test can tell how often the
// manager asked for it.
class BossDisplay : public GameUI {
public:
    int rewards = 0;
    void BossReward() override { ++rewards; }
};

TEST_F(UIManagerTest, FlowerBossWinOpensNoWindowAndRewardsOncePerFlag) {
    auto* display = eng().createNode("GameUI")->addComponent<BossDisplay>();
    GameUI::action = display;
    LevelManager& level = LevelManager::Instance();
    level.bBossHuang = true;
    // A one-shot flag: the first open pays the reward and clears it, so the second open below pays
    // nothing.
    level.bBossHuangReward = true;
    data().SaveUserDate("iinitjiankang", 30);
    data().SaveUserDate("DB_NowHuangChong", 1);

    windows().OpenUI(EnumUIType::WinUI);
    windows().OpenUI(EnumUIType::WinUI);

    EXPECT_TRUE(windows().dicOpenUIs.empty());
    EXPECT_FALSE(data().bUiIsOpen);
    EXPECT_EQ(display->rewards, 1);
    EXPECT_FALSE(level.bBossHuangReward);
    // One reward raised health from 30 to 80. Had the second open paid as well, the value would
    // differ and the counter would read 2.
    EXPECT_EQ(data().GetUserDataI("iinitjiankang"), 80);
    EXPECT_EQ(data().GetUserDataI("DB_NowHuangChong"), 0);
    EXPECT_EQ(data().GetUserDataI("HuangchongbossFirst"), 1);

    // Health stays at most 100.
    level.bBossHuangReward = true;
    // Health is 80 by now, and another gain of 50 would make 130, so the stored value is cut to
    // 100.
    windows().OpenUI(EnumUIType::WinUI);
    EXPECT_EQ(data().GetUserDataI("iinitjiankang"), 100);
    EXPECT_EQ(display->rewards, 2);
}

TEST_F(UIManagerTest, OpeningXWithWRemembersWAndClosingXBringsItBack) {
    windows().OpenUI(EnumUIType::PlayUI);
    // PlayUI hands over to the booster shop and names itself to come back to.
    windows().OpenUI(std::vector{EnumUIType::BuySkillUI, EnumUIType::PlayUI});
    EXPECT_TRUE(windows().IsOpen(EnumUIType::BuySkillUI));
    EXPECT_EQ(UIManager::oldUI[0], EnumUIType::PlayUI);

    // PlayUI's own close leaves the memory alone.
    windows().CloseUI(EnumUIType::PlayUI, false);
    EXPECT_FALSE(windows().IsOpen(EnumUIType::PlayUI));
    EXPECT_EQ(UIManager::oldUI[0], EnumUIType::PlayUI);

    // Closing BuySkillUI by kind leaves the flag clear, so the remembered PlayUI passes the
    // one-window rule and opens again. Its slot then goes back to None, and the reopened window
    // sets the flag once more.
    windows().CloseUI(EnumUIType::BuySkillUI, false);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::PlayUI));
    EXPECT_EQ(UIManager::oldUI[0], EnumUIType::None);
    EXPECT_TRUE(data().bUiIsOpen);
}

TEST_F(UIManagerTest, ABatchIsCreatedLastEntryFirst) {
    windows().OpenUI(std::vector{EnumUIType::BuySkillUI, EnumUIType::PlayUI});
    // The table keeps the order of creation, so PlayUI, last in the list, stands at index 0. With
    // nothing open beforehand, the second entry is created as well as remembered.
    ASSERT_EQ(windows().dicOpenUIs.size(), 2u);
    EXPECT_EQ(windows().dicOpenUIs[0].first, EnumUIType::PlayUI);
    EXPECT_EQ(windows().dicOpenUIs[1].first, EnumUIType::BuySkillUI);
}

TEST_F(UIManagerTest, ClosingTheLoadingCurtainNeverBringsAWindowBack) {
    windows().OpenUI(std::vector{EnumUIType::LoadingbyOut, EnumUIType::PlayUI});
    windows().CloseUI(EnumUIType::PlayUI, false);
    windows().CloseUI(EnumUIType::LoadingbyOut, false);
    EXPECT_FALSE(windows().IsOpen(EnumUIType::PlayUI));
    // The memory is not used up either: the slot still names PlayUI after the curtain has closed.
    EXPECT_EQ(UIManager::oldUI[0], EnumUIType::PlayUI);
}

TEST_F(UIManagerTest, WithFiveWindowsRememberedASixthIsDropped) {
    const EnumUIType remembered[] = {EnumUIType::PlayUI, EnumUIType::WinUI, EnumUIType::LoseUI, EnumUIType::ShopUI,
                                     EnumUIType::SigninUI, EnumUIType::LotteryUI};
    // BuySkillUI is the first entry every time, so only the remembered kind changes. PlayUI to
    // SigninUI fill slots 0 to 4, and LotteryUI finds no room.
    for (EnumUIType w : remembered) windows().OpenUI(std::vector{EnumUIType::BuySkillUI, w});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(UIManager::oldUI[static_cast<std::size_t>(i)], remembered[i]);
    // The sixth slot exists but is not written; it holds TestOne, not LotteryUI.
    EXPECT_EQ(UIManager::oldUI[5], EnumUIType::TestOne);
}

TEST_F(UIManagerTest, ABroughtBackWindowThatIsRefusedIsForgotten) {
    windows().OpenUI(std::vector{EnumUIType::BuySkillUI, EnumUIType::PlayUI});
    windows().CloseUI(EnumUIType::PlayUI, false);
    windows().OpenUI(EnumUIType::cdkeyUI);  // one of the five, keeps the flag set
    // A close by object leaves the window-open flag set, so PlayUI is refused.
    windows().CloseUI(EnumUIType::BuySkillUI, windowOf(EnumUIType::BuySkillUI));
    EXPECT_FALSE(windows().IsOpen(EnumUIType::PlayUI));
    // The slot is emptied even though the reopening failed, so no later close will try PlayUI
    // again.
    EXPECT_EQ(UIManager::oldUI[0], EnumUIType::None);
}

TEST_F(UIManagerTest, CloseByKindClearsTheFlagButForGuideMinAndDoubleCloses) {
    // Of the three rows only a plain close of an ordinary kind clears the flag. A double close
    // leaves it set, and so does GuideMinUI even with bDouble false.
    const struct {
        EnumUIType type;
        bool bDouble;
        bool flagAfter;
    } cases[] = {
        {EnumUIType::PlayUI, false, false},
        {EnumUIType::PlayUI, true, true},
        {EnumUIType::GuideMinUI, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(c.type)));
        // The double close leaves the flag set, which would make the manager refuse GuideMinUI in
        // the next row.
        data().bUiIsOpen = false;
        windows().OpenUI(c.type);
        ASSERT_TRUE(windows().IsOpen(c.type));
        windows().CloseUI(c.type, c.bDouble);
        EXPECT_FALSE(windows().IsOpen(c.type));
        EXPECT_EQ(data().bUiIsOpen, c.flagAfter);
    }
}

TEST_F(UIManagerTest, ClosedWindowIsReleasedAndGoneAtTheEndOfTheFrame) {
    windows().OpenUI(EnumUIType::PlayUI);
    // A weak handle is needed because the node is destroyed during the test; a raw pointer could
    // not tell that it is gone.
    engine::Weak<engine::Node> window = windowOf(EnumUIType::PlayUI);
    auto* ui = window->getComponent<BaseUI>();
    std::vector<EnumObjectState> seen;
    // The callback receives the new state and then the old one, and only the new one is recorded.
    // Subscribing after the open keeps the opening's own changes out of the list.
    ui->StateChanged.add([&](BaseUI&, EnumObjectState now, EnumObjectState) { seen.push_back(now); });

    windows().CloseUI(EnumUIType::PlayUI, false);

    EXPECT_EQ(seen, std::vector<EnumObjectState>{EnumObjectState::Closing});
    EXPECT_TRUE(windows().dicOpenUIs.empty());
    // The table entry goes at once, but the node lives until the frame ends, so code still running
    // in this frame can reach it.
    EXPECT_TRUE(window);
    eng().step(1.0f / 60);
    EXPECT_FALSE(window);
}

TEST_F(UIManagerTest, CloseAllEmptiesTheTableAndKeepsTheLoadingWindowAlive) {
    // Three separate one-entry lists are used because the list form is not held back by the window
    // already open, so all three stand side by side.
    windows().OpenUI(std::vector{EnumUIType::LoadingSceneUI});
    windows().OpenUI(std::vector{EnumUIType::PlayUI});
    windows().OpenUI(std::vector{EnumUIType::ShopUI});
    engine::Weak<engine::Node> loading = windowOf(EnumUIType::LoadingSceneUI);
    engine::Weak<engine::Node> play = windowOf(EnumUIType::PlayUI);

    windows().CloseUIAll();
    eng().step(1.0f / 60);

    EXPECT_TRUE(windows().dicOpenUIs.empty());
    // The loading window loses its table entry like the others but keeps its node, so the manager
    // no longer finds it although it still exists.
    EXPECT_TRUE(loading);
    EXPECT_FALSE(play);
}

TEST_F(UIManagerTest, CloseOthersFirstClosesEveryWindow) {
    windows().OpenUI(EnumUIType::ShopUI);
    // PlayUI is not one of the five kinds, so it gets in only because ShopUI is closed before the
    // open is tried.
    windows().OpenUICloseOthers(std::vector{EnumUIType::PlayUI});
    EXPECT_FALSE(windows().IsOpen(EnumUIType::ShopUI));
    EXPECT_TRUE(windows().IsOpen(EnumUIType::PlayUI));
}

TEST_F(UIManagerTest, DomesticEditionTurnsTheCoinShopIntoTheChinaShop) {
    // The fixture's edition is the domestic one. The kind is swapped before the window is
    // registered, so looking it up under the requested kind finds nothing.
    windows().OpenUI(std::vector{EnumUIType::BuyGoldUI});
    EXPECT_TRUE(windows().IsOpen(EnumUIType::ChinaShopUI));
    EXPECT_FALSE(windows().IsOpen(EnumUIType::BuyGoldUI));
}

TEST_F(UIManagerTest, AskingForAWindowThatIsNotOpenLogsAndGivesNothing) {
    // The recorder has to exist before the call whose message it is to catch.
    engine::LogRecorder log;
    EXPECT_EQ(windows().GetUIObject(EnumUIType::AskLivesUI), nullptr);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "dicOpenUIs TryGetValue Failure! _uiType :AskLivesUI"));
    windows().OpenUI(EnumUIType::AskLivesUI);
    EXPECT_NE(windows().GetUI<SkeletonUI>(EnumUIType::AskLivesUI), nullptr);
}

TEST_F(UIManagerTest, AKindWithoutATemplateIsLoggedAndBlocksNothing) {
    engine::LogRecorder log;
    // The value 81 has no template. Neither this nor None may leave the flag set, or PlayUI at the
    // end of the test would be refused.
    windows().OpenUI(static_cast<EnumUIType>(81));
    windows().OpenUI(EnumUIType::None);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "has no template"));
    EXPECT_FALSE(data().bUiIsOpen);
    windows().OpenUI(EnumUIType::PlayUI);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::PlayUI));
}

// ------------------------------------------------------------------ broken templates

class ThrowingUI : public BaseUI {
public:
    EnumUIType GetUIType() const override { return EnumUIType::WinUI; }
    // Fails in the middle of creation; the text of the exception turns up in the log line that the
    // last test looks for.
    void SetUI(const std::vector<std::any>&) override { throw std::runtime_error("no level to show"); }
};

// Windows from a resource folder of the test's own: PlayUI's template is
// missing, LoseUI's has no window behaviour, WinUI's fails while opening.
class BrokenTemplatesTest : public WindowTest {
protected:
    // Does the base fixture's setup itself instead of calling it, because the engine must be built
    // on the temporary folder. The files are written first, then the singletons are reset, and
    // only then is the engine created.
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path ui = root_.path() / "Prefabs" / "UI";
        fs::create_directories(ui);
        const fs::path shipped = engine::Resources::defaultRoot() / "Prefabs" / "UI";
        // Both templates written below build on Common/WindowSkeleton, so the shared folder has to
        // be there.
        fs::copy(shipped / "Common", ui / "Common", fs::copy_options::recursive);
        fs::copy_file(shipped / "RateUsUI.json", ui / "RateUsUI.json");
        // Leaves out the behaviour key, the one difference in form from WinUI.json below. The
        // temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(ui / "LoseUI.json") << R"({"template": "Prefabs/UI/Common/WindowSkeleton", "name": "LoseUI"})";
        std::ofstream(ui / "WinUI.json")
            << R"({"template": "Prefabs/UI/Common/WindowSkeleton", "name": "WinUI", "behaviour": "ThrowingUI"})";
        fs::copy(engine::Resources::defaultRoot() / "Animator", root_.path() / "Animator", fs::copy_options::recursive);
        fs::create_directories(root_.path() / "Data");
        for (const char* table : {"Language.txt", "LanguageLogin.txt", "LanguageStyle_Simplified_Chinese.txt"})
            fs::copy_file(engine::Resources::defaultRoot() / "Data" / table, root_.path() / "Data" / table);
        // The name must match the behaviour given in WinUI.json, since the template refers to the
        // component by that text.
        engine::ComponentRegistry::global().add<ThrowingUI>("ThrowingUI");

        // Singletons outlive a single test, so they are cleared before the new engine exists and
        // carry nothing over from the one before.
        ResetAllSingletonsForTests();
        engine::EngineConfig config = testsupport::headlessConfig();
        config.resourceRoot = root_.path();
        engine_ = std::make_unique<engine::Engine>(config);
        BaseUIAnimation::ResetStatics();
        service_ = eng().createNode("BaseUIAnimation")->addComponent<BaseUIAnimation>();
    }
    // A member of the fixture, so each test gets its own folder, already there when SetUp starts
    // to fill it.
    testsupport::TempDir root_;
};

TEST_F(BrokenTemplatesTest, AMissingTemplateIsLoggedAndLeavesNoWindowOpen) {
    engine::LogRecorder log;
    windows().OpenUI(EnumUIType::PlayUI);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "Prefabs/UI/PlayUI\" of PlayUI is missing"));
    EXPECT_FALSE(data().bUiIsOpen);
    EXPECT_TRUE(windows().dicOpenUIs.empty());

    // Nothing stays blocked by it.
    windows().OpenUI(EnumUIType::RateUsUI);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::RateUsUI));
}

TEST_F(BrokenTemplatesTest, ATemplateWithoutAWindowBehaviourIsLoggedAndRemoved) {
    engine::LogRecorder log;
    windows().OpenUI(EnumUIType::LoseUI);
    // The rejected node is looked for only after a full frame, which gives a destruction due at
    // the end of the frame time to happen.
    eng().step(1.0f / 60);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "has no window behaviour"));
    EXPECT_FALSE(data().bUiIsOpen);
    EXPECT_EQ(eng().find("LoseUI"), nullptr);
}

TEST_F(BrokenTemplatesTest, AFailureWhileCreatingStopsTheBatchAndKeepsTheRestPending) {
    engine::LogRecorder log;
    // Created last entry first: WinUI fails, RateUsUI waits for the next open.
    windows().OpenUI(std::vector{EnumUIType::RateUsUI, EnumUIType::WinUI});
    // The exception does not leave OpenUI: it is caught and written as an ordinary log entry, not
    // as an error.
    EXPECT_TRUE(log.contains(engine::LogKind::Log, "AsyncLoadData error +no level to show"));
    EXPECT_FALSE(windows().IsOpen(EnumUIType::RateUsUI));
    // WinUI was taken off the pending list before it failed, so only RateUsUI remains. It is kept
    // rather than dropped and goes ahead with a later open.
    ASSERT_EQ(windows().stackOpenUIs.size(), 1u);
    EXPECT_EQ(windows().stackOpenUIs.front().UIType, EnumUIType::RateUsUI);
}

}  // namespace
