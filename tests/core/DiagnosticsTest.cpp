// Phone or tablet, the frame counter and its label, today's date, the debug
// panel, the developer buttons and commands, and the file writer's limits.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/DataManager.h"
#include "core/DateTimeUtils.h"
#include "core/DebugLogScript.h"
#include "core/DeveloperCommands.h"
#include "core/FileUtils.h"
#include "app/setup/GameSetup.h"
#include "core/InitGame.h"
#include "core/PadCamera.h"
#include "core/SpineTest.h"
#include "core/TestEnterBtn.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "core/bubblefps.h"
#include "engine/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ImmediateGui.h"
#include "presentation/BaseUIAnimation.h"
#include "tests/support/GameFixture.h"

namespace {

// Checks the small diagnostic parts one at a time on an engine built by the fixture. A test makes
// a node, adds the component, lets frames or seconds pass and then reads public fields, GUI
// labels, captured pixels or the active scene. Statics and singletons such as DebugLogScript::Log,
// InitGame::bStartFlag and DataManager are shared state, so tests that depend on them set them
// first. The file writer's tests use a second fixture that supplies a temporary data folder, and
// the developer commands run through a table of cases.
class DiagnosticsTest : public testsupport::EngineTest {};

TEST_F(DiagnosticsTest, PhoneOrTabletByDiagonal) {
    EXPECT_TRUE(PadCamera::isPhone(1080, 1920, 440));   // about 5 inches
    EXPECT_FALSE(PadCamera::isPhone(1536, 2048, 264));  // about 9.7 inches
    // The same pixels as the tablet above, so the zero density alone turns the answer to phone: no
    // size in inches can be worked out from it.
    EXPECT_TRUE(PadCamera::isPhone(1536, 2048, 0));     // density unknown
}

TEST_F(DiagnosticsTest, FrameCounterShowsZeroUntilHalfASecondHasPassed) {
    auto* fps = eng().createNode("fps")->addComponent<bubblefps>();
    // Times add up over the calls: 0.4 s is short of the first half second, and the next 0.5 s
    // brings the total to 0.9 s, past it.
    eng().runFor(0.4);
    EXPECT_EQ(fps->m_FPS, 0);
    eng().runFor(0.5);
    EXPECT_GT(fps->m_FPS, 30);
}

TEST_F(DiagnosticsTest, FrameCounterLabelIsAskedForEveryFrameInOrangeAtTheTop) {
    auto* fps = eng().createNode("fps")->addComponent<bubblefps>();
    auto& gui = engine::ui::ImmediateGui::of(eng());
    eng().runFor(0.4);
    ASSERT_EQ(gui.labels().size(), 1u) << "one label a frame, not one more each frame";
    const auto& label = gui.labels().front();
    EXPECT_EQ(label.text, "FPS: 0");
    // 1080 / 2 - 40 puts the left edge at 500, and the width of 200 puts the right edge at 700.
    // The picture test below scans the same columns.
    EXPECT_EQ(label.rect, (engine::Rect{1080.0f / 2 - 40, 0, 200, 200}));
    EXPECT_EQ(label.fontSize, 40);
    EXPECT_EQ(label.color, (engine::Color{1, 0.5f, 0, 1}));
    eng().runFor(0.5);
    ASSERT_EQ(gui.labels().size(), 1u);
    // The drawn text has to be the component's own Label(), and the check after it makes sure that
    // the text has moved on from the zero count.
    EXPECT_EQ(gui.labels().front().text, fps->Label());
    EXPECT_NE(gui.labels().front().text, "FPS: 0");
}

TEST_F(DiagnosticsTest, FrameCounterLabelIsDrawnAboveTheScreen) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    eng().createNode("fps")->addComponent<bubblefps>();
    eng().runFor(0.7);
    const engine::PixelImage picture = render->renderer().capture();
    ASSERT_EQ(picture.width, 1080);
    // Orange glyph pixels in the label's box, none in the same strip on the left.
    auto orange = [&](int x0, int x1) {
        // The label's colour comes out near red 255, green 128, blue 0. The limits leave room for
        // blended glyph edges but shut out white, grey and pure red.
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = x0; x < x1; ++x)
                n += picture.red(x, y) > 200 && picture.green(x, y) > 80 && picture.green(x, y) < 170 && picture.blue(x, y) < 60;
        return n;
    };
    EXPECT_GT(orange(500, 700), 50);
    // The left strip guards the count above: if the whole top of the screen were orange, the first
    // check alone would still pass.
    EXPECT_EQ(orange(0, 400), 0);
}

TEST_F(DiagnosticsTest, TodayIsTheLocalDate) {
    // With a zone offset of 0 the local date is the UTC date, and the clock stands exactly at
    // midnight, the start of 1 January 2026.
    clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
    clock().set(1767225600.0);
    EXPECT_TRUE(DateTimeUtils::isToday(engine::CivilTime{2026, 1, 1, 23, 0}));
    // This is one hour before the clock's time, while the one above is 23 hours after it: the
    // calendar date decides, not the distance.
    EXPECT_FALSE(DateTimeUtils::isToday(engine::CivilTime{2025, 12, 31, 23, 0}));
}

TEST_F(DiagnosticsTest, DebugPanelStartsHiddenAndOneCopyIsPublished) {
    // Fills in both references before any frame runs, because the panel must already be hidden two
    // frames later.
    auto make = [this] {
        engine::Node* host = eng().createNode("DebugLogScript");
        auto* script = host->addComponent<DebugLogScript>();
        engine::Node* bg = eng().createNode("ShowDebugMsgBg", host);
        script->ShowDebugMsgBg = bg;
        script->DebugMsg = bg->addComponent<engine::ui::Text>();
        return script;
    };
    DebugLogScript* first = make();
    eng().runFrames(2);
    ASSERT_EQ(DebugLogScript::action.get(), first);
    EXPECT_FALSE(first->ShowDebugMsgBg->activeSelf());
    first->ShowDebugPanel();
    EXPECT_TRUE(first->ShowDebugMsgBg->activeSelf());
    first->HideDebugPanel();
    EXPECT_FALSE(first->ShowDebugMsgBg->activeSelf());
    // The static log and the visible text are separate stores, so both are filled here and
    // ClearMsg has to empty both.
    DebugLogScript::Log = "old lines";
    first->DebugMsg->setText("old lines");
    first->WLog("ignored");
    first->ClearMsg();
    EXPECT_EQ(DebugLogScript::Log, "");
    EXPECT_EQ(first->DebugMsg->text(), "");
    // A second complete copy runs its first frames too, and the published pointer must still be
    // the first one.
    make();
    eng().runFrames(2);
    EXPECT_EQ(DebugLogScript::action.get(), first);
}

TEST_F(DiagnosticsTest, TestButtonGoesToTheGameSceneThroughTheLoadingScene) {
    // These statics outlive a single test, so they are put back before InstallGame; otherwise the
    // start-up would depend on which tests ran earlier.
    InitGame::bStartFlag = false;
    BaseUIAnimation::ResetStatics();
    InstallGame(eng());
    eng().runFor(0.5);
    auto* button = eng().createNode("TestEnterBtn")->addComponent<TestEnterBtn>();
    button->EnterBtn();
    // The target is recorded at once, but the scene changes over the next frames: the loading
    // scene after one, the game scene after two more.
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::GameScene);
    eng().runFrames(1);
    EXPECT_EQ(eng().activeSceneName(), "LoadingScene");
    eng().runFrames(2);
    EXPECT_EQ(eng().activeSceneName(), "GameScene");
}

TEST_F(DiagnosticsTest, SpineTestStopsEveryTrackAfterTwoSeconds) {
    engine::Node* n = eng().createNode("spine");
    auto* skeleton = n->addComponent<engine::SkeletonAnimation>();
    engine::SkeletonData data;
    data.clips = {{"idle", 1.0f}, {"wave", 0.5f}};
    skeleton->setData(data);
    // Both tracks loop, so neither clip would end by itself; an empty clip name later must come
    // from the routine.
    skeleton->setAnimation(0, "idle", true);
    skeleton->setAnimation(1, "wave", true);
    auto* probe = n->addComponent<SpineTest>();
    probe->SkeletonAnimation = skeleton;
    probe->startRoutine(probe->test());
    eng().runFor(1.9);
    EXPECT_EQ(skeleton->currentClipName(0), "idle");
    // Brings the total to 2.1 s, just past the routine's two seconds, where 1.9 s was just short
    // of them.
    eng().runFor(0.2);
    EXPECT_EQ(skeleton->currentClipName(0), "");
    EXPECT_EQ(skeleton->currentClipName(1), "");
}

// ------------------------------------------------------------------ the file writer

class FileUtilsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp so that the folder is already known when that runs.
        dataDir_ = dir.path();
        EngineTest::SetUp();
    }
    // Reads in binary mode so that line ends are compared byte for byte. A file that can't be
    // opened gives an empty string, not an error.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    testsupport::TempDir dir;
};

TEST_F(FileUtilsTest, WritesItsOwnFilesInTheDataFolder) {
    ASSERT_TRUE(FileUtils::CreateFile("DebugLog.txt", "first"));
    ASSERT_TRUE(FileUtils::CreateFile("DebugLog.txt", "second"));
    // The second call replaces the first text instead of adding to it, and the writer puts a line
    // end after the text.
    EXPECT_EQ(read(dir.path() / "DebugLog.txt"), "second\n");
}

TEST_F(FileUtilsTest, RefusesEveryOtherName) {
    testsupport::TempDir outside;
    const std::string escape = (outside.path() / "escaped.txt").string();
    // Some of these hold the accepted name as a part: "../DebugLog.txt" ends with it and
    // "DebugLog.txt/.." begins with it, so a prefix or suffix match would not be enough.
    for (const std::string& name : {std::string("other.txt"), std::string("../DebugLog.txt"), std::string("sub/DebugLog.txt"),
                                   std::string("DebugLog.txt/.."), std::string(""), std::string("prefs.db"), escape}) {
        SCOPED_TRACE(name);
        // A new recorder for each name, so the count of one error below belongs to that name
        // alone. Echo is off just around the call that is expected to log.
        engine::LogRecorder log;
        engine::Log::setEcho(false);
        EXPECT_FALSE(FileUtils::CreateFile(name, "text"));
        engine::Log::setEcho(true);
        EXPECT_EQ(log.count(engine::LogKind::Error), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(outside.path() / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "DebugLog.txt"));
}

TEST_F(FileUtilsTest, RefusesALinkOutOfTheDataFolder) {
    testsupport::TempDir outside;
    const auto target = outside.path() / "target.txt";
    // The temporary stream closes at the end of this statement, so "keep" is on disk before the
    // link is made, and a write through the link would show.
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, dir.path() / "FileUtils.txt");
    engine::Log::setEcho(false);
    EXPECT_FALSE(FileUtils::CreateFile("FileUtils.txt", "overwrite"));
    engine::Log::setEcho(true);
    EXPECT_EQ(read(target), "keep");
}

// Uses the plain fixture, which sets no dataDir_; the name is one that the writer accepts when a
// folder is there.
TEST_F(DiagnosticsTest, FileWriterNeedsADataFolder) {
    engine::Log::setEcho(false);
    EXPECT_FALSE(FileUtils::CreateFile("DebugLog.txt", "text"));
    engine::Log::setEcho(true);
}

// ------------------------------------------------------------------ developer commands

TEST_F(DiagnosticsTest, DeveloperCommandsActOnlyInDebugBuildsAndOnlyWhileTheDeviceAllowsThem) {
    DataManager& data = DataManager::Instance();
    // runs is the expected return value. For known commands it follows kBuilt, so the same table
    // holds in builds with and without the commands.
    struct Case {
        const char* code;
        bool allowed;
        bool runs;
    };
    const Case cases[] = {
        {"clear", false, false},    {"testpack", false, false}, {"clear", true, DeveloperCommands::kBuilt},
        {"testpack", true, DeveloperCommands::kBuilt}, {"unknown", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.allowed ? " allowed" : " not allowed"));
        data.bInitUnityConfig2 = c.allowed;
        data.bisTestPack = false;
        // The singleton keeps its values between cases, so the flags and the gold are set again
        // each time; 42 shows whether the store was wiped.
        data.SaveUserDate("DB_GOLD", 42);
        EXPECT_EQ(DeveloperCommands::TestFunc(c.code), c.runs);
        // Of the two commands, just "clear" may empty the store; "testpack" has to leave the gold
        // at 42 and set its flag instead.
        const bool wiped = c.runs && std::string(c.code) == "clear";
        EXPECT_EQ(data.GetUserDataI("DB_GOLD"), wiped ? 0 : 42);
        EXPECT_EQ(data.bisTestPack, c.runs && std::string(c.code) == "testpack");
    }
}

}  // namespace
