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
#include <functional>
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

// How long quitting waits for the request in flight to notice it was cut short.
constexpr auto kStopWait = std::chrono::milliseconds(300);

// What the worker thread shares with its owner. The worker keeps it alive by
// itself, so an owner that gives up waiting may go first.
struct WorkerState {
    // A request waiting its turn, with the callback that receives its answer.
    struct Job {
        HttpRequest request;
        HttpClient::Callback done;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Job> jobs;
    // Atomic because the body receiver in fetch() reads it without taking the mutex.
    std::atomic<bool> stopping{false};
    bool done = false;                       // the worker has left its loop
    // Points at a client on the worker's stack, so it is read and written only under the mutex and
    // is null between requests.
    httplib::Client* inFlight = nullptr;     // the request the worker is on, for stop()
    std::function<void(std::function<void()>)> post;  // into the engine; cleared on stop
};

// One worker thread takes requests from a queue, one at a time and in order, and hands each answer
// to the engine through post. The mutex guards the queue, post, inFlight and done.
class NetworkHttp final : public HttpClient {
public:
    explicit NetworkHttp(Engine& engine) : state_(std::make_shared<WorkerState>()) {
        // Set before the thread starts, so the worker never finds it missing at the outset.
        state_->post = [&engine](std::function<void()> work) { engine.post(std::move(work)); };
        // The thread captures the shared state and not this object, because it may be detached and
        // outlive it.
        worker_ = std::thread([state = state_] { run(*state); });
    }

    ~NetworkHttp() override {
        // Held through all the steps below, so the worker cannot post an answer or register a new
        // client halfway through the shutdown. The wait releases it while it sleeps.
        std::unique_lock lock(state_->mutex);
        state_->stopping = true;
        state_->jobs.clear();  // the engine is going away: nobody is left to answer
        state_->post = nullptr;
        if (state_->inFlight) state_->inFlight->stop();  // shuts the socket of a reply being waited for
        state_->wake.notify_all();
        // A connection attempt is not cut by stop(): leave it to run out on its own.
        if (state_->finished.wait_for(lock, kStopWait, [this] { return state_->done; })) {
            // The worker has set done and only has to return, so the join is short.
            lock.unlock();
            worker_.join();
        } else {
            lock.unlock();
            // Destroying a thread that is still joinable would end the program. The worker's own
            // shared pointer keeps the state alive until it finishes.
            worker_.detach();
        }
    }

    void get(const HttpRequest& request, Callback done) override {
        if (const std::string problem = httpRequestProblem(request); !problem.empty()) {
            HttpResponse refused;
            refused.error = problem;
            Log::error("Http: not sending a request to \"", request.host.substr(0, 80), "\": ", problem);
            // A refusal travels through post like a real reply, so done is not called from here.
            // The lock keeps post from being cleared between the test and the call.
            std::lock_guard lock(state_->mutex);
            if (state_->post)
                state_->post([done = std::move(done), refused = std::move(refused)]() mutable {
                    done(std::move(refused));
                });
            return;
        }
        {
            std::lock_guard lock(state_->mutex);
            state_->jobs.push_back({request, std::move(done)});
        }
        // Notified after the lock is released, so the woken worker does not at once block on it.
        state_->wake.notify_one();
    }

private:
    static void run(WorkerState& state) {
        for (;;) {
            WorkerState::Job job;
            {
                std::unique_lock lock(state.mutex);
                // The condition is tested under the lock, which covers both a job queued before
                // the wait began and a wakeup without cause.
                state.wake.wait(lock, [&state] { return state.stopping || !state.jobs.empty(); });
                if (state.stopping) break;
                // The job is moved out and the lock dropped before the fetch, so get() can keep
                // queuing while the network is slow.
                job = std::move(state.jobs.front());
                state.jobs.pop_front();
            }
            HttpResponse response;
            // An exception leaving a thread's function would end the program, so it becomes a
            // failed response and the loop goes on.
            try {
                response = fetch(state, job.request);
            } catch (const std::exception& e) {
                response = HttpResponse{};
                response.error = std::string("request failed: ") + e.what();
            } catch (...) {
                response = HttpResponse{};
                response.error = "request failed";
            }
            std::lock_guard lock(state.mutex);
            // Once the owner is stopping, the answer is dropped. The engine reference inside post
            // may not be used after the destructor has cleared it.
            if (state.stopping || !state.post) break;
            state.post([done = std::move(job.done), response = std::move(response)]() mutable {
                done(std::move(response));
            });
        }
        // Both breaks leave the scope of their own lock first, so the mutex, which is not
        // recursive, can be taken again here.
        std::lock_guard lock(state.mutex);
        state.done = true;
        state.finished.notify_all();
    }

    static HttpResponse fetch(WorkerState& state, const HttpRequest& request) {
        HttpResponse out;
        if (const std::string problem = httpRequestProblem(request); !problem.empty()) {
            out.error = problem;
            return out;
        }
        const double timeout = std::clamp(request.timeoutSeconds, 0.05, kMaxHttpTimeoutSeconds);
        // The client's timeouts apply to single operations, so a reply trickling in could outlast
        // them all. This deadline covers the whole request and is checked on each piece of the
        // body.
        const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                       std::chrono::duration<double>(timeout));
        // The client wants whole seconds and microseconds apart: 1.5 seconds becomes 1 and 500000.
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
        {
            // Testing stopping and publishing the client under one lock leaves no gap: either the
            // destructor sees the client and stops it, or the request is not started.
            std::lock_guard lock(state.mutex);
            if (state.stopping) {
                out.error = "stopped";
                return out;
            }
            state.inFlight = &client;
        }
        // Declared after the client and so destroyed before it, on an exception too. inFlight is
        // therefore null again before the client it points to is gone.
        struct Clear {
            WorkerState& state;
            ~Clear() {
                std::lock_guard lock(state.mutex);
                state.inFlight = nullptr;
            }
        } clear{state};

        std::string failure;
        auto result = client.Get(
            request.path,
            [&](const httplib::Response& head) {
                out.status = head.status;
                return true;
            },
            [&](const char* data, std::size_t length) {
                // Returning false makes the client abandon the transfer; the reason is kept in
                // failure, since the client's own error would not tell these cases apart.
                if (state.stopping) {
                    failure = "stopped";
                    return false;
                }
                if (SteadyClock::now() > deadline) {
                    failure = "timed out";
                    return false;
                }
                // Checked before appending, so the body never exceeds the limit. With a limit of
                // 100 and 90 bytes held, 10 more fit and 11 end the request.
                if (out.body.size() + length > request.maxBytes) {
                    failure = "reply larger than " + std::to_string(request.maxBytes) + " bytes";
                    return false;
                }
                out.body.append(data, length);
                return true;
            });
        // A reason noted by the receiver wins over the client's error, and a partial body is
        // thrown away.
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

    std::shared_ptr<WorkerState> state_;
    std::thread worker_;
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

    // The handler and the listening thread refer to this struct, so it must stay alive until the
    // thread is joined.
    httplib::Server server;
    int port = -1;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, Route> routes;
};

LoopbackHttpServer::LoopbackHttpServer() : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    // One pattern catches every GET and the table is searched per request, so routes can be added
    // or changed while the server runs.
    impl.server.Get(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        Impl::Route route;
        bool found = false;
        {
            std::lock_guard lock(impl.mutex);
            auto it = impl.routes.find(request.path);
            if (it != impl.routes.end()) {
                // Counted before the delay, so a request still being held back already shows in
                // hits().
                ++it->second.hits;
                // Copied so that the sleep below runs without the lock, leaving route(), hits()
                // and other requests free to go on.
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
    // Without a port no thread is started, and running() stays false.
    if (impl.port <= 0) {
        Log::error("LoopbackHttpServer: cannot bind a port on 127.0.0.1");
        return;
    }
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // Gives the thread up to 200 waits of 5 ms, about one second, to start listening, then returns
    // either way.
    for (int i = 0; i < 200 && !impl.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Stopping makes the listening call return, without which the join would not end. After a
    // failed bind there is no thread to join.
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool LoopbackHttpServer::running() const { return impl_->server.is_running(); }
int LoopbackHttpServer::port() const { return impl_->port; }
std::string LoopbackHttpServer::host() const { return "127.0.0.1:" + std::to_string(impl_->port); }

void LoopbackHttpServer::route(const std::string& path, int status, std::string body, int delayMs) {
    std::lock_guard lock(impl_->mutex);
    // Routing a path again replaces its reply but keeps its hit count.
    auto& r = impl_->routes[path];
    r.status = status;
    r.body = std::move(body);
    r.delayMs = delayMs;
}

int LoopbackHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    // Looked up with find, since indexing would create a route and turn a 404 into an empty reply.
    auto it = impl_->routes.find(path);
    return it == impl_->routes.end() ? 0 : it->second.hits;
}

}  // namespace engine
