// The reward pop-out: layouts and timing of every form, the booster display
// rule, the send-off in play and on the map, clean-up of close pop-outs, and
// the hearts of the lives window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/PayManager.h"
#include "economy/BuyLivesUI.h"
#include "economy/BuySkillUI.h"
#include "engine/Log.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameUI.h"
#include "core/sound/SoundController.h"
#include "presentation/panels/UI.h"
#include "tests/presentation/WindowFixture.h"
#include "tests/support/TemplateCheck.h"

using namespace windowtest;

namespace {

// Checks in this file look as close as 4 ms before a start and 6 ms after it, so the step must
// stay finer than those margins.
constexpr float kDt = 0.005f;

// Stands in for the map while counting wallet refreshes. The count only grows, so a test compares
// it with the value it read beforehand.
class TopBar : public MapUI {
public:
    void start() override {}  // a top bar without the map's entry
    int goldRefreshes = 0;
    void LoadGold(bool, int) override { ++goldRefreshes; }
};

// Counts close requests and does nothing else, so the window is still there to be asked how often
// it was told to close.
class LivesWindow : public BuyLivesUI {
public:
    int closes = 0;
    void CloseLivesUI(bool) override { ++closes; }
};

class RewardPopOutTest : public WindowTest {
protected:
    double elapsed() const { return elapsed_; }
    // Steps the engine up to an absolute time on the test's own clock, not by a duration. The half
    // step in the condition absorbs rounding: for t = 0.015 a sum that has reached 0.0149999 stops
    // there instead of taking one step too many. A time already reached steps nothing, as with
    // runTo(0) on a fresh scene.
    void runTo(double t) {
        for (; elapsed_ + kDt / 2 < t; elapsed_ += kDt) eng().step(kDt);
    }
    // Walks the tree depth first and goes on below a match, so nested nodes of the same name are
    // found too. A node waiting for destruction is skipped with its whole subtree, which lets a
    // test count it as gone while it still hangs in the tree.
    void collect(engine::Node* n, const std::string& name, std::vector<engine::Node*>& out) {
        for (engine::Node* c : n->children()) {
            if (c->pendingDestroy()) continue;
            if (c->name() == name) out.push_back(c);
            collect(c, name, out);
        }
    }
    // Searches afresh from the canvas on each call. The raw pointers are for use at once; a test
    // that keeps a node across its removal holds it in a Weak.
    std::vector<engine::Node*> all(const std::string& name) {
        std::vector<engine::Node*> out;
        collect(UI::Instance().CanvasTransform(), name, out);
        return out;
    }
    std::string count(engine::Node* icon) { return icon->findChild("num")->getComponent<engine::ui::Text>()->text(); }
    // Puts a level in place, which switches ShowProp from the world layout to the screen layout.
    // Call it before ShowProp.
    void enterLevel() { GameUI::action = eng().createNode("GameUI")->addComponent<GameUI>(); }
    // Puts a map in place with four fly targets and a PayManager. The targets are made outside the
    // canvas, so all() does not find them.
    TopBar& topBar() {
        auto* bar = eng().createNode("MapUI")->addComponent<TopBar>();
        MapUI::action = bar;
        const char* names[] = {"TopLeft", "TopCenter", "TopRight", "DownLeft"};
        engine::Weak<engine::Node>* slots[] = {&bar->TopLeftObj, &bar->TopCenterObj, &bar->TopRightObj,
                                               &bar->DownLeftOtherObj};
        for (int i = 0; i < 4; ++i) {
            engine::Node* n = eng().createNode(names[i]);
            // Gives x = -4, -1.5, 1 and 3.5 at one height, so an icon that flew to the wrong
            // counter shows in its x.
            n->setPosition({-4.0f + 2.5f * static_cast<float>(i), 8, 0});
            *slots[i] = n;
        }
        PayManager::action = eng().createNode("PayManager")->addComponent<PayManager>();
        return *bar;
    }

    // Seconds stepped through runTo. Rebuilding the scene does not reset it, so each test that
    // calls SetUp again must also zero it.
    double elapsed_ = 0;
};

// Place and time of one icon; the delay is in seconds from the ShowProp call. The caller decides
// whether x and y are world or local coordinates.
struct Expected {
    float x, y, delay;
};

// Steps through the pop-out and checks that each icon appears at its delay and
// place. Icons already checked are renamed "seenIcon", so the next one is the
// only "AwardImgObj" even while earlier ones are still on screen.
void expectStaged(const std::vector<Expected>& items, bool local,
                  const std::function<std::vector<engine::Node*>()>& icons, const std::function<void(double)>& runTo,
                  const std::string& what) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Brackets the delay by two steps on either side: an item due at 0.5 must be missing at
        // 0.49 and present at 0.51.
        runTo(items[i].delay - 0.01);
        EXPECT_TRUE(icons().empty()) << what << " before item " << i;
        runTo(items[i].delay + 0.01);
        auto now = icons();
        // Stops here because the next lines index the first icon. The assertion leaves only this
        // helper; the calling test carries on with its own checks.
        ASSERT_EQ(now.size(), 1u) << what << " item " << i;
        const engine::Vec3 p = local ? now[0]->localPosition() : now[0]->position();
        EXPECT_NEAR(p.x, items[i].x, 1e-3) << what << " item " << i;
        EXPECT_NEAR(p.y, items[i].y, 1e-3) << what << " item " << i;
        now[0]->setName("seenIcon");
    }
}

TEST_F(RewardPopOutTest, TheTemplatesHoldWhatThePopOutDrives) {
    EXPECT_TRUE(testsupport::missingTemplateWidgets(eng(), service().AwardImgObj, {{"", "Image"}, {"num", "Text"}}).empty());
    EXPECT_TRUE(testsupport::missingTemplateWidgets(eng(), service().light, {{"", "Image"}}).empty());
    EXPECT_TRUE(testsupport::missingTemplateWidgets(eng(), service().bgmask, {{"", "Image"}}).empty());
    // Icon paths are kept without an extension, so the file name is completed here before the
    // lookup.
    for (int type : {0, 1, 2, 3, 9, 16, 17, 21})
        EXPECT_TRUE(eng().resources().exists(BaseUIAnimation::GetAwardImgIcon(type).path + ".png")) << type;
}

// With neither a level nor a top bar in place, pairs use the world layout, so positions are
// compared in world coordinates.
TEST_F(RewardPopOutTest, PairFormsStageTheirItemsInTheWorldLayout) {
    const std::vector<std::vector<Expected>> layouts = {
        {{0, 2.5f, 0.1f}},
        {{-0.8f, 2.5f, 0.1f}, {0.8f, 2.5f, 0.5f}},
        {{-2, 2.5f, 0.1f}, {0, 2.5f, 0.5f}, {2, 2.5f, 1}},
        {{-2.1f, 2.5f, 0.1f}, {-0.7f, 2.5f, 0.5f}, {0.7f, 2.5f, 1}, {2.1f, 2.5f, 1.5f}},
    };
    for (std::size_t n = 1; n <= 4; ++n) {
        // Each count gets a fresh scene, so nothing left by the previous one can be taken for an
        // icon of this one. The test framework pairs the first SetUp and the last TearDown.
        WindowTest::TearDown();
        WindowTest::SetUp();
        elapsed_ = 0;
        // Made anew each round, so a line logged for an earlier count cannot satisfy the checks
        // below.
        engine::LogRecorder log;
        std::vector<std::pair<int, int>> rewards;
        for (std::size_t i = 0; i < n; ++i) rewards.push_back({static_cast<int>(i) + 1, 5});
        service().ShowProp(rewards, nullptr);
        EXPECT_EQ(service().propNum, static_cast<int>(n));
        const std::string what = std::to_string(n) + " pairs";
        expectStaged(layouts[n - 1], false, [&] { return all("AwardImgObj"); }, [&](double t) { runTo(t); },
                     what);
        EXPECT_EQ(all("bgmask").size(), 1u) << what << ": only the first item makes the backdrop";
        // Far beyond the last delay of 1.5 s, so every fade and removal has had time to finish.
        runTo(10);
        EXPECT_TRUE(all("bgmask").empty() && all("light").empty() && all("seenIcon").empty()) << what;
        EXPECT_TRUE(log.contains("DesyOnComplete-3bclose"));
        EXPECT_TRUE(log.contains("DesyOnComplete-4bclose = True")) << what << ": the last item ends it";
        EXPECT_FALSE(data().bbeibaoFlay);
    }
}

// Up to three items share one row; from four on they split into rows at y 200 and 0. The third of
// three sits at 150.5, half a unit above its neighbours, and the 1e-3 tolerance holds it to that.
TEST_F(RewardPopOutTest, ListFormInALevelUsesTheScreenLayout) {
    const std::vector<std::vector<Expected>> layouts = {
        {{0, 150, 0.1f}},
        {{-100, 150, 0.1f}, {100, 150, 0.5f}},
        {{-200, 150, 0.1f}, {0, 150, 0.5f}, {200, 150.5f, 1}},
        {{-100, 200, 0.1f}, {100, 200, 0.5f}, {-100, 0, 1}, {100, 0, 1.5f}},
        {{-200, 200, 0.1f}, {0, 200, 0.5f}, {200, 200, 1}, {-100, 0, 1.5f}, {100, 0, 2}},
        {{-200, 200, 0.1f}, {0, 200, 0.5f}, {200, 200, 1}, {-200, 0, 1.5f}, {0, 0, 2}, {200, 0, 2.5f}},
    };
    for (std::size_t n = 1; n <= 6; ++n) {
        WindowTest::TearDown();
        WindowTest::SetUp();
        elapsed_ = 0;
        enterLevel();
        engine::LogRecorder log;
        // The same type repeated n times must still give n separate icons, not one merged entry.
        service().ShowProp(std::vector<int>(n, 2), std::vector<int>(n, 7), nullptr);
        const std::string what = std::to_string(n) + " in a list";
        expectStaged(layouts[n - 1], true, [&] { return all("AwardImgObj"); }, [&](double t) { runTo(t); },
                     what);
        runTo(10);
        EXPECT_TRUE(all("bgmask").empty() && all("seenIcon").empty()) << what;
        // Differs from the pair form, where even a single item logs this line. Here one item logs
        // no such end, yet the backdrop must go and the flag must clear all the same.
        EXPECT_EQ(log.contains("DesyOnComplete-4bclose = True"), n > 1) << what << ": one alone does not end it";
        EXPECT_FALSE(data().bbeibaoFlay) << what;
    }
}

TEST_F(RewardPopOutTest, ListsThatFitNoLayoutShowNothing) {
    // Runs before enterLevel, so it meets the world layout's limit; the seven below meet the
    // level's limit of six.
    service().ShowProp(std::vector<int>(6, 2), std::vector<int>(6, 1), nullptr);  // world layout stops at five
    enterLevel();
    service().ShowProp(std::vector<int>(7, 2), std::vector<int>(7, 1), nullptr);
    runTo(3);
    EXPECT_TRUE(all("AwardImgObj").empty());
    EXPECT_TRUE(all("bgmask").empty());
}

TEST_F(RewardPopOutTest, TimedBoosterCodesShowAsOne) {
    // The code and the count decide together: 4 x 200 shows +1 but 4 x 3 shows +3, and a count of
    // 100 becomes +1 for type 9 but stays +100 for type 10.
    const struct {
        int type, num;
        const char* shown;
    } cases[] = {{4, 200, "+1"}, {9, 100, "+1"}, {2, 200, "+200"}, {4, 3, "+3"}, {10, 100, "+100"}};
    for (const auto& c : cases) {
        WindowTest::TearDown();
        WindowTest::SetUp();
        elapsed_ = 0;
        service().ShowProp(c.type, c.num, nullptr);
        runTo(0.2);
        auto icons = all("AwardImgObj");
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(count(icons[0]), c.shown) << c.type << " x " << c.num;
        EXPECT_EQ(icons[0]->getComponent<engine::ui::Image>()->sprite().path,
                  "Img/SigninUI/signin_icon_" + std::to_string(c.type));
    }
}

TEST_F(RewardPopOutTest, ALevelWithTheBoosterShopOpenShowsNothing) {
    enterLevel();
    // An open shop alone is what differs from the other level tests, where the same kind of call
    // does show its icon.
    BuySkillUI::action = eng().createNode("BuySkillUI")->addComponent<BuySkillUI>();
    service().ShowProp(2, 100, nullptr);
    runTo(1);
    EXPECT_TRUE(all("AwardImgObj").empty());
    EXPECT_TRUE(all("bgmask").empty());
}

TEST_F(RewardPopOutTest, OneRewardInPlayFadesAndRemovesItsBackdropOnTime) {
    enterLevel();
    service().ShowProp(1, 1, nullptr);
    runTo(0.15);
    // Held weakly because the last check comes after the backdrop may have been freed.
    engine::Weak<engine::Node> backdrop = all("bgmask").at(0);
    auto* image = backdrop->getComponent<engine::ui::Image>();
    // Taken as the baseline so the test does not depend on the opacity set in the template. The
    // first item appears at 0.1 s and the fade waits 1.3 s, so the value must hold until about 1.4
    // s and be lower by 1.5 s.
    const float alpha = image->color().a;
    EXPECT_NE(backdrop->getComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_TRUE(data().bbeibaoFlay);
    runTo(1.39);
    EXPECT_FLOAT_EQ(image->color().a, alpha) << "the fade waits 0.3 x 1 + 1 s";
    runTo(1.02);
    EXPECT_FALSE(data().bbeibaoFlay) << "the send-off in play clears the flag";
    runTo(1.5);
    EXPECT_LT(image->color().a, alpha);
    // The removal is due at 1.0 + 1.1 = 2.1 s; 2.08 and 2.14 bracket it.
    runTo(2.08);
    EXPECT_TRUE(backdrop && !backdrop->pendingDestroy()) << "1.1 s after the send-off at 1.0 s";
    runTo(2.14);
    EXPECT_TRUE(!backdrop || backdrop->pendingDestroy());
}

TEST_F(RewardPopOutTest, OnTheMapIconsFlyToTheirCounterAndTheLastRefreshesTheWallet) {
    TopBar& bar = topBar();
    const struct {
        int type;
        engine::Weak<engine::Node> target;
    } cases[] = {{1, bar.TopLeftObj},   {10, bar.TopLeftObj},     {11, bar.TopLeftObj}, {12, bar.TopLeftObj},
                 {2, bar.TopCenterObj}, {3, bar.TopRightObj},      {4, bar.DownLeftOtherObj},
                 {13, bar.DownLeftOtherObj}};
    for (const auto& c : cases) {
        // All cases share one scene and one clock, so times and refresh counts are measured from
        // where the previous case ended.
        const double t0 = elapsed();
        const int before = bar.goldRefreshes;
        service().ShowProp(c.type, 2, nullptr);
        // Send-off at 1.0 s, 0.5 s of flight and a small margin: the icon has arrived but is not
        // yet removed.
        runTo(t0 + 1.0 + 0.5 + 0.05);
        auto icons = all("AwardImgObj");
        ASSERT_EQ(icons.size(), 1u) << "type " << c.type;
        EXPECT_NEAR(icons[0]->position().x, c.target->position().x, 1e-3) << "type " << c.type;
        EXPECT_NEAR(icons[0]->position().y, c.target->position().y, 1e-3) << "type " << c.type;
        EXPECT_NEAR(icons[0]->localScale().x, 0.005f, 1e-4);
        EXPECT_GT(bar.goldRefreshes, before) << "type " << c.type << ": the end item refreshes the wallet";
        // Lets the landed icon disappear, or the next case would find two.
        runTo(t0 + 4);
    }
    for (const auto& target : {bar.TopLeftObj, bar.TopCenterObj, bar.TopRightObj, bar.DownLeftOtherObj}) {
        // topBar makes the targets without a Canvas, so one found here was added during the
        // flights and left in place.
        auto* canvas = target->getComponent<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr) << "the targets keep their canvases";
        EXPECT_EQ(canvas->sortingOrder, 9001);
    }
}

TEST_F(RewardPopOutTest, OutsideThisEditionOrWithoutATopBarIconsGoWhereTheyStand) {
    // Each round leaves one condition for the flight unmet: false has a top bar but the wrong
    // edition, true has the edition but no top bar.
    for (bool china : {false, true}) {
        WindowTest::TearDown();
        WindowTest::SetUp();
        elapsed_ = 0;
        service().bChinaVersion = china;
        if (!china) topBar();  // a top bar, but not this edition's way
        service().ShowProp(2, 5, nullptr);
        // Just after the send-off at 1.0 s, when an icon in flight would already have left y =
        // 2.5.
        runTo(1.05);
        auto icons = all("AwardImgObj");
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_NEAR(icons[0]->position().y, 2.5f, 1e-3) << "china " << china;
        EXPECT_FALSE(data().bbeibaoFlay);
        runTo(1.25);
        EXPECT_TRUE(all("AwardImgObj").empty()) << "china " << china;
    }
}

TEST_F(RewardPopOutTest, PopOutsCloseTogetherLeaveNothingBehind) {
    // A gap of 0 makes the second call before any item of the first has appeared; 0.3 falls
    // between its first item at 0.1 s and its second at 0.5 s.
    for (double gap : {0.0, 0.3}) {
        for (bool level : {false, true}) {
            WindowTest::TearDown();
            WindowTest::SetUp();
            elapsed_ = 0;
            if (level) enterLevel();
            else topBar();
            service().ShowProp({{2, 10}, {3, 5}, {4, 1}}, nullptr);
            runTo(gap);
            service().ShowProp(1, 1, nullptr);
            runTo(8);
            const std::string what = "gap " + std::to_string(gap) + (level ? " in a level" : " on the map");
            EXPECT_TRUE(all("bgmask").empty()) << what;
            EXPECT_TRUE(all("light").empty()) << what;
            EXPECT_TRUE(all("AwardImgObj").empty()) << what;
        }
    }
}

TEST_F(RewardPopOutTest, FiveHeartsStartInTurnEachSoundsAndTheLastClosesTheLivesWindow) {
    // The real effect player: the hearts' 0.3 s lie within its usual 300 ms interval.
    eng().createNode("SoundController")->addComponent<SoundController>();
    // Lets the sound player start, then drops what was recorded and zeroes the clock, so the times
    // below count from the BuyLove calls.
    runTo(0.05);
    engine::RecordingAudioBackend& audio = *engine::AudioPlayer::of(eng()).recorder();
    audio.clear();
    elapsed_ = 0;
    auto* window = eng().createNode("BuyLivesUI")->addComponent<LivesWindow>();
    BuyLivesUI::action = window;
    std::vector<engine::Node*> hearts;
    for (int i = 0; i < 5; ++i) {
        hearts.push_back(eng().createNode("heart" + std::to_string(i)));
        // Hidden first, so that becoming active marks the moment a heart starts.
        hearts.back()->setActive(false);
        service().BuyLove(hearts.back(), i == 4);
    }
    // All five calls are made at the same moment, yet heart i starts at 0.01 + 0.3 x i seconds.
    const double starts[] = {0.01, 0.31, 0.61, 0.91, 1.21};
    auto lifeSounds = [&audio] {
        int n = 0;
        for (const auto& c : audio.calls("playEffect")) n += c.clip == "Audio/ui_life";
        return n;
    };
    for (int i = 0; i < 5; ++i) {
        runTo(starts[i] - 0.004);
        EXPECT_FALSE(hearts[i]->activeSelf()) << "heart " << i;
        // The total since the clear must be i just before a start and i + 1 just after, so a
        // skipped or doubled sound fails at its own heart.
        EXPECT_EQ(lifeSounds(), i);
        runTo(starts[i] + 0.006);
        EXPECT_TRUE(hearts[i]->activeSelf()) << "heart " << i;
        EXPECT_EQ(lifeSounds(), i + 1) << "heart " << i;
    }
    // The close comes about 0.65 s after the last heart starts: 1.21 + 0.65 = 1.86, between the
    // two checks.
    runTo(1.85);
    EXPECT_EQ(window->closes, 0);
    runTo(1.87);
    EXPECT_EQ(window->closes, 1);
    // A static outlives the scene, so a count left above zero would carry over into later hearts.
    EXPECT_EQ(BaseUIAnimation::iLoverTime, 0);
}

TEST_F(RewardPopOutTest, HeartsOutliveTheirWindowAndHeartsDestroyedMeanwhile) {
    engine::Node* windowNode = eng().createNode("BuyLivesUI");
    BuyLivesUI::action = windowNode->addComponent<LivesWindow>();
    engine::Node* first = eng().createNode("heart0");
    engine::Node* last = eng().createNode("heart1");
    service().BuyLove(first, false);
    service().BuyLove(last, true);
    // Destroyed before a single step runs, so both the first heart's start and the close asked for
    // by the last one come due with their targets gone.
    eng().destroy(windowNode);
    eng().destroy(first);
    // The last heart starts at 0.31 s and its close follows at about 0.96 s, so both are over by
    // now.
    runTo(2);
    EXPECT_EQ(BaseUIAnimation::iLoverTime, 0);
    EXPECT_TRUE(last->activeSelf());
}

}  // namespace
