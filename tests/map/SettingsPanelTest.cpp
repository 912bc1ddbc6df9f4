// The settings panel and the panels it opens, on the real map: switches, push,
// account id, the support mail and subscription links, help and policy pages,
// the notice panel's cloud save and load, rating and the exit panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/platform/FaceBookApi.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/ExitUIPanel.h"
#include "map/ExternalLinks.h"
#include "map/NoticePanel.h"
#include "map/RateUsPanel.h"
#include "map/set1Panel.h"
#include "map/wanfaPanel.h"
#include "map/zhencePanel.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/localisation/LanguageChange.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "tests/map/MapSceneFixture.h"
#include "tests/map/SettingsTestSupport.h"

namespace maptest {
namespace {

// Checks the settings panel and the panels it leads to by calling their button handlers directly
// on the real map. open() asks for a panel, runs half a second and reads the panel's static slot;
// the tests then compare its texts and pictures, the stored values, the front panel, the links
// opened and the calls recorded by the bridge. The bridge is installed after the map is up and is
// new for each test, but its calls and the links pile up within one. Loops therefore close their
// panels, and clear the calls where they compare them, before the next case.
class SettingsPanelTest : public SettingsMapTest {
protected:
    void SetUp() override {
        SettingsMapTest::SetUp();
        bridge = &InstallRecordingBridge(eng());
    }
    // The slot is passed by reference and read after the frames have run, so it yields the panel
    // that this opening put there. The result is null if no panel registered itself, which is why
    // callers assert it before use.
    template <class P>
    P* open(UIPanelType type, const engine::Weak<P>& slot) {
        UI::Instance().OpenPanel(type);
        run(0.5);
        return slot.get();
    }
    set1Panel* settings() { return open(UIPanelType::set1Panel, set1Panel::panel); }
    // A label that is gone gives a text no test expects, so the comparison fails with a readable
    // message instead of a crash.
    static std::string textOf(const engine::Weak<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
    static std::string pictureOf(const engine::Weak<engine::ui::Image>& i) { return i ? i->sprite().path : "<none>"; }
    // A copy of the links opened so far in this test, not just those of the last press.
    std::vector<std::string> links() { return engine::UrlOpener::of(eng()).opened(); }
    // Expected words come from the same language table the panels use, so the comparisons do not
    // depend on one language's wording.
    std::string text(std::string_view key) { return BaseUIAnimation::action->GetLanguage(key); }

    RecordingBridge* bridge = nullptr;
};

TEST_F(SettingsPanelTest, FirstStartShowsBothSwitchesOnThePushTickAndNoId) {
    set1Panel* panel = settings();
    ASSERT_NE(panel, nullptr);
    // As in the older tab, bSound belongs to the music button and bMusic to the sound button.
    EXPECT_TRUE(panel->bSound);
    EXPECT_TRUE(panel->bMusic);
    EXPECT_EQ(pictureOf(panel->detail.S_MusicBtn_Image), set1Panel::kMusicOn);  // the template's picture
    EXPECT_EQ(pictureOf(panel->detail.S_SoundBtn_Image), set1Panel::kEffectOn);
    EXPECT_TRUE(panel->detail.PushImage_Image->node().activeSelf());
    EXPECT_EQ(textOf(panel->detail.UserIDText_Text), "");
    EXPECT_EQ(textOf(panel->detail.SaveText_Text), text("SettingsBtn1"));
    EXPECT_EQ(textOf(panel->detail.FaceBookText_Text), text("MapSetPanelCon"));
}

TEST_F(SettingsPanelTest, StoredStateShowsIdSwitchesOffAndNoTick) {
    storeInt("DB_MusicSwitch", 0);
    storeInt("DB_SoundSwitch", 0);
    // The push value runs the other way from the two switches: 1 means off, 0 means on.
    storeInt("DBPushState", 1);
    DataManager::Instance().SaveUserDate("DB_GoogleID", "g-123");
    set1Panel* panel = settings();
    ASSERT_NE(panel, nullptr);
    // This panel puts a prefix before the id, while the older tab shows it bare.
    EXPECT_EQ(textOf(panel->detail.UserIDText_Text), "UID:g-123");
    EXPECT_FALSE(panel->bSound);
    EXPECT_FALSE(panel->bMusic);
    EXPECT_EQ(pictureOf(panel->detail.S_MusicBtn_Image), set1Panel::kMusicOff);
    EXPECT_EQ(pictureOf(panel->detail.S_SoundBtn_Image), set1Panel::kEffectOff);
    EXPECT_FALSE(panel->detail.PushImage_Image->node().activeSelf());
}

// The two music presses follow each other with no frames between them and both count: this panel
// has no click gate like the older tab's.
TEST_F(SettingsPanelTest, MusicTappedTwiceStoresOnAgainWithTheOnPicture) {
    set1Panel* panel = settings();
    ASSERT_NE(panel, nullptr);
    panel->OnS_MusicBtn();
    EXPECT_EQ(storedInt("DB_MusicSwitch"), 0);
    EXPECT_EQ(pictureOf(panel->detail.S_MusicBtn_Image), set1Panel::kMusicOff);
    panel->OnS_MusicBtn();
    EXPECT_EQ(storedInt("DB_MusicSwitch"), 1);
    EXPECT_EQ(pictureOf(panel->detail.S_MusicBtn_Image), set1Panel::kMusicOn);
    panel->OnS_SoundBtn();
    EXPECT_EQ(storedInt("DB_SoundSwitch"), 0);
    EXPECT_EQ(pictureOf(panel->detail.S_SoundBtn_Image), set1Panel::kEffectOff);
}

TEST_F(SettingsPanelTest, WithoutAMusicPlayerThePictureChangesAndNothingIsStored) {
    set1Panel* panel = settings();
    ASSERT_NE(panel, nullptr);
    // Empties the music player's slot after the panel has opened, so the press finds no player to
    // work with.
    MusicController::action = static_cast<MusicController*>(nullptr);
    panel->OnS_MusicBtn();
    // The flag and the picture are the panel's own work and change all the same; storing the
    // switch needs the player.
    EXPECT_FALSE(panel->bSound);
    EXPECT_EQ(pictureOf(panel->detail.S_MusicBtn_Image), set1Panel::kMusicOff);
    EXPECT_EQ(storedInt("DB_MusicSwitch"), 1);  // as the music player stored it at start
}

TEST_F(SettingsPanelTest, PushOffStoresBeforeTellingAndOnTellsBeforeStoring) {
    set1Panel* panel = settings();
    ASSERT_NE(panel, nullptr);
    panel->OnS_PushBtn();  // on -> off
    EXPECT_FALSE(panel->detail.PushImage_Image->node().activeSelf());
    EXPECT_EQ(storedInt("DBPushState"), 1);
    panel->OnS_PushBtn();  // off -> on
    EXPECT_TRUE(panel->detail.PushImage_Image->node().activeSelf());
    EXPECT_EQ(storedInt("DBPushState"), 0);
    // Each entry holds the value sent and the value stored at that moment. Off sends 0 with 1
    // already stored; on sends 1 while the store still holds the old 1, and 0 is written
    // afterwards.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"SetPush 0 stored 1", "SetPush 1 stored 1"}));
}

TEST_F(SettingsPanelTest, LanguageChangeRelabelsAndTheSubscriptionStillOpensOnePagePerTap) {
    set1Panel* panel = settings();
    ASSERT_NE(panel, nullptr);
    // Changes the language name and calls the relabelling by hand, so the open panel is relabelled
    // in place instead of being opened again.
    BaseUIAnimation::Language = "Japanese";
    LanguageChange::Set1PanelResLanguage();
    EXPECT_EQ(textOf(panel->detail.SetSetPanelTitle_Text), "設定");
    EXPECT_EQ(textOf(panel->detail.SaveText_Text), text("SettingsBtn1"));
    ASSERT_TRUE(panel->detail.subManageBtn);
    // Goes through the button's click event, not the handler. A relabelling that added the
    // listener a second time would open two pages here.
    panel->detail.subManageBtn->onClick.invoke();
    const std::string page =
        "https://play.google.com/store/account/subscriptions?sku=pack_pass_sub_month&package=com.desktop.bubbleshooter";
    EXPECT_EQ(links(), std::vector<std::string>{page});
    panel->detail.subManageBtn->onClick.invoke();
    // Two taps, two links in all, since the list is not cleared between them.
    EXPECT_EQ(links().size(), 2u);
}

TEST_F(SettingsPanelTest, ContactOpensOneEscapedMailLink) {
    set1Panel* panel = settings();
    ASSERT_NE(panel, nullptr);
    panel->OnS_lianxi();
    // Spaces are written as %20 and the line end as %0D%0A, so the subject and body stay within
    // one link.
    EXPECT_EQ(links(), std::vector<std::string>{
                           "mailto:support@bubbleshooter.example?subject=%E2%98%85Bubble%20Shooter%E2%98%85%20Support%20"
                           "Mail&body=--------------------------------%0D%0A"});
}

TEST_F(SettingsPanelTest, ALinkNoProgramOpensIsToldWithItsAddress) {
    const struct {
        const char* name;
        void (set1Panel::*button)();
        const char* address;
    } cases[] = {
        {"contact", &set1Panel::OnS_lianxi, "support@bubbleshooter.example"},
        {"manage", &set1Panel::SubManageBtnOnClick, "https://"},
    };
    // Makes each launch report failure, as if no program had taken the link, which leads the panel
    // to show the notice.
    engine::UrlOpener::of(eng()).setLauncher([](const std::vector<std::string>&) { return false; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set1Panel* panel = settings();
        ASSERT_NE(panel, nullptr);
        (panel->*c.button)();
        run(0.5);
        ASSERT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::NoticePanel);
        const std::string shown = NoticePanel::panel->detail.RemarkText_Text->text();
        EXPECT_NE(shown.find(c.address), std::string::npos) << shown;
        // LINKADDRESS is the mark in the notice's text that the address replaces; it must not
        // reach the player.
        EXPECT_EQ(shown.find("LINKADDRESS"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("?subject"), std::string::npos) << "the address only: " << shown;
        // Two closes for two panels: the notice in front, then the settings panel under it. The
        // next case opens the settings afresh.
        UI::Instance().ClosePanel(false);
        UI::Instance().ClosePanel(false);
        run(0.5);
    }
}

TEST_F(SettingsPanelTest, ConnectWhereNoLoginCanTakePlaceSaysSoAndLogsOutSilently) {
    ASSERT_TRUE(FaceBookApi::Action);
    // A precondition: with a login in place the press would take another path and the notice below
    // would not be due.
    ASSERT_EQ(FaceBookApi::LoginHere, nullptr) << "the desktop has no social login";
    set1Panel* panel = settings();
    ASSERT_NE(panel, nullptr);
    panel->OnS_FaceBookBtn();
    run(1.0);
    ASSERT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::NoticePanel);
    EXPECT_EQ(NoticePanel::panel->detail.RemarkText_Text->text(), text("NoticeText10"));
    UI::Instance().ClosePanel(false);
    run(0.5);
    ASSERT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::set1Panel);
    // A player who is logged in logs out: that needs no word.
    FaceBookApi::Action->bLoginState = true;
    // The same button now logs out. The settings panel staying in front shows that no notice was
    // opened.
    panel->OnS_FaceBookBtn();
    run(1.0);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::set1Panel);
    FaceBookApi::Action->bLoginState = false;
}

TEST_F(SettingsPanelTest, AMissingSettingOpensNothing) {
    struct Case {
        const char* setting;
        void (set1Panel::*button)();
    };
    for (const Case c : {Case{"links.supportMail", &set1Panel::OnS_lianxi},
                         Case{"links.productTitle", &set1Panel::OnS_lianxi},
                         Case{"links.storeHost", &set1Panel::SubManageBtnOnClick},
                         Case{"links.subscriptionProduct", &set1Panel::SubManageBtnOnClick},
                         Case{"store.packageName", &set1Panel::SubManageBtnOnClick}}) {
        SCOPED_TRACE(c.setting);
        // A copy of the whole settings, merged back at the end of the case, so that each case
        // alters one setting and a refusal is due to that one alone.
        const nlohmann::json kept = eng().settings().all();
        eng().settings().set(c.setting, "");
        // The panel of the first case stays open and serves the others; settings() is called just
        // when the slot is empty.
        set1Panel* panel = set1Panel::panel ? set1Panel::panel.get() : settings();
        ASSERT_NE(panel, nullptr);
        (panel->*c.button)();
        // The links pile up over the loop, so a link opened by an earlier case would show here
        // too.
        EXPECT_TRUE(links().empty());
        eng().settings().merge(kept);
    }
    eng().settings().set("links.storePage", "");
    GoToStoreRating();
    EXPECT_TRUE(links().empty());
}

// Needs no map. A space becomes %20 and not a plus sign, while a real plus becomes %2B, so the two
// cannot be confused. Letters, digits and the marks - _ . pass unchanged, and the hex digits are
// capitals.
TEST(ExternalLinksTest, EscapesSpacesAsPercentTwentyAndEveryOtherMark) {
    EXPECT_EQ(ExternalLinks::MyEscapeURL("a b+c&d=e/f?"), "a%20b%2Bc%26d%3De%2Ff%3F");
    EXPECT_EQ(ExternalLinks::MyEscapeURL("x-y_z.0\r\n"), "x-y_z.0%0D%0A");
}

TEST_F(SettingsPanelTest, ButtonsOpenTheirPanelsAndSetTheirKinds) {
    struct Case {
        void (set1Panel::*button)();
        UIPanelType opens;
        // The kind of notice the button must have chosen: saving asks with 4, loading with 7.
        int notice;  // -1: not a notice
    };
    for (const Case c : {Case{&set1Panel::OnS_SaveBtn, UIPanelType::NoticePanel, 4},
                         Case{&set1Panel::OnS_LoadBtn, UIPanelType::NoticePanel, 7},
                         Case{&set1Panel::OnS_wanfa, UIPanelType::wanfaPanel, -1},
                         Case{&set1Panel::OnS_yuyan, UIPanelType::yuyanPanel, -1},
                         Case{&set1Panel::OnS_zhengce1, UIPanelType::zhencePanel, -1}}) {
        set1Panel* panel = settings();
        ASSERT_NE(panel, nullptr);
        (panel->*c.button)();
        run(0.5);
        EXPECT_EQ(UI::Instance().GetTopPanelType(), c.opens);
        if (c.notice >= 0) {
            EXPECT_EQ(DataManager::Instance().iNoticePanelType, c.notice);
        }
        // The settings panel stays in place, visible, under the one above,
        // whose close is the only one shown.
        EXPECT_TRUE(panel->node().activeInHierarchy());
        ASSERT_TRUE(panel->detail.CloseButton_Image);
        EXPECT_FALSE(panel->detail.CloseButton_Image->node().activeInHierarchy());
        // Takes away the front panel and leaves the settings panel in front. Its close button must
        // be back at once, as no frame runs before the check.
        UI::Instance().ClosePanel(false);
        EXPECT_TRUE(panel->detail.CloseButton_Image->node().activeInHierarchy()) << "back in front, it shows its close";
        // Closes the settings panel itself, so the next case starts with none open.
        UI::Instance().ClosePanel(false);
        run(0.5);
    }
}

// ---- how to play and the policies

TEST_F(SettingsPanelTest, HelpPagesRunForwardAndTheEleventhPressCloses) {
    wanfaPanel* help = open(UIPanelType::wanfaPanel, wanfaPanel::panel);
    ASSERT_NE(help, nullptr);
    playingScript* pages = help->detail.playingpan_playingScript.get();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->NumberText->text(), "1/11");
    EXPECT_EQ(pages->playremarkText->text(), text("SettingsPlaying1"));
    // Ten presses lead from page 1 to page 11.
    for (int i = 0; i < 10; ++i) pages->ClickNextBtn();
    EXPECT_EQ(pages->NumberText->text(), "11/11");
    EXPECT_EQ(pages->playremarkText->text(), text("SettingsPlaying11"));
    EXPECT_EQ(pages->skillimg->sprite().path, "Img/setting/playing11");
    // One press past the last page closes the panel, whereas the older tab's help stays on page
    // 11.
    pages->ClickNextBtn();
    run(0.5);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::wanfaPanel));
}

TEST_F(SettingsPanelTest, PolicyShowsOnlyTheChosenText) {
    struct Case {
        bool privacy;
        const char* shown;
        const char* hidden;
        const char* title;
    };
    for (const Case c : {Case{true, "Select1ScrollView1", "Select1ScrollView2", "SettingsBtn6"},
                         Case{false, "Select1ScrollView2", "Select1ScrollView1", "SettingsBtn7"}}) {
        SCOPED_TRACE(c.title);
        // Set before the panel opens, since the flag decides which text and title it shows.
        DataManager::Instance().bzhengce = c.privacy;
        zhencePanel* policy = open(UIPanelType::zhencePanel, zhencePanel::panel);
        ASSERT_NE(policy, nullptr);
        EXPECT_TRUE(policy->node().find(std::string("bg/xinxi1/") + c.shown)->activeSelf());
        EXPECT_FALSE(policy->node().find(std::string("bg/xinxi1/") + c.hidden)->activeSelf());
        EXPECT_EQ(policy->detail.title_Text->text(), text(c.title));
        policy->OnLanguage2();  // the confirm button closes it
        run(0.5);
        EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::zhencePanel));
    }
}

// ---- notice

TEST_F(SettingsPanelTest, NoticeConfirmedStartsOnlyItsOwnCloudCall) {
    struct Case {
        int kind;
        bool ok;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {4, false, {}}, {4, true, {"FileBaseSave"}}, {7, true, {"FilebaseLoad"}}, {7, false, {}},
        {3, true, {}},  {5, true, {}},               {6, true, {}},               {8, true, {}},
        {9, true, {}},
    };
    for (const Case& c : cases) {
        // Kind and answer in one number: 41 is kind 4 confirmed, 40 is kind 4 closed.
        SCOPED_TRACE(c.kind * 10 + c.ok);
        // Emptied for each case, so the comparison below sees this case's calls alone.
        bridge->calls.clear();
        // The kind must be in place before the panel opens, which takes its text from it: kind 7
        // shows NoticeText7.
        DataManager::Instance().iNoticePanelType = c.kind;
        NoticePanel* notice = open(UIPanelType::NoticePanel, NoticePanel::panel);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->detail.RemarkText_Text->text(), text("NoticeText" + std::to_string(c.kind)));
        if (c.ok) notice->OnOkBtn();
        else notice->OnCloseButton();
        run(0.5);
        EXPECT_EQ(bridge->calls, c.calls);
        // Kinds 4 and 7, when confirmed, are the cases with a call. The first notice gives way to
        // a second one, which has to be dismissed before the final checks.
        if (!c.calls.empty()) {
            // No cloud account answers on this desktop: the player is told so.
            ASSERT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::NoticePanel);
            EXPECT_EQ(NoticePanel::panel->detail.RemarkText_Text->text(), text("NoticeText10"));
            NoticePanel::panel->OnOkBtn();
            run(0.5);
            EXPECT_EQ(bridge->calls, c.calls) << "the notice of no service starts nothing";
        }
        // Holds for each case, confirmed or closed: no notice is left open and its flag is down.
        EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::NoticePanel));
        EXPECT_FALSE(DataManager::Instance().bNoticePanelType);
    }
}

// ---- rating and exit

TEST_F(SettingsPanelTest, RatingStateTwoStaysTwo) {
    DataManager& data = DataManager::Instance();
    data.ClickHaoping();
    EXPECT_EQ(storedInt("DB_bHaoping"), 1);
    // Moves the state on by hand. Another click must not set it back to 1.
    storeInt("DB_bHaoping", 2);
    data.ClickHaoping();
    EXPECT_EQ(storedInt("DB_bHaoping"), 2);
}

// Lives outside the test because the joined lambda captures nothing and may outlast the test body
// without holding a dead reference. The test sets it to zero at its start.
int closeHaopingCalls = 0;

TEST_F(SettingsPanelTest, StoreReturnSwitchesRatingOffAndAsksTheOpenPanels) {
    closeHaopingCalls = 0;
    InitAndroid::CloseHaoping.Join([] { ++closeHaopingCalls; });
    // Raised first, so that the check below sees the message take it down.
    DataManager::Instance().bShowHaopingLogin = true;
    // Sends the message over the bridge by object and method name, the way the native side reports
    // the return from the store.
    eng().bridge().send(InitAndroid::kNativeObject, "ReturnshowMarket", "x");
    run(0.1);
    EXPECT_FALSE(DataManager::Instance().bShowHaopingLogin);
    EXPECT_EQ(closeHaopingCalls, 1);
}

TEST_F(SettingsPanelTest, RatingPanelGoesToTheStoreOnceThenToTheLevelStart) {
    RateUsPanel* rate = open(UIPanelType::RateUsUI, RateUsPanel::panel);
    ASSERT_NE(rate, nullptr);
    rate->OnContinueBtn();
    // The second press comes before the panel has had a frame to close; it must not open the store
    // again.
    rate->OnContinueBtn();
    run(0.6);
    EXPECT_EQ(links(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.desktop.bubbleshooter"});
    EXPECT_EQ(storedInt("DB_Google_Score"), 1);
    // The rating panel hands over to the level start panel, so the player's way into the level
    // goes on.
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Play);
}

TEST_F(SettingsPanelTest, ExitContinueKeepsTheMapAndQuitAsksOnceMoreHarmlessly) {
    ExitUIPanel* exit = open(UIPanelType::ExitUI, ExitUIPanel::panel);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->detail.QuitUIRemark_Text->text(), text("QuitGame1"));
    exit->OnButton2();
    // The panel is still sliding out after the continue press. A quit accepted now would end the
    // game the player chose to keep.
    exit->OnButton1();  // during the slide-out: nothing more
    run(0.5);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::ExitUI));
    EXPECT_FALSE(eng().quitRequested());
    EXPECT_EQ(eng().activeSceneName(), "MapScene");

    // Opened again for the quit half of the test, since the first panel has closed.
    exit = open(UIPanelType::ExitUI, ExitUIPanel::panel);
    ASSERT_NE(exit, nullptr);
    exit->OnButton1();
    // Requested by the press itself, before another frame runs.
    EXPECT_TRUE(eng().quitRequested());
    exit->OnButton1();  // a second request changes nothing
    run(0.5);           // and the exit step asks once more
    EXPECT_TRUE(eng().quitRequested());
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::ExitUI));
    // Counted over the whole test, in which the panel was opened twice; the repeated presses must
    // not raise the number.
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "openCenterad"), 2);
}

}  // namespace
}  // namespace maptest
