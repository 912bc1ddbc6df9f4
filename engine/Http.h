#pragma once
// HTTP GET for the game: asynchronous, bounded in time and size, and always
// answered on the main thread (through Engine::post), so a callback may touch
// game objects freely.
//
// Two backends: the network one (engine/http/NetworkHttp.cpp, cpp-httplib) and
// a scripted twin for headless runs and tests, which never leaves the process.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;

struct HttpRequest {
    std::string scheme = "http";  // "http" or "https"
    std::string host;             // "example.org" or "example.org:8080"
    std::string path = "/";       // with its query: "/a/b?c=1"
    double timeoutSeconds = 10.0;
    std::size_t maxBytes = 64 * 1024;

    std::string url() const { return scheme + "://" + host + path; }
};

// The longest time a request may wait for its reply, whatever it asks.
inline constexpr double kMaxHttpTimeoutSeconds = 30.0;

// Why a request cannot be sent as it stands (empty when it can): the scheme is
// "http" or "https", the host a name or IPv4 address of at most 253 characters
// with an optional port from 1 to 65535, and the path starts with "/" and holds
// no spaces or control characters. Checked before any request leaves.
std::string httpRequestProblem(const HttpRequest& request);

struct HttpResponse {
    bool ok = false;      // a reply arrived and its status is 2xx
    int status = 0;       // 0 when no reply arrived
    std::string body;
    std::string error;    // why it failed, empty when ok
};

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;

    virtual ~HttpClient() = default;

    // Starts a GET; `done` runs once, on the main thread, at the start of a later frame.
    virtual void get(const HttpRequest& request, Callback done) = 0;

    // Called by the frame loop once a frame with the game time.
    virtual void pump(double /*gameTime*/) {}
};

// The network backend. Requests run one after another on a worker thread of
// their own; the client's destruction cuts the one in flight short and never
// waits for a host that does not answer.
std::unique_ptr<HttpClient> makeNetworkHttpClient(Engine& engine);

}  // namespace engine
