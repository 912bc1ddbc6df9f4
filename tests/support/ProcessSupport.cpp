/*
 * Runs a loopback listener on its own thread, and child processes whose output arrives through a
 * non-blocking pipe. A child's output is collected only while waitForOutput or wait runs, since
 * both call drain. Whichever of them reaps the child stores status_, and signal, wait and the
 * destructor check it so that a reaped pid is not used again.
 */
#include "tests/support/ProcessSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace testsupport {

SilentListener::SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // On a failure port_ stays 0 and no thread starts, which the destructor allows for through
    // joinable.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
        while (!stopping_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to stopping_, so the destructor's join does
            // not hang on a connection that never comes.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            held_.push_back(c);
            ++accepted_;
        }
    });
}

SilentListener::~SilentListener() {
    stopping_ = true;
    // Joining first means the thread no longer touches held_ or fd_ when they are closed.
    if (thread_.joinable()) thread_.join();
    for (int c : held_) ::close(c);
    if (fd_ >= 0) ::close(fd_);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, std::function<int()> inChild) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (argv.empty()) _exit(inChild ? inChild() : 0);
        if (inChild) inChild();
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        // Reached only when execv fails; _exit skips the atexit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    ::close(pipeFds[1]);
    out_ = pipeFds[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        int st = 0;
        ::waitpid(pid_, &st, 0);
    }
    if (out_ >= 0) ::close(out_);
}

void ChildProcess::drain(int waitMs) {
    if (out_ < 0) return;
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) break;
        output_.append(buf, static_cast<std::size_t>(n));
    }
}

bool ChildProcess::waitForOutput(const std::string& fragment, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(fragment) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= end) return false;
        drain(20);
        if (!status_ && pid_ > 0) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                // An exit code is kept as it is; a death by SIGKILL (9) becomes 128 + 9 = 137.
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                // The child may have written between the last drain and its exit, so the pipe is
                // read once more before the final search.
                drain(0);
                return output_.find(fragment) != std::string::npos;
            }
        }
    }
    return true;
}

void ChildProcess::signal(int sig) {
    if (pid_ > 0 && !status_) ::kill(pid_, sig);
}

std::optional<int> ChildProcess::wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!status_ && pid_ > 0) {
        int st = 0;
        if (::waitpid(pid_, &st, WNOHANG) == pid_) {
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            break;
        }
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        // Emptying the pipe while waiting keeps a child with much output from blocking on a full
        // pipe and never exiting.
        drain(10);
    }
    drain(0);
    return status_;
}

std::string gameExecutable() {
#ifdef BUBBLE_GAME_EXECUTABLE
    return BUBBLE_GAME_EXECUTABLE;
#else
    return {};
#endif
}

std::string boardShotExecutable() {
#ifdef BUBBLE_BOARD_SHOT_EXECUTABLE
    return BUBBLE_BOARD_SHOT_EXECUTABLE;
#else
    return {};
#endif
}

}  // namespace testsupport
