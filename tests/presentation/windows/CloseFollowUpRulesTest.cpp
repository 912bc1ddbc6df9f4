// What opens after an older window closes, and when: the follow-up rules row
// by row, headless on the manual clock, each row in a fresh game. Times count
// from the close request.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/BubbleSpawner.h"
#include "core/CoroutineController.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "map/OpenScript.h"
#include "modes/flower/HuaGame.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/UIPathDefines.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Runs the steps that follow a window's close on a hand-driven clock and compares what happened,
// and when, with a table. closeWindow() notes the windows already up and starts the time count,
// then asks for the close. Probe looks at windows, panels and the start flag in each late update,
// while spy components and a stub loading scene report calls directly. Both write through mark()
// into one Timeline, which expectTimeline() checks for missing and for unexpected entries.
// freshGame() has to run first, as it rebuilds the engine and attaches the probe.
constexpr float kStep = 0.01f;
// Two and a half steps of kStep, yet small enough to tell a follow-up at 0.5 s from one at 0.6 s.
constexpr double kSlack = 0.025;  // a frame of the probe and the clock's rounding

// What happened after the close, by the first time it was seen:
// "window:PlayUI", "panel:SaleAdUI", "scene:MapScene", "bGameStart", the
// names of the level steps called, and "closed" when the closed window left.
using Timeline = std::map<std::string, double>;
// Points at the fixture's timeline while a game is set up and is null otherwise; mark() then does
// nothing. Being global lets the spies and the scene callback report without knowing the fixture.
Timeline* gTimeline = nullptr;
// Engine time of the close request, which is subtracted from each recorded time.
double gStart = 0;

// Keeps the first sighting only. The probe reports the same open window frame after frame, and
// later reports must not move its time. It also means a timeline cannot show that something
// happened twice.
void mark(const std::string& what) {
    if (gTimeline && !gTimeline->count(what)) (*gTimeline)[what] = engine::Engine::get().time() - gStart;
}

// Looks after the routines of a frame and before its end, so a window opened
// just before a scene change is seen before the change removes it.
class Probe : public engine::Component {
public:
    // Off until the close is asked for, so opening the window under test leaves no entry.
    bool watching = false;  // from the close request on
    EnumUIType closed = EnumUIType::None;
    // Weak, because these windows may be destroyed while the probe is still comparing against
    // them.
    std::vector<engine::Weak<engine::Node>> before;  // windows up when the close was asked for

    void lateUpdate(float) override {
        if (!watching) return;
        UIManager& windows = UIManager::Instance();
        for (const auto& [kind, obj] : windows.dicOpenUIs) {
            engine::Node* node = obj.get();
            if (!node) continue;
            bool old = false;
            // Compares nodes and not kinds, so a second window of a kind that was already up still
            // counts as new. A handle whose node has gone gives null and matches nothing.
            for (const auto& b : before) old = old || b.get() == node;
            if (!old) mark("window:" + std::string(UIPathDefines::Name(kind)));
        }
        // Asked by kind, so "closed" is noted on the first frame in which the window's kind is no
        // longer open.
        if (!windows.IsOpen(closed)) mark("closed");
        // Only the top panel is named, and there is no list of earlier panels: one that was
        // already up before the close would be reported too.
        if (UI::Instance().GetPanelCount() > 0) mark("panel:" + std::string(UIPanelTypeName(UI::Instance().GetTopPanelType())));
        // The start of play is a plain flag with no call to override, so it is polled.
        if (PassLevel* flow = PassLevel::action.get(); flow && flow->bGameStart) mark("bGameStart");
    }
};

// The spies replace a method with a mark, so the step is recorded and its real work does not run.
class SpyDisplay : public GameUI {
public:
    void InitUserSkillAni() override { mark("InitUserSkillAni"); }
};
class SpyGuide : public GameGuide {
public:
    void initGuide() override { mark("initGuide"); }
};
class SpyRedDot : public OpenScript {
public:
    void Resrenwuhongdian() override { mark("Resrenwuhongdian"); }
};
// The board without its set-up: only the win sweep is watched.
class SpyBoard : public BubbleSpawner {
public:
    // The life-cycle methods are emptied, so the component can stand on a bare node with none of
    // the board's parts around it.
    void onEnable() override {}
    void onDisable() override {}
    void start() override {}
    void update(float) override {}
    void lateUpdate(float) override {}
    void WinFallBubble() override { mark("WinFallBubble"); }
};
class SpyFlower : public HuaGame {
public:
    // A list instead of a mark, since it keeps the step number and would show a repeated call.
    std::vector<int> guides;
    void ShowGuide(int index) override { guides.push_back(index); }
};

// The gift packs are reached with bEnios set and bCloseLBForEnIos clear. The other two sets below
// keep bCloseLBForEnIos true.
constexpr EditionFlags kGiftPacksShown{
    .bChinaVersion = true, .bEnios = true, .bCloseLBForEnIos = false, .bGooglePay = true, .bChinaIos = true};
// Differs from the set above in two flags, with bEnios false; the rows about the seven-day reward
// use it.
constexpr EditionFlags kNotEnglishIos{
    .bChinaVersion = true, .bEnios = false, .bCloseLBForEnIos = true, .bGooglePay = true, .bChinaIos = true};
// bChinaVersion false is what matters here: a restart then counts no failure, and the rules end
// before the packs.
constexpr EditionFlags kNotChina{
    .bChinaVersion = false, .bEnios = true, .bCloseLBForEnIos = true, .bGooglePay = true, .bChinaIos = true};

// The helpers are public and two base members are made public again, because the rows' lambdas are
// plain functions that reach the fixture from outside through a reference.
class CloseFollowUpTest : public WindowTest {
public:
    using WindowTest::data;
    using WindowTest::windows;

    // A fresh game for each case: new engine, new singletons.
    void freshGame() {
        // The framework has already run SetUp() for the test, so that game is taken down before a
        // new one is built. The qualified calls go to the base and skip the override below, which
        // would clear gTimeline.
        WindowTest::TearDown();
        WindowTest::SetUp();
        // Takes the place of the real loading scene: it notes which scene was asked for and goes
        // no further, so no map or level is built and nothing there can open windows of its own.
        eng().registerScene(SceneManager::kLoadingScene, [](engine::Engine&) {
            const EnumSceneType target = DataManager::Instance().ChangeSceneType;
            mark(target == EnumSceneType::MapScene    ? "scene:MapScene"
                 : target == EnumSceneType::GameScene ? "scene:GameScene"
                                                      : "scene:other");
            ++sceneChanges;
        });
        // Static data outlives an engine, so this count and the flag below are reset by hand for
        // each game.
        sceneChanges = 0;
        InitGame::bHideSign7Task = false;
        timeline.clear();
        gTimeline = &timeline;
        engine::Node* probeNode = eng().createNode("Probe");
        // Without this a scene change would remove the probe, and whatever happened afterwards
        // would go unseen.
        eng().keepAcrossLoads(probeNode);
        probe = probeNode->addComponent<Probe>();
    }
    void TearDown() override {
        // Cleared before the base tears the engine down, so nothing that runs during the teardown
        // writes to the timeline.
        gTimeline = nullptr;
        InitGame::bHideSign7Task = false;
        WindowTest::TearDown();
    }

    // Opens the window of a kind and lets it reach its first frame.
    BaseUI* openWindow(EnumUIType type) {
        // A window that is already up leaves this flag set, so it is cleared before the next
        // opening. No frame runs in here; callers step the clock themselves.
        data().bUiIsOpen = false;
        windows().OpenUI(type);
        engine::Node* window = windowOf(type);
        return window ? window->getComponent<BaseUI>() : nullptr;
    }
    // Closes it now; the timeline counts from here.
    void closeWindow(BaseUI& window, bool bOpenOther) {
        // Everything is prepared before CloseUI(), because some windows do their follow-up inside
        // that call and it must be timed as 0.0.
        probe->closed = window.GetUIType();
        probe->before.clear();
        // Takes in the closing window as well as any others, so none of them is reported as a
        // follow-up.
        for (const auto& [kind, obj] : windows().dicOpenUIs) probe->before.push_back(obj);
        probe->watching = true;
        gStart = eng().time();
        // The first argument stays false, the ordinary close; the second asks for the window named
        // in OtherOpenUI.
        window.CloseUI(false, bOpenOther);
    }

    void addDisplay() { eng().createNode("GameUI")->addComponent<SpyDisplay>(); }
    // Creates the three objects the ready-go banner's steps need: the real flow controller, whose
    // flag the probe reads, and spies for the display and the tutorial.
    void addGameScene() {
        eng().createNode("PassLevel")->addComponent<PassLevel>();
        addDisplay();
        eng().createNode("GameGuide")->addComponent<SpyGuide>();
    }
    // Set by hand, since the spy's emptied life-cycle methods register nothing.
    void addBoard() { BubbleSpawner::Instance = eng().createNode("BubbleSpawner")->addComponent<SpyBoard>(); }
    void addRedDot() { OpenScript::actionrenwu1 = eng().createNode("renwu")->addComponent<SpyRedDot>(); }
    // Writes a saved value under its key, for rules that read stored progress or a day's sign-in
    // mark.
    void store(const std::string& key, int value) { data().SaveUserDate(key, value); }
    LevelManager& level() { return LevelManager::Instance(); }

    Timeline timeline;
    Probe* probe = nullptr;
    // Static so that the scene callback, which captures nothing, can count.
    static inline int sceneChanges = 0;
};

// Compares both ways: what is listed must have been seen within kSlack of its time, and what was
// seen must be listed. "closed" is the exception and is checked only when the row lists it, so
// most rows can leave it out.
void expectTimeline(const Timeline& seen, const std::vector<std::pair<std::string, double>>& expected) {
    bool wantsClosed = false;
    for (const auto& [what, at] : expected) {
        wantsClosed = wantsClosed || what == "closed";
        auto found = seen.find(what);
        if (found == seen.end()) {
            ADD_FAILURE() << what << " never happened (expected at " << at << " s)";
            // Goes on to the next entry, so one run reports every missing follow-up of a row.
            continue;
        }
        EXPECT_NEAR(found->second, at, kSlack) << what;
    }
    for (const auto& [what, at] : seen) {
        if (what == "closed" && !wantsClosed) continue;
        bool listed = false;
        for (const auto& e : expected) listed = listed || e.first == what;
        EXPECT_TRUE(listed) << what << " happened at " << at << " s, unexpected";
    }
}

// One case of the table. Rows use designated initialisers, so their fields have to be written in
// the order declared here, and whatever a row leaves out keeps its default: the map scene, this
// build's edition and no other window asked for.
struct Row {
    const char* name;
    EnumUIType closed;
    EnumSceneType scene = EnumSceneType::MapScene;
    bool bOpenOther = false;
    EditionFlags edition = kEdition;
    // Runs after the window is created and before its first frame. It is a plain function pointer,
    // so the lambda may not capture.
    void (*given)(CloseFollowUpTest&) = nullptr;
    // Set once the window stands: the level start clears its hand-over flags as it opens.
    void (*givenOpen)(CloseFollowUpTest&) = nullptr;
    // Names as mark() writes them, with seconds from the close request. An empty list claims that
    // nothing follows.
    std::vector<std::pair<std::string, double>> expected;
    // Runs at the end of the watched time, mostly to see which flags were used up and which were
    // left.
    void (*after)(CloseFollowUpTest&) = nullptr;
};

TEST_F(CloseFollowUpTest, EachRuleOpensItsFollowUpOnTime) {
    using T = EnumUIType;
    using S = EnumSceneType;
    // Many rows come in pairs that differ in one flag or in the edition, so a failing row points
    // to the condition that decides it.
    const Row rows[] = {
        // The wait before the close itself.
        {.name = "the level start waits for its longer clip", .closed = T::PlayUI,
         .expected = {{"closed", 0.8}}},
        {.name = "the lives window waits the usual clip", .closed = T::BuyLivesUI,
         .expected = {{"closed", 0.5}}},
        {.name = "nothing applies", .closed = T::AdAwardUI, .expected = {}},

        // The language window opens over any other, so a rule run after a stop would show.
        {.name = "a pending lives sale opens its window and stops", .closed = T::QuitUI, .scene = S::GameScene,
         .bOpenOther = true,
         .given = [](CloseFollowUpTest& t) {
             // Three rules are armed at once: the sale, the named window and the restart. Only the
             // sale's window may appear, which shows that this rule ends the rest.
             t.data().bBuyLiveSale = true;
             t.data().EBuyLiveSale = T::BuyGoldUI;
             t.windows().OtherOpenUI = T::LanguageUI;
             t.level().bRstart = true;
         },
         .expected = {{"window:BuyGoldUI", 0.5}},
         .after = [](CloseFollowUpTest& t) {
             EXPECT_FALSE(t.data().bBuyLiveSale);
             EXPECT_EQ(t.data().EBuyLiveSale, T::None);
             // Still 0, so the quit rule that counts a restart as a failure was not reached.
             EXPECT_EQ(t.level().iFailure, 0);
         }},
        {.name = "a lives sale naming nothing is cleared and the rules go on", .closed = T::AdAwardUI,
         .bOpenOther = true,
         .given = [](CloseFollowUpTest& t) {
             // EBuyLiveSale stays None, so there is no window to open. The flag is cleared all the
             // same, and the named shop opens in the same pass.
             t.data().bBuyLiveSale = true;
             t.windows().OtherOpenUI = T::ShopUI;
         },
         .expected = {{"window:ShopUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_FALSE(t.data().bBuyLiveSale); }},
        {.name = "a lost level names the lives offer", .closed = T::LoseUI, .scene = S::GameScene,
         .given = [](CloseFollowUpTest& t) { t.windows().OtherOpenUI = T::BuyLivesChinaUI; },
         .expected = {{"panel:BuyLivesChinaUI", 0.8}}},
        {.name = "the lives window in a level leaves for the map", .closed = T::BuyLivesChinaUI, .scene = S::GameScene,
         .given = [](CloseFollowUpTest& t) { t.data().bexitGameScene = true; },
         .expected = {{"scene:MapScene", 0.5}}},
        {.name = "the lives window in a level plays again", .closed = T::BuyLivesChinaUI, .scene = S::GameScene,
         .expected = {{"scene:GameScene", 0.5}}},
        {.name = "the level start left for the map, and the rules go on", .closed = T::PlayUI, .scene = S::GameScene,
         .givenOpen = [](CloseFollowUpTest& t) {
             // Both follow-ups are expected at 0.8 s. The panel is seen although the scene is
             // changing, because the probe looks in the late update, before the change takes the
             // panel away.
             t.data().bplayExitMap = true;
             t.data().bopenBuySkillUI = true;
         },
         .expected = {{"scene:MapScene", 0.8}, {"panel:BuySkillUI", 0.8}}},
        {.name = "the shop closed while auto-playing reopens the level start at once", .closed = T::ChinaShopUI,
         .given = [](CloseFollowUpTest& t) { t.data().bAutoPlayGame = true; },
         .expected = {{"window:PlayUI", 0.0}}},
        {.name = "the booster shop hands on to the shop", .closed = T::BuySkillUI,
         .given = [](CloseFollowUpTest& t) { t.data().bChinaShopUIopen1 = true; },
         .expected = {{"window:ChinaShopUI", 0.5}},
         .after = [](CloseFollowUpTest& t) {
             EXPECT_FALSE(t.data().bChinaShopUIopen1);
             // This flag is the way back: when the shop itself closes, it makes the booster panel
             // open again.
             EXPECT_TRUE(t.data().bopenBuySkillUI1);
         }},
        {.name = "the level start hands on to the booster panel", .closed = T::PlayUI,
         .given = [](CloseFollowUpTest& t) { t.data().bopenBuySkillUI = true; },
         .expected = {{"panel:BuySkillUI", 0.8}},
         .after = [](CloseFollowUpTest& t) { EXPECT_FALSE(t.data().bopenBuySkillUI); }},
        {.name = "the booster shop returns to the level start", .closed = T::BuySkillUI,
         .given = [](CloseFollowUpTest& t) { t.data().bOpenplay1 = true; },
         .expected = {{"window:PlayUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_FALSE(t.data().bOpenplay1); }},
        {.name = "the milestone window plays the level after the last passed", .closed = T::NewTaskUI,
         .given = [](CloseFollowUpTest& t) {
             // With 41 as the last level passed, the rule selects 41 + 1 = 42 before it opens the
             // level start.
             t.data().bNewTaskOpenPlay = true;
             t.store("DB_iNowPassLevelID", 41);
         },
         .expected = {{"window:PlayUI", 0.5}},
         .after = [](CloseFollowUpTest& t) {
             EXPECT_EQ(t.level().iNowSelectLevelIndex, 42);
             // The rule leaves its flag set, unlike the booster rows above, which clear theirs.
             EXPECT_TRUE(t.data().bNewTaskOpenPlay);
         }},
        {.name = "the novice tasks refresh their red dot and the rules go on", .closed = T::NewTask1UI,
         .bOpenOther = true,
         .given = [](CloseFollowUpTest& t) {
             // Both entries are due at 0.5 s: refreshing the red dot does not end the rules, so
             // the named shop still opens.
             t.addRedDot();
             t.windows().OtherOpenUI = T::ShopUI;
         },
         .expected = {{"Resrenwuhongdian", 0.5}, {"window:ShopUI", 0.5}}},
        {.name = "the chapter reward plays level 3", .closed = T::MapRewardUI,
         .given = [](CloseFollowUpTest& t) { t.data().bLevel3OpenPlay = true; },
         .expected = {{"window:PlayUI", 0.5}},
         // The rule leaves the flag; the level start it opens clears it as it opens.
         .after = [](CloseFollowUpTest& t) { EXPECT_FALSE(t.data().bLevel3OpenPlay); }},
        {.name = "the sign-in's gift-pack offer stays shut in this build", .closed = T::SignRewardUI,
         .given = [](CloseFollowUpTest& t) { t.data().bSigninUICloseOpen = true; },
         .expected = {},
         .after = [](CloseFollowUpTest& t) { EXPECT_TRUE(t.data().bSigninUICloseOpen); }},
        {.name = "the sign-in hands on to the gift-pack offer where it is shown", .closed = T::SignRewardUI,
         .edition = kGiftPacksShown,
         .given = [](CloseFollowUpTest& t) { t.data().bSigninUICloseOpen = true; },
         .expected = {{"panel:SaleAdUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_FALSE(t.data().bSigninUICloseOpen); }},
        {.name = "the seven-day reward stays shut in this build", .closed = T::SignRewardUI,
         .given = [](CloseFollowUpTest& t) { t.data().bisTestPack = true; },
         .expected = {}},
        {.name = "the sign-in hands on to the seven-day reward outside the English iOS edition",
         .closed = T::SignRewardUI, .edition = kNotEnglishIos,
         .given = [](CloseFollowUpTest& t) { t.data().bisTestPack = true; },
         .expected = {{"panel:SignReward7UI", 0.5}}},
        {.name = "the seven-day reward already signed today stays shut", .closed = T::SignRewardUI,
         .edition = kNotEnglishIos,
         .given = [](CloseFollowUpTest& t) {
             t.data().bisTestPack = true;
             // The key ends in today's day, so the mark holds for one day. The rest equals the row
             // in which the panel opens, so the stored 1 alone keeps it shut.
             t.store("DB_SignOK7" + Util::GetNowTime_Day(), 1);
         },
         .expected = {}},
        {.name = "the seven-day reward needs the network day", .closed = T::SignRewardUI, .edition = kNotEnglishIos,
         .expected = {}},
        {.name = "the seven-day reward hidden stays shut", .closed = T::SignRewardUI, .edition = kNotEnglishIos,
         .given = [](CloseFollowUpTest& t) {
             t.data().bisTestPack = true;
             // A static switch, not part of the saved data; freshGame() puts it back before the
             // next row.
             InitGame::bHideSign7Task = true;
         },
         .expected = {}},
        {.name = "the level start's sale stays shut in this build", .closed = T::PlayUI,
         .given = [](CloseFollowUpTest& t) { t.data().bCloseSaleOpenPlayUI = true; },
         .expected = {}},
        {.name = "the level start hands on to the sale where it is shown", .closed = T::PlayUI,
         .edition = kGiftPacksShown,
         .given = [](CloseFollowUpTest& t) { t.data().bCloseSaleOpenPlayUI = true; },
         .expected = {{"panel:SaleAdUI", 0.8}},
         .after = [](CloseFollowUpTest& t) { EXPECT_TRUE(t.data().bCloseSaleOpenPlayUI); }},
        {.name = "the sale's second pack goes on to the shop", .closed = T::SaleAdUI,
         .given = [](CloseFollowUpTest& t) {
             // The key "Pay2" together with bSaleAdPay2 leads to the shop, and
             // bCloseSaleOpenPlayUI stays set.
             t.data().bCloseSaleOpenPlayUI = true;
             t.data().sale_adKey = "Pay2";
             t.data().bSaleAdPay2 = true;
         },
         .expected = {{"window:ChinaShopUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_TRUE(t.data().bCloseSaleOpenPlayUI); }},
        {.name = "the sale returns to the level start", .closed = T::SaleAdUI,
         .given = [](CloseFollowUpTest& t) {
             // The same as the row above without bSaleAdPay2: the level start opens instead, and
             // the flag is used up.
             t.data().bCloseSaleOpenPlayUI = true;
             t.data().sale_adKey = "Pay2";
         },
         .expected = {{"window:PlayUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_FALSE(t.data().bCloseSaleOpenPlayUI); }},
        {.name = "any window hands on to the sale where it is shown", .closed = T::AdAwardUI,
         .edition = kGiftPacksShown,
         .given = [](CloseFollowUpTest& t) { t.data().bClosePlayUIOpenSale = true; },
         .expected = {{"panel:SaleAdUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_FALSE(t.data().bClosePlayUIOpenSale); }},
        {.name = "the sale after any window stays shut in this build", .closed = T::AdAwardUI,
         .given = [](CloseFollowUpTest& t) { t.data().bClosePlayUIOpenSale = true; },
         .expected = {},
         .after = [](CloseFollowUpTest& t) { EXPECT_TRUE(t.data().bClosePlayUIOpenSale); }},
        {.name = "the named lose window comes a moment after the close", .closed = T::BuyLivesUI, .bOpenOther = true,
         .given = [](CloseFollowUpTest& t) { t.windows().OtherOpenUI = T::LoseUI; },
         .expected = {{"window:LoseUI", 0.6}}},
        {.name = "the named window comes at once and ends the rules", .closed = T::RateUsUI, .bOpenOther = true,
         .given = [](CloseFollowUpTest& t) { t.windows().OtherOpenUI = T::ShopUI; },
         .expected = {{"window:ShopUI", 0.5}}},
        {.name = "a named window in a level leaves the quit rules out", .closed = T::QuitUI, .scene = S::GameScene,
         .bOpenOther = true,
         .given = [](CloseFollowUpTest& t) {
             t.windows().OtherOpenUI = T::ShopUI;
             // On its own this would open the level start and count a failure, as a later row
             // shows. The named window is handled first and ends the rules.
             t.level().bRstart = true;
         },
         .expected = {{"window:ShopUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_EQ(t.level().iFailure, 0); }},
        {.name = "the rating leads to the win window", .closed = T::RateUsUI,
         .expected = {{"window:WinUI", 1.5}}},
        {.name = "the win tip starts the win sweep", .closed = T::TipWinUI, .scene = S::GameScene,
         .given = [](CloseFollowUpTest& t) { t.addBoard(); },
         .expected = {{"WinFallBubble", 0.5}}},
        {.name = "the ready-go banner starts the play", .closed = T::ReadyGoUI, .scene = S::GameScene,
         .given = [](CloseFollowUpTest& t) { t.addGameScene(); },
         .expected = {{"bGameStart", 0.5}, {"InitUserSkillAni", 0.5}, {"initGuide", 0.5}}},
        {.name = "the ranking leads to the win window", .closed = T::FaceBookRankOpenUI,
         .expected = {{"window:WinUI", 0.5}}},
        {.name = "the booster tip leads to the win window", .closed = T::SkillTipUI,
         .expected = {{"window:WinUI", 0.5}}},
        {.name = "lives bought in a level reopen the level start", .closed = T::BuyLivesUI, .scene = S::GameScene,
         .expected = {{"window:PlayUI", 0.6}}},
        {.name = "lives bought on the map open nothing", .closed = T::BuyLivesUI, .expected = {}},
        {.name = "a restart after quitting counts a failure in this build", .closed = T::QuitUI, .scene = S::GameScene,
         .given = [](CloseFollowUpTest& t) { t.level().bRstart = true; },
         .expected = {{"window:PlayUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_EQ(t.level().iFailure, 1); }},
        {.name = "a restart after quitting counts nothing outside the domestic edition", .closed = T::QuitUI,
         .scene = S::GameScene, .edition = kNotChina,
         .given = [](CloseFollowUpTest& t) { t.level().bRstart = true; },
         .expected = {{"window:PlayUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_EQ(t.level().iFailure, 0); }},
        // The quit window's restart leaves for the map with bRstart set: the
        // scene change closes the window, and only the map's own start window opens.
        {.name = "a restart that left for the map opens no second start window", .closed = T::QuitUI,
         .scene = S::MapScene,
         .given = [](CloseFollowUpTest& t) { t.level().bRstart = true; },
         .expected = {},
         .after = [](CloseFollowUpTest& t) { EXPECT_EQ(t.level().iFailure, 0); }},
        {.name = "the reward menu opens what it named", .closed = T::RewardBtnUI,
         .given = [](CloseFollowUpTest& t) { t.data().NextOpenUI = T::ShopUI; },
         .expected = {{"window:ShopUI", 0.5}},
         .after = [](CloseFollowUpTest& t) { EXPECT_EQ(t.data().NextOpenUI, T::None); }},
        {.name = "a redeemed code shows its reward", .closed = T::cdkeyUI,
         // Set while the window is open: it clears the flag when it starts.
         .givenOpen = [](CloseFollowUpTest& t) {
             t.data().bcdkeyReward = true;
             // Named as a decoy: the reward window must open and the shop must not, though
             // NextOpenUI is cleared as well.
             t.data().NextOpenUI = T::ShopUI;
         },
         .expected = {{"window:cdKeyRewardUI", 0.5}},
         .after = [](CloseFollowUpTest& t) {
             EXPECT_FALSE(t.data().bcdkeyReward);
             EXPECT_EQ(t.data().NextOpenUI, T::None);
         }},
        {.name = "the login sale leads to the level start", .closed = T::SaleAdUI,
         .given = [](CloseFollowUpTest& t) { t.data().sale_adKey = "SaleAdUILoginReward"; },
         .expected = {{"window:PlayUI", 0.5}}},
        {.name = "the lives pack not bought opens the lives offer", .closed = T::SaleAdUI,
         .given = [](CloseFollowUpTest& t) { t.data().sale_adKey = "Bubble_LB4"; },
         .expected = {{"panel:BuyLivesChinaUI", 0.5}}},
        {.name = "the lives pack bought opens nothing", .closed = T::SaleAdUI,
         .given = [](CloseFollowUpTest& t) {
             // Same key as the row above, which opens the lives offer; bBuyLB is the single
             // difference and stops it.
             t.data().sale_adKey = "Bubble_LB4";
             t.data().bBuyLB = true;
         },
         .expected = {}},
        {.name = "outside the domestic edition the rules end before the packs", .closed = T::SaleAdUI,
         .edition = kNotChina,
         .given = [](CloseFollowUpTest& t) { t.data().sale_adKey = "Bubble_LB4"; },
         .expected = {}},
        {.name = "the level pack in a level opens the fail tip", .closed = T::SaleAdUI, .scene = S::GameScene,
         .given = [](CloseFollowUpTest& t) {
             // This pack matters only inside a level. The row after the next repeats the key on
             // the map and expects nothing.
             t.data().sale_adKey = "Bubble_LB2";
             t.addDisplay();
         },
         // The fail tip stands a second and hands on to the fail panel.
         .expected = {{"window:TipFailUI", 0.5}, {"panel:Lose", 1.53}}},
        {.name = "the level pack off the level opens nothing", .closed = T::SaleAdUI,
         .given = [](CloseFollowUpTest& t) { t.data().sale_adKey = "Bubble_LB2"; },
         .expected = {}},
        {.name = "the lives window returns to the level start", .closed = T::BuyLivesChinaUI,
         .given = [](CloseFollowUpTest& t) { t.data().OpenPlayForLive = T::PlayUI; },
         .expected = {{"window:PlayUI", 0.5}}},
        {.name = "the lives window over the shop leaves the level start shut", .closed = T::BuyLivesChinaUI,
         .given = [](CloseFollowUpTest& t) {
             t.data().OpenPlayForLive = T::PlayUI;
             // The shop is opened before the close is asked for, so the probe counts it among the
             // old windows and does not report it. Its being open is what keeps the level start
             // from appearing.
             t.openWindow(T::ChinaShopUI);
         },
         .expected = {}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshGame();
        // Edition and scene are set after freshGame(), which replaces the objects that hold them,
        // and before the window opens, so that the opening already sees them.
        service().edition = row.edition;
        data().ChangeSceneType = row.scene;
        BaseUI* window = openWindow(row.closed);
        // Ends the whole test and not just this row, since nothing after it can work without a
        // window.
        ASSERT_NE(window, nullptr);
        if (row.given) row.given(*this);
        // Separates the two set-up hooks: flags that a window clears as it starts would be lost if
        // set before this frame, so those go into givenOpen.
        eng().step(kStep);  // the window's first frame
        if (row.givenOpen) row.givenOpen(*this);
        closeWindow(*window, row.bOpenOther);
        // Runs well past the latest expected time, 1.53 s, so a late follow-up that should not
        // happen is caught too.
        eng().runFor(2.5, kStep);
        expectTimeline(timeline, row.expected);
        if (row.after) row.after(*this);
    }
}

TEST_F(CloseFollowUpTest, AMapChangeDuringTheWaitAfterTheReadyGoBannerSkipsItsStepsWithoutACrash) {
    freshGame();
    data().ChangeSceneType = EnumSceneType::GameScene;
    BaseUI* window = openWindow(EnumUIType::ReadyGoUI);
    ASSERT_NE(window, nullptr);
    addGameScene();
    // EBuyLiveSale is left at None, so the rule clears this flag without opening a window or
    // ending the rules. That makes it a harmless sign that they ran.
    data().bBuyLiveSale = true;  // cleared by an early rule: the rules still run after the change
    eng().step(kStep);
    // Started before the close, so the warnings written during the wait and after it are caught.
    engine::LogRecorder log;
    closeWindow(*window, false);
    eng().runFor(0.2, kStep);
    // Comes 0.2 s into the banner's 0.5 s wait. The flow controller, display and tutorial go with
    // the old scene while the follow-up is still pending.
    SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
    eng().runFor(1.0, kStep);

    EXPECT_EQ(sceneChanges, 1);
    // Proves the objects really went. The steps then have nothing to act on, and each of the three
    // is skipped with its own warning.
    EXPECT_EQ(PassLevel::action.get(), nullptr);
    EXPECT_FALSE(timeline.count("bGameStart"));
    EXPECT_FALSE(timeline.count("InitUserSkillAni"));
    EXPECT_FALSE(timeline.count("initGuide"));
    EXPECT_TRUE(log.contains(engine::LogKind::Warning, "the flow controller is gone after ReadyGoUI closed"));
    EXPECT_TRUE(log.contains(engine::LogKind::Warning, "the in-level display is gone"));
    EXPECT_TRUE(log.contains(engine::LogKind::Warning, "the tutorial is gone"));
    // Cleared by the pending follow-up, so the wait outlived the scene change and the remaining
    // rules were still worked through.
    EXPECT_FALSE(data().bBuyLiveSale);
}

TEST_F(CloseFollowUpTest, TwoTapsOnAClosingLevelStartGiveOneFollowUpAndOneSceneChange) {
    freshGame();
    RecordingSound& sound = installSound();
    data().ChangeSceneType = EnumSceneType::GameScene;
    BaseUI* window = openWindow(EnumUIType::PlayUI);
    ASSERT_NE(window, nullptr);
    eng().step(kStep);
    // Set after the first frame for the same reason as the table's givenOpen rows.
    data().bplayExitMap = true;  // the level start clears it as it opens
    sound.played.clear();
    closeWindow(*window, false);
    eng().runFor(0.3, kStep);
    // At 0.3 s the 0.8 s close clip is still running, so the window is there to take a second
    // request.
    window->CloseUI();  // the second tap, while the close clip plays
    eng().runFor(2.0, kStep);

    // A second follow-up would have asked for the map again. The scene count shows that, where the
    // timeline would hide it behind its first entry.
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "ui_popup_start_level_disappear"), 1);
}

TEST_F(CloseFollowUpTest, ClosesOfTwoWindowsRunTwoFollowUpsSideBySide) {
    freshGame();
    BaseUI* first = openWindow(EnumUIType::RewardBtnUI);
    // Opened while the first window is still up, so both are on the probe's list of old windows
    // when the first one closes.
    BaseUI* second = openWindow(EnumUIType::FaceBookRankOpenUI);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    data().NextOpenUI = EnumUIType::ShopUI;
    eng().step(kStep);
    closeWindow(*first, false);
    eng().runFor(0.2, kStep);
    // Called directly and not through closeWindow(), which would restart the time count. The first
    // request therefore stays the zero point.
    second->CloseUI();
    eng().runFor(2.0, kStep);

    // The first follow-up comes after its own 0.5 s. The second was asked for at 0.2 s and comes
    // at 0.2 + 0.5 = 0.7 s, so neither waits for the other or cancels it.
    expectTimeline(timeline, {{"window:ShopUI", 0.5}, {"window:WinUI", 0.7}});
}

// The shop, the flower shop and the seven-day reward do their after-close
// steps in the window base; the follow-up must not do them a second time.
TEST_F(CloseFollowUpTest, TheAfterCloseStepsOfTheShopsAndTheSevenDayRewardRunOnce) {
    const struct {
        EnumUIType closed;
        void (*given)(CloseFollowUpTest&);
        // The timeline holds first sightings, so a window asked for twice would look the same
        // there; counting the sound tells the two apart.
        const char* openingSound;  // heard once per request to open the window
        const char* opened;
    } cases[] = {
        {EnumUIType::ChinaShopUI, [](CloseFollowUpTest& t) { t.data().bAutoPlayGame = true; },
         "ui_popup_start_level_appear", "window:PlayUI"},
        {EnumUIType::ChinaShopUI,
         [](CloseFollowUpTest& t) {
             t.data().bBuyLiveSale = true;
             t.data().EBuyLiveSale = EnumUIType::BuyLivesUI;
         },
         "ui_info_swoop", "window:BuyLivesUI"},
        {EnumUIType::SignReward7UI, [](CloseFollowUpTest& t) { t.data().Openplay1 = true; },
         "ui_popup_start_level_appear", "window:PlayUI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(c.closed)) + " opening " + c.opened);
        freshGame();
        RecordingSound& sound = installSound();
        BaseUI* window = openWindow(c.closed);
        ASSERT_NE(window, nullptr);
        c.given(*this);
        eng().step(kStep);
        // Emptied after the first frame, so the sounds of opening the tested window are not
        // counted.
        sound.played.clear();
        closeWindow(*window, false);
        eng().runFor(2.0, kStep);
        // Due at 0.0, because these windows do their steps inside CloseUI() and not after a clip.
        expectTimeline(timeline, {{c.opened, 0.0}});
        EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), c.openingSound), 1);
    }

    freshGame();
    auto* flower = eng().createNode("HuaGame")->addComponent<SpyFlower>();
    // Put in the static slot before the shop opens, so the shop's close finds the spy there.
    HuaGame::action = flower;
    BaseUI* shop = openWindow(EnumUIType::HuaShopUI);
    ASSERT_NE(shop, nullptr);
    eng().step(kStep);
    closeWindow(*shop, false);
    eng().runFor(2.0, kStep);
    // Exactly one call, for step 6; a repeat by the follow-up would give two entries.
    EXPECT_EQ(flower->guides, std::vector<int>{6});
}

}  // namespace
