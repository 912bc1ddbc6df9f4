/*
 * Decides each answer when the request is made, but holds it back until game time reaches its due
 * moment. get() records the request, picks a scripted reply and stores the finished response;
 * pump() later posts those that are due to the engine. Without calls to pump() no callback is ever
 * reached.
 */
#include "engine/http/ScriptedHttp.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void ScriptedHttp::script(const std::string& url, ScriptedReply reply) { script_[url].push_back(std::move(reply)); }

void ScriptedHttp::get(const HttpRequest& request, Callback done) {
    requests_.push_back(request);
    const double now = engine_.time();
    HttpResponse response;
    double delay = 0;

    auto it = script_.find(request.url());
    if (request.host.empty()) {
        response.error = "no host";
    } else if (it == script_.end() || it->second.empty()) {
        response.error = "cannot reach \"" + request.host + "\"";
    } else {
        // A copy, because the entry may be popped on the next line.
        ScriptedReply reply = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
        delay = std::max(0.0, reply.delaySeconds);
        // The timeout comes before the reply's own error: a delay of 5 with a timeout of 2 answers
        // "timed out" after 2 seconds.
        if (delay > request.timeoutSeconds) {
            delay = request.timeoutSeconds;
            response.error = "timed out";
        } else if (!reply.error.empty()) {
            response.error = reply.error;
        } else if (reply.body.size() > request.maxBytes) {
            response.error = "reply larger than " + std::to_string(request.maxBytes) + " bytes";
        } else {
            response.status = reply.status;
            response.ok = reply.status >= 200 && reply.status < 300;
            response.body = std::move(reply.body);
            if (!response.ok) {
                response.error = "status " + std::to_string(reply.status);
                response.body.clear();
            }
        }
    }
    // Failures found at once wait here too, due immediately, so done is not called inside get().
    pending_.push_back({now + delay, std::move(done), std::move(response)});
}

void ScriptedHttp::pump(double gameTime) {
    if (pending_.empty()) return;
    // Answers keep the order in which they fall due.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    // After the sort the due answers form a prefix; the tiny slack absorbs rounding in the sum of
    // time and delay.
    std::size_t due = 0;
    while (due < pending_.size() && pending_[due].due <= gameTime + 1e-9) ++due;
    for (std::size_t i = 0; i < due; ++i)
        engine_.post([done = std::move(pending_[i].done), response = std::move(pending_[i].response)]() mutable {
            done(std::move(response));
        });
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
}

}  // namespace engine
