// HTTP GET: both backends answer on the main thread, within the timeout and the size cap.
#include <chrono>
#include <optional>
#include <thread>

#include "engine/http/LoopbackHttpServer.h"
#include "engine/http/ScriptedHttp.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ProcessSupport.h"

namespace {

// Holds the latest answer together with the frame and thread it arrived on. Tests call get() and
// then advance the engine, since answers come only through its frames.
class HttpTest : public testsupport::EngineTest {
protected:
    // The cast to a reference throws std::bad_cast if another client is installed, so this is only
    // for tests that keep the scripted one.
    engine::ScriptedHttp& scripted() { return dynamic_cast<engine::ScriptedHttp&>(eng().http()); }

    // Starts a GET and records its answer and the frame it came in.
    void get(engine::HttpRequest request) {
        // Forgets the previous answer, so that a later wait cannot succeed on a stale one.
        answer.reset();
        // The callback writes into the fixture, so it must not run after the fixture is gone.
        eng().http().get(request, [this](engine::HttpResponse r) {
            answer = std::move(r);
            answerFrame = eng().frameCount();
            answerThread = std::this_thread::get_id();
        });
    }

    // Steps frames while real time passes, for the network backend.
    bool waitForAnswer(double seconds) {
        // Uses the steady clock, which changes to the system time do not move. The loop leaves as
        // soon as an answer is there, so the limit costs time only on failure.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!answer && std::chrono::steady_clock::now() < end) {
            eng().step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answer.has_value();
    }

    std::optional<engine::HttpResponse> answer;
    std::uint64_t answerFrame = 0;
    std::thread::id answerThread;
};

engine::HttpRequest requestTo(const std::string& host, const std::string& path, double timeout = 5.0,
                              std::size_t maxBytes = 1024) {
    engine::HttpRequest r;
    r.host = host;
    r.path = path;
    r.timeoutSeconds = timeout;
    r.maxBytes = maxBytes;
    return r;
}

TEST_F(HttpTest, HeadlessEnginesStartOnTheScriptedTwin) {
    EXPECT_NE(dynamic_cast<engine::ScriptedHttp*>(&eng().http()), nullptr);
}

TEST_F(HttpTest, ScriptedRepliesFollowTheRulesOfTheNetwork) {
    struct Case {
        const char* name;
        engine::ScriptedReply reply;
        bool ok;
        const char* error;
        const char* body;
        // At 60 frames a second a delay of 0.5 s is 30 frames. The 9 s reply is cut off by the 1 s
        // timeout passed below, hence 60.
        int framesLate;  // frames after the request
    };
    const Case cases[] = {
        {"Reply", {200, "hello"}, true, "", "hello", 1},
        {"Delayed", {200, "later", "", 0.5}, true, "", "later", 30},
        {"ServerError", {503, "busy"}, false, "status 503", "", 1},
        {"Failure", {0, "", "refused"}, false, "refused", "", 1},
        {"TimedOut", {200, "slow", "", 9.0}, false, "timed out", "", 60},
        {"TooLarge", {200, std::string(2000, 'x')}, false, "reply larger than 1024 bytes", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last scripted reply for a URL stays in force, so without this every later case would
        // get an earlier case's reply first.
        scripted().clearScript();
        scripted().script("http://svc.test/x", c.reply);
        const std::uint64_t asked = eng().frameCount();
        get(requestTo("svc.test", "/x", 1.0));
        // Stops one frame short of the due frame. For a reply due after one frame this runs none,
        // which proves that the answer does not arrive inside get() itself.
        eng().runFrames(c.framesLate - 1, 1.0f / 60);
        EXPECT_FALSE(answer) << "answered early";
        // One frame more than needed, leaving room for rounding when many steps of 1/60 are added
        // up.
        eng().runFrames(2, 1.0f / 60);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->ok, c.ok);
        EXPECT_EQ(answer->error, c.error);
        EXPECT_EQ(answer->body, c.body);
        EXPECT_GE(answerFrame, asked + static_cast<std::uint64_t>(c.framesLate));
    }
}

TEST_F(HttpTest, ScriptedUnknownUrlsFailAndAreRecorded) {
    get(requestTo("nowhere.test", "/a?b=1"));
    eng().runFrames(1);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    // A request without a scripted reply is still recorded, and the address shows http although
    // the test sets no scheme.
    EXPECT_EQ(scripted().requests().at(0).url(), "http://nowhere.test/a?b=1");
}

TEST_F(HttpTest, ScriptedRepliesAreTakenInTurnAndTheLastOneStays) {
    scripted().script("http://svc.test/x", {200, "one"});
    scripted().script("http://svc.test/x", {200, "two"});
    for (const char* expected : {"one", "two", "two"}) {
        get(requestTo("svc.test", "/x"));
        eng().runFrames(1);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, expected);
    }
}

class NetworkHttpTest : public HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        // Replaces the scripted client after the base set-up has built the engine; from here on
        // scripted() would throw.
        eng().setHttp(engine::makeNetworkHttpClient(eng()));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.running());
    }
    engine::LoopbackHttpServer server;
};

TEST_F(NetworkHttpTest, AnswersOnTheMainThread) {
    server.route("/time", 200, "t=1700000000");
    get(requestTo(server.host(), "/time?a=1"));
    ASSERT_TRUE(waitForAnswer(5));
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "t=1700000000");
    // The callback must run on the thread that steps the engine, which is this one, and not on the
    // one doing the network work.
    EXPECT_EQ(answerThread, std::this_thread::get_id());
    // Hits are counted by path alone: the request carried a query and is still found under /time.
    EXPECT_EQ(server.hits("/time"), 1);
}

TEST_F(NetworkHttpTest, FailuresAreAnswersToo) {
    server.route("/big", 200, std::string(5000, 'x'));
    server.route("/slow", 200, "late", 1000);
    server.route("/gone", 404, "");

    get(requestTo(server.host(), "/big"));
    ASSERT_TRUE(waitForAnswer(5));
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->error, "reply larger than 1024 bytes");
    // An oversized reply is dropped whole; the part below the cap is not handed over.
    EXPECT_TRUE(answer->body.empty());

    const auto started = std::chrono::steady_clock::now();
    get(requestTo(server.host(), "/slow", 0.3));
    ASSERT_TRUE(waitForAnswer(5));
    EXPECT_FALSE(answer->ok);
    // The bound lies above the 0.3 s timeout and below the 1000 given to the route, so the answer
    // must come from the timeout and not from the late reply.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));

    get(requestTo(server.host(), "/gone"));
    ASSERT_TRUE(waitForAnswer(5));
    EXPECT_FALSE(answer->ok);
    // The server's status is kept even though the request counts as failed. When no reply arrives
    // at all, as with a closed port, the status is 0.
    EXPECT_EQ(answer->status, 404);

    get(requestTo("", "/x"));
    ASSERT_TRUE(waitForAnswer(5));
    EXPECT_EQ(answer->error, "no host");
}

TEST_F(NetworkHttpTest, ClosedPortFailsQuickly) {
    int port = 0;
    {
        engine::LoopbackHttpServer closed;
        // Borrows a port number from a server that ends with this scope, so nothing of this test
        // listens there when the request goes out.
        port = closed.port();
    }
    get(requestTo("127.0.0.1:" + std::to_string(port), "/x", 2.0));
    ASSERT_TRUE(waitForAnswer(5));
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->status, 0);
}

TEST_F(NetworkHttpTest, EngineShutdownWithARequestInFlightIsClean) {
    server.route("/slow", 200, "late", 400);
    get(requestTo(server.host(), "/slow", 2.0));
    // Gives the request time to get under way, while the server holds its reply back for longer
    // than this.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine_.reset();  // joins the worker; the answer is never delivered
    EXPECT_FALSE(answer);
}

// Each row: a request the client must refuse before it leaves, and why.
TEST_F(NetworkHttpTest, HostileRequestsAreRefusedBeforeAnyConnection) {
    struct Row {
        std::string scheme, host, path, problem;
    };
    // The NUL row passes its length explicitly; built from the bare literal, the string would end
    // at the NUL and the row would test an ordinary path.
    const Row rows[] = {
        {"http", std::string(100000, 'a'), "/t", "host name too long"},
        {"http", "time.example:99999999999", "/t", "bad port"},
        {"http", "time.example:65536", "/t", "port out of range"},
        {"http", "time.example:0", "/t", "port out of range"},
        {"http", "time.example:", "/t", "bad port"},
        {"http", "time.example:-1", "/t", "bad port"},
        {"ftp", "time.example", "/t", "unsupported scheme"},
        {"http", "time example", "/t", "bad character in the host name"},
        {"http", "a/b", "/t", "bad character in the host name"},
        {"http", "user@host", "/t", "bad character in the host name"},
        {"http", "time.example", "t", "path does not start with /"},
        {"http", "time.example", "/a b", "space or control character in the path"},
        {"http", "time.example", std::string("/a\0b", 4), "space or control character in the path"},
    };
    for (const Row& row : rows) {
        // Cuts the label, as the first host is 100000 characters long and would flood a failure
        // message.
        SCOPED_TRACE(row.host.substr(0, 40) + " " + row.scheme);
        engine::HttpRequest request = requestTo(row.host, row.path);
        request.scheme = row.scheme;
        // The same text is expected from the check itself, in the answer and in the log, so a
        // caller can ask beforehand and get the reason the client would give.
        EXPECT_EQ(engine::httpRequestProblem(request), row.problem);
        engine::LogRecorder log;
        get(request);
        ASSERT_TRUE(waitForAnswer(5));
        EXPECT_FALSE(answer->ok);
        EXPECT_EQ(answer->error, row.problem);
        EXPECT_TRUE(log.contains(engine::LogKind::Error, row.problem));
    }
    // What is sent today stays sendable.
    for (const char* host : {"time.example", "127.0.0.1:8080", "a-b.example.org:1", "localhost:65535"}) {
        SCOPED_TRACE(host);
        EXPECT_EQ(engine::httpRequestProblem(requestTo(host, "/time?a=1&b=%20")), "");
    }
    EXPECT_EQ(server.hits("/t"), 0);
}

TEST_F(NetworkHttpTest, QuittingDoesNotWaitForAHostThatNeverAnswers) {
    testsupport::SilentListener silent;
    ASSERT_GT(silent.port(), 0);
    get(requestTo(silent.host(), "/time", 120.0));
    const auto accepted = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the connection really exists. If the engine ended earlier, there would be no
    // blocked request and the test would prove nothing.
    while (silent.accepted() == 0 && std::chrono::steady_clock::now() < accepted) {
        eng().step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(silent.accepted(), 1);
    const auto started = std::chrono::steady_clock::now();
    engine_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_FALSE(answer);
}

}  // namespace
