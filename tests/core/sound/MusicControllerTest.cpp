// The music player's error report: the request it would make, escaped once,
// and that this edition sends none.
#include <optional>
#include <string>

#include "core/DataManager.h"
#include "core/sound/MusicController.h"
#include "engine/Log.h"
#include "engine/http/ScriptedHttp.h"
#include "tests/support/GameFixture.h"

namespace {

// Checks the error report from two sides: the pure request builder is called directly with
// addresses and text, and the live component is run in the test engine to see what it logs and
// sends. The builder needs no engine state, while the live test reads its address from the
// DataManager singleton.
class MusicControllerTest : public testsupport::EngineTest {};

TEST_F(MusicControllerTest, TheErrorReportRequestAppendsTheTextEscapedOnce) {
    // The text covers each escaping case: + becomes %2B, a space %20, % becomes %25 and not %2525,
    // and the line break is dropped, so "b\nc" ends as "bc".
    const auto request = MusicController::ErrorReportRequest("http://127.0.0.1:8080/uperror.php?Qverror=",
                                                             "1+1 is 100% sure? a/b\nc");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->scheme, "http");
    EXPECT_EQ(request->host, "127.0.0.1:8080");
    EXPECT_EQ(request->path, "/uperror.php?Qverror=1%2B1%20is%20100%25%20sure%3F%20a%2Fbc");
    EXPECT_GT(request->timeoutSeconds, 0.0);
    EXPECT_LE(request->timeoutSeconds, engine::kMaxHttpTimeoutSeconds);
    EXPECT_LE(request->maxBytes, 4096u);  // the answer is not read

    const auto secure = MusicController::ErrorReportRequest("https://report.example/uperror.php?Qverror=", "x");
    ASSERT_TRUE(secure.has_value());
    EXPECT_EQ(secure->url(), "https://report.example/uperror.php?Qverror=x");
    // An address with no path gets a slash before the text.
    const auto bare = MusicController::ErrorReportRequest("http://report.example", "x");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->path, "/x");

    for (const char* address : {"", "report.example/uperror.php?Qverror=", "ftp://report.example/x", "http:///x",
                                "http://bad host/x"})
        EXPECT_FALSE(MusicController::ErrorReportRequest(address, "x").has_value()) << address;
}

TEST_F(MusicControllerTest, NoErrorReportLeavesInThisEdition) {
    MusicController* music = eng().createNode("Services")->addComponent<MusicController>();
    // The cast to a reference throws if the engine runs on another transport, so the empty request
    // list below cannot pass by accident.
    auto& http = dynamic_cast<engine::ScriptedHttp&>(eng().http());
    for (const char* address : {"", "http://127.0.0.1/uperror.php?Qverror="}) {
        DataManager::Instance().errorhttp = address;
        engine::LogRecorder log;
        music->UpdateErrorLog("boom");
        eng().runFrames(2);
        EXPECT_TRUE(log.contains("qv error= boom")) << address;
    }
    EXPECT_TRUE(http.requests().empty());
}

}  // namespace
