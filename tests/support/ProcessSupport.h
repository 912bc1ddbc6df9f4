#pragma once
// Helpers for tests that need other processes or a silent peer: a listener on
// 127.0.0.1 that accepts and never answers, and a child process whose error
// output is read as it comes. Everything is bounded in time.
#include <sys/types.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Accepts connections on 127.0.0.1 and holds them open without a byte of reply.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    int accepted() const { return accepted_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<int> accepted_{0};
    std::atomic<bool> stopping_{false};
    std::vector<int> held_;
    std::thread thread_;
};

// A child process; killed (SIGKILL) and reaped when the object goes.
class ChildProcess {
public:
    // Runs argv[0] with the arguments; stderr (and stdout) come through a pipe.
    // `inChild`, when given, runs in the child before the program (or instead
    // of it, when argv is empty: the child then exits with its result).
    explicit ChildProcess(const std::vector<std::string>& argv, std::function<int()> inChild = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Reads output until a line holds `fragment`; false after `seconds`.
    bool waitForOutput(const std::string& fragment, double seconds);
    // Everything read so far.
    const std::string& output() const { return output_; }
    void signal(int sig);
    // The exit status once it exits within `seconds` (reading output meanwhile);
    // a signal death reads as 128 + the signal.
    std::optional<int> wait(double seconds);

private:
    void drain(int waitMs);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    std::optional<int> status_;
};

// The game executable and the board tool, built beside the tests.
std::string gameExecutable();
std::string boardShotExecutable();

}  // namespace testsupport
