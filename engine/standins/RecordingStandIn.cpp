/*
 * Filters the recorded calls by exact method name and returns fresh copies in the order they came;
 * event names skip a logEvent that carries no arguments.
 */
#include "engine/standins/RecordingStandIn.h"

namespace engine {

std::vector<NativeCall> RecordingStandIn::calls(std::string_view method) const {
    std::vector<NativeCall> out;
    for (const auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

std::vector<std::string> RecordingStandIn::eventNames() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.method == "logEvent" && !c.args.empty()) out.push_back(c.args[0]);
    return out;
}

}  // namespace engine
