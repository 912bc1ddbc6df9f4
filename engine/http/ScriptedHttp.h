#pragma once
// The headless twin of the HTTP backend: replies come from a script, after a
// delay in game time, with the same timeout and size rules as the network.
// Nothing leaves the process.
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Http.h"

namespace engine {

struct ScriptedReply {
    ScriptedReply(int status_ = 200, std::string body_ = {}, std::string error_ = {}, double delaySeconds_ = 0)
        : status(status_), body(std::move(body_)), error(std::move(error_)), delaySeconds(delaySeconds_) {}

    int status = 200;
    std::string body;
    std::string error;         // non-empty: the request fails with this error (no status)
    double delaySeconds = 0;   // game time before the answer; beyond the timeout it times out
};

class ScriptedHttp final : public HttpClient {
public:
    explicit ScriptedHttp(Engine& engine) : engine_(engine) {}

    // Queues a reply for requests to this URL ("http://host/path?query"). Each
    // request takes the next queued reply; the last one keeps answering.
    void script(const std::string& url, ScriptedReply reply);
    void clearScript() { script_.clear(); }

    const std::vector<HttpRequest>& requests() const { return requests_; }
    std::size_t pendingCount() const { return pending_.size(); }

    void get(const HttpRequest& request, Callback done) override;
    void pump(double gameTime) override;

private:
    struct Pending {
        double due;
        Callback done;
        HttpResponse response;
    };

    Engine& engine_;
    std::unordered_map<std::string, std::deque<ScriptedReply>> script_;
    std::vector<HttpRequest> requests_;
    std::vector<Pending> pending_;
};

}  // namespace engine
