/*
 * Passes each log line to an optional stderr echo and to the current subscribers, which is how the
 * log file and the recorder receive theirs. One mutex guards the subscriber list and the echo
 * settings, but it is held only while these are read or changed, not while output is written. Only
 * the echo is escaped and shortened; subscribers get the text as it was written.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/RegularFile.h"

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, Log::Subscriber>> subscribers;
    std::size_t nextId = 1;
    bool echo = true;
    LogKind echoLevel = LogKind::Log;
};

// Built on first use, so logging works even from another static object's constructor.
LogState& state() {
    static LogState s;
    return s;
}

// Severity is the enumerator's numeric value, so the echo threshold depends on the order in which
// LogKind declares its kinds.
int rank(LogKind kind) { return static_cast<int>(kind); }
}  // namespace

const char* logKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Log: return "log";
        case LogKind::Warning: return "warning";
        case LogKind::Assert: return "assert";
        case LogKind::Error: return "error";
        case LogKind::Exception: return "exception";
    }
    return "log";
}

void Log::write(LogKind kind, std::string_view text) {
    std::vector<Subscriber> targets;
    bool echo = false;
    {
        // Subscribers are copied under the lock and called after it is released. One that logs,
        // subscribes or unsubscribes would otherwise block on a mutex its own thread holds.
        // Changes it makes to the list apply from the next write.
        std::lock_guard lock(state().mutex);
        targets.reserve(state().subscribers.size());
        for (auto& [id, sub] : state().subscribers) targets.push_back(sub);
        echo = state().echo && rank(kind) >= rank(state().echoLevel);
    }
    const std::string line(text);
    if (echo) {
        const std::string shown = echoLine(kind, line);
        std::fwrite(shown.data(), 1, shown.size(), stderr);
    }
    for (auto& sub : targets) sub(kind, line);
}

// Makes the text fit one terminal line. Control bytes become hex escapes: byte 0x1b turns into
// \x1b, its high half giving 1 and its low half b. Backslashes are doubled so that a literal \x1b
// in the text looks different. Bytes from 0x80 up pass unchanged, which leaves UTF-8 readable.
std::string Log::echoLine(LogKind kind, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out = std::string("[") + logKindName(kind) + "] ";
    // The limit counts bytes of the input, not of the escaped output, where one byte can take four
    // characters.
    const std::size_t kept = std::min(text.size(), kEchoBytes);
    for (std::size_t i = 0; i < kept; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (kept < text.size()) out += "... (" + std::to_string(text.size() - kept) + " more bytes)";
    out += '\n';
    return out;
}

std::size_t Log::subscribe(Subscriber subscriber) {
    std::lock_guard lock(state().mutex);
    const std::size_t id = state().nextId++;
    state().subscribers.emplace_back(id, std::move(subscriber));
    return id;
}

void Log::unsubscribe(std::size_t id) {
    std::lock_guard lock(state().mutex);
    auto& subs = state().subscribers;
    subs.erase(std::remove_if(subs.begin(), subs.end(), [id](auto& p) { return p.first == id; }), subs.end());
}

void Log::setEchoLevel(LogKind kind) {
    std::lock_guard lock(state().mutex);
    state().echoLevel = kind;
}

void Log::setEcho(bool on) {
    std::lock_guard lock(state().mutex);
    state().echo = on;
}

LogFile::LogFile(const std::filesystem::path& file) {
    std::string why;
    out_ = openRegularFileForWriting(file, false, &why);
    if (!out_) {
        // With no file open nothing is subscribed, and the null out_ makes the destructor skip its
        // work.
        Log::warning("Log: cannot write the log file \"", file.string(), "\" (", why, ")");
        return;
    }
    std::FILE* out = out_;
    id_ = Log::subscribe([out](LogKind kind, const std::string& text) {
        // Written by length: a line holding a NUL keeps what follows it.
        std::fprintf(out, "[%s] ", logKindName(kind));
        std::fwrite(text.data(), 1, text.size(), out);
        std::fputc('\n', out);
        // Flushed after each line, so what was logged is already handed to the system if the
        // process crashes.
        std::fflush(out);
    });
}

LogFile::~LogFile() {
    if (!out_) return;
    // Unsubscribing comes before closing, so that later writes no longer find a subscriber holding
    // the closed file.
    Log::unsubscribe(id_);
    std::fclose(out_);
}

LogRecorder::LogRecorder() {
    // The callback holds this object's address, so the recorder must stay where it is until its
    // destructor unsubscribes it.
    id_ = Log::subscribe([this](LogKind kind, const std::string& text) { lines_.push_back({kind, text}); });
}

LogRecorder::~LogRecorder() { Log::unsubscribe(id_); }

bool LogRecorder::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogRecorder::contains(LogKind kind, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.kind == kind && l.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogRecorder::count(LogKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.kind == kind; }));
}

}  // namespace engine
