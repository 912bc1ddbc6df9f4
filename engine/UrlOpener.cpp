/*
 * Checks a link, records it and hands it to a launcher, which in a windowed engine starts a
 * detached handler process. A refused link reaches neither the record nor the launcher. With an
 * empty launcher, recording is all that happens.
 */
#include "engine/UrlOpener.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/Log.h"

namespace engine {

UrlOpener::UrlOpener(Engine& engine) : engine_(engine) {
    // The handler name is copied into the launcher once, so a later change of the setting does not
    // reach this opener.
    if (!engine.headless()) {
        const std::string handler = engine.settings().getString("platform.urlHandler", "xdg-open");
        launcher_ = [handler](const std::vector<std::string>& argv) {
            std::vector<std::string> command{handler};
            command.insert(command.end(), argv.begin(), argv.end());
            return LaunchDetached(command);
        };
    }
}

UrlOpener& UrlOpener::of(Engine& engine) {
    if (auto* opener = engine.system<UrlOpener>()) return *opener;
    return engine.addSystem<UrlOpener>(engine);
}

bool UrlOpener::Accepts(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("mailto:")) rest = url.substr(7);
    else if (url.starts_with("https:")) rest = url.substr(6);
    else return false;
    if (rest.empty()) return false;
    for (const char c : url) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fail the 0x20 test
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool UrlOpener::open(std::string_view url) {
    if (!Accepts(url)) {
        // The link itself may carry a player's text; only its length is logged.
        Log::error("UrlOpener: a link of ", url.size(), " characters is not a mailto: or https: link; not opened");
        return false;
    }
    // Recorded before the launch, so a link whose handler fails to start is still listed.
    opened_.emplace_back(url);
    if (!launcher_) return true;
    if (launcher_({std::string(url)})) return true;
    Log::error("UrlOpener: the link handler could not be started");
    return false;
}

bool UrlOpener::LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    // Without close-on-exec the running handler would hold the write end open and the parent's
    // read would block until it exits.
    fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
    fcntl(pipeEnds[1], F_SETFD, FD_CLOEXEC);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        // The child starts the handler in a grandchild and leaves at once, so
        // the handler is adopted by init and never waited for here.
        close(pipeEnds[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(args[0], args.data());
            const char failed = 1;
            [[maybe_unused]] const ssize_t n = write(pipeEnds[1], &failed, 1);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    // The parent's own write end must close before the read, or end of file would never arrive.
    close(pipeEnds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The write end closes on a successful exec (close-on-exec) or carries a failure byte.
    char failed = 0;
    ssize_t n;
    while ((n = read(pipeEnds[0], &failed, 1)) < 0 && errno == EINTR) {
    }
    close(pipeEnds[0]);
    // Success needs both the second fork (child status 0) and the exec (end of file, n is 0). For
    // a handler not on the PATH the grandchild writes one byte, so n is 1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

}  // namespace engine
