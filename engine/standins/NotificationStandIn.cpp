/*
 * Keeps a table of scheduled notifications by id, changed only by schedule and cancel calls. An
 * entry stays after its due time until it is cancelled or replaced.
 */
#include "engine/standins/NotificationStandIn.h"

#include <charconv>

#include "engine/Log.h"

namespace engine {

namespace {
// The whole text must be a number: "12" passes, while "12a", " 12" and an empty string fail.
template <class T>
bool parse(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

void NotificationStandIn::handle(const NativeCall& call) {
    // Stored before any checks, so rejected calls appear in calls() too.
    calls_.push_back(call);
    int id = 0;
    if (call.method == "cancelAll") {
        scheduled_.clear();
    } else if (call.method == "cancel") {
        if (call.args.empty() || !parse(call.args[0], id)) Log::error("Notification stand-in: cancel needs an id");
        else scheduled_.erase(id);
    } else if (call.method == "schedule") {
        double seconds = 0;
        if (call.args.size() < 2 || !parse(call.args[0], id) || !parse(call.args[1], seconds) || seconds < 0) {
            Log::error("Notification stand-in: schedule needs an id and a delay in seconds");
            return;
        }
        // An id already in use is overwritten. A delay of 30 at time 100 gives due 130.
        scheduled_[id] = {now_() + seconds, call.args.size() > 2 ? call.args[2] : "",
                          call.args.size() > 3 ? call.args[3] : ""};
    } else {
        Log::warning("Notification stand-in: unknown call ", call.method);
    }
}

}  // namespace engine
