// libFuzzer target for the level file reader: any bytes must either read as a
// level or be refused with a reason, never crash, and every value of a parsed
// document must be reachable through its cursor.
//
// Seeds: tests/core/fixtures/level and resources/Data/level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/LevelFile.h"
#include "engine/Log.h"

namespace {
// Visits every value below `v`, decoding every string on the way.
std::size_t walk(const LevelDocument::Ref& v, int depth) {
    if (depth > LevelDocument::kMaxDepth + 1) __builtin_trap();
    std::size_t n = 1;
    (void)v.text();
    if (v.isArray()) {
        const auto elements = v.elements();
        if (elements.size() != v.size()) __builtin_trap();
        for (const auto& e : elements) n += walk(e, depth + 1);
    }
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (auto doc = LevelDocument::Parse(text)) {
        walk(doc->root(), 0);
        for (const char* name : {"BallNumber", "Star", "bubble", "sub", "qvsub", "down", "ObjChance"})
            if (auto m = doc->root().member(name)) walk(*m, 1);
    }

    std::string error;
    const auto file = LevelFile::Read(text, error);
    if (!file) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    // What was read comes back the same from the kept document.
    std::string again;
    const auto reread = LevelFile::Read(file->document, again);
    if (!reread || reread->bubble.size() != file->bubble.size() || reread->BallNumber != file->BallNumber ||
        reread->qvsub.size() != file->qvsub.size() || reread->R != file->R)
        __builtin_trap();
    return 0;
}
