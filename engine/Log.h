#pragma once
// Log capture: every line carries a kind and reaches every subscriber.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Log, Warning, Assert, Error, Exception };

const char* logKindName(LogKind kind);

class Log {
public:
    using Subscriber = std::function<void(LogKind, const std::string&)>;

    static void write(LogKind kind, std::string_view text);

    // Returns an id for unsubscribe(). Subscribers are called in subscription order.
    static std::size_t subscribe(Subscriber subscriber);
    static void unsubscribe(std::size_t id);

    // Lines of at least this kind are echoed to stderr (tests keep it quiet).
    static void setEchoLevel(LogKind kind);
    // A line as echoed: "[kind] text", every byte of it printable (control
    // bytes and NUL as \xNN, backslashes doubled) and at most kEchoBytes of
    // the text, the rest counted.
    static std::string echoLine(LogKind kind, std::string_view text);
    static constexpr std::size_t kEchoBytes = 2000;
    static void setEcho(bool on);

    template <class... Args>
    static void info(const Args&... args) { write(LogKind::Log, join(args...)); }
    template <class... Args>
    static void warning(const Args&... args) { write(LogKind::Warning, join(args...)); }
    template <class... Args>
    static void error(const Args&... args) { write(LogKind::Error, join(args...)); }
    template <class... Args>
    static void exception(const Args&... args) { write(LogKind::Exception, join(args...)); }

    template <class... Args>
    static std::string join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Writes every line to a file while alive (the game's log in its data folder),
// whatever reaches the console. The file starts afresh each run.
class LogFile {
public:
    explicit LogFile(const std::filesystem::path& file);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    bool open() const { return out_ != nullptr; }

private:
    std::FILE* out_ = nullptr;
    std::size_t id_ = 0;
};

// Collects lines while alive; handy in tests and for the start-up log buffer.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    struct Line {
        LogKind kind;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogKind kind, std::string_view fragment) const;
    std::size_t count(LogKind kind) const;
    void clear() { lines_.clear(); }

private:
    std::size_t id_;
    std::vector<Line> lines_;
};

}  // namespace engine
