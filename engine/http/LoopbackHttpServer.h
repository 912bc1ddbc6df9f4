#pragma once
// A tiny HTTP server on 127.0.0.1 with canned replies, so tests can drive the
// network backend end to end without leaving the machine.
#include <memory>
#include <string>

namespace engine {

class LoopbackHttpServer {
public:
    // Binds a free port on 127.0.0.1 and serves on a thread of its own.
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool running() const;
    int port() const;
    // "127.0.0.1:<port>", as an HttpRequest's host.
    std::string host() const;

    // Every GET of `path` (the query is ignored) gets this reply, after `delayMs`.
    // Unrouted paths answer 404.
    void route(const std::string& path, int status, std::string body, int delayMs = 0);
    int hits(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
