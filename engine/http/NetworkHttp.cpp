// The network HTTP backend and the loopback test server: the only file that
// talks to cpp-httplib.
//
// Debian's libcpp-httplib is built with these options; the header's classes
// change shape with them, so they must match the library exactly.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/http/LoopbackHttpServer.h"

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

class NetworkHttp final : public HttpClient {
public:
    explicit NetworkHttp(Engine& engine) : engine_(engine), worker_([this] { run(); }) {}

    ~NetworkHttp() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();  // the engine is going away: nobody is left to answer
        }
        wake_.notify_all();
        worker_.join();
    }

    void get(const HttpRequest& request, Callback done) override {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({request, std::move(done)});
        }
        wake_.notify_one();
    }

private:
    struct Job {
        HttpRequest request;
        Callback done;
    };

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            HttpResponse response = fetch(job.request);
            if (stopping_) return;
            engine_.post([done = std::move(job.done), response = std::move(response)]() mutable {
                done(std::move(response));
            });
        }
    }

    HttpResponse fetch(const HttpRequest& request) {
        HttpResponse out;
        if (request.host.empty()) {
            out.error = "no host";
            return out;
        }
        if (request.scheme != "http" && request.scheme != "https") {
            out.error = "unsupported scheme \"" + request.scheme + "\"";
            return out;
        }
        const double timeout = std::clamp(request.timeoutSeconds, 0.05, 120.0);
        const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                       std::chrono::duration<double>(timeout));
        const auto whole = static_cast<time_t>(timeout);
        const auto micros = static_cast<time_t>((timeout - static_cast<double>(whole)) * 1e6);

        httplib::Client client(request.scheme + "://" + request.host);
        if (!client.is_valid()) {
            out.error = "cannot reach \"" + request.host + "\"";
            return out;
        }
        client.set_connection_timeout(whole, micros);
        client.set_read_timeout(whole, micros);
        client.set_write_timeout(whole, micros);
        client.set_keep_alive(false);

        std::string failure;
        auto result = client.Get(
            request.path,
            [&](const httplib::Response& head) {
                out.status = head.status;
                return true;
            },
            [&](const char* data, std::size_t length) {
                if (stopping_) {
                    failure = "stopped";
                    return false;
                }
                if (SteadyClock::now() > deadline) {
                    failure = "timed out";
                    return false;
                }
                if (out.body.size() + length > request.maxBytes) {
                    failure = "reply larger than " + std::to_string(request.maxBytes) + " bytes";
                    return false;
                }
                out.body.append(data, length);
                return true;
            });
        if (!failure.empty() || !result) {
            out.error = !failure.empty() ? failure : httplib::to_string(result.error());
            out.body.clear();
            return out;
        }
        out.status = result->status;
        out.ok = out.status >= 200 && out.status < 300;
        if (!out.ok) out.error = "status " + std::to_string(out.status);
        return out;
    }

    Engine& engine_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;  // last: it starts running in the constructor
};

}  // namespace

std::unique_ptr<HttpClient> makeNetworkHttpClient(Engine& engine) { return std::make_unique<NetworkHttp>(engine); }

// ------------------------------------------------------------------ loopback server

struct LoopbackHttpServer::Impl {
    struct Route {
        int status = 200;
        std::string body;
        int delayMs = 0;
        int hits = 0;
    };

    httplib::Server server;
    int port = -1;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, Route> routes;
};

LoopbackHttpServer::LoopbackHttpServer() : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.server.Get(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        Impl::Route route;
        bool found = false;
        {
            std::lock_guard lock(impl.mutex);
            auto it = impl.routes.find(request.path);
            if (it != impl.routes.end()) {
                ++it->second.hits;
                route = it->second;
                found = true;
            }
        }
        if (!found) {
            response.status = 404;
            return;
        }
        if (route.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.delayMs));
        response.status = route.status;
        response.set_content(route.body, "text/plain");
    });
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) {
        Log::error("LoopbackHttpServer: cannot bind a port on 127.0.0.1");
        return;
    }
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    for (int i = 0; i < 200 && !impl.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

LoopbackHttpServer::~LoopbackHttpServer() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool LoopbackHttpServer::running() const { return impl_->server.is_running(); }
int LoopbackHttpServer::port() const { return impl_->port; }
std::string LoopbackHttpServer::host() const { return "127.0.0.1:" + std::to_string(impl_->port); }

void LoopbackHttpServer::route(const std::string& path, int status, std::string body, int delayMs) {
    std::lock_guard lock(impl_->mutex);
    auto& r = impl_->routes[path];
    r.status = status;
    r.body = std::move(body);
    r.delayMs = delayMs;
}

int LoopbackHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->routes.find(path);
    return it == impl_->routes.end() ? 0 : it->second.hits;
}

}  // namespace engine
