#pragma once
// The platform's URL opener: hands a link to the system's default handler.
//
// Only "mailto:" and "https:" links are taken; anything else (another scheme,
// a control character, an empty address) is refused and logged. Every link
// taken is recorded. A headless engine records and opens nothing; a windowed
// one starts the desktop handler (setting "platform.urlHandler", default
// "xdg-open") with the link as its one argument, by fork and exec, never
// through a shell, so nothing in the link can change the command.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace engine {

class UrlOpener final : public EngineSystem {
public:
    // Starts a program: argv[0] is looked up on the PATH; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit UrlOpener(Engine& engine);
    // The engine's opener, added on first use.
    static UrlOpener& of(Engine& engine);

    // Opens the link; false when it is refused or its handler cannot be started.
    bool open(std::string_view url);
    // The links taken, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    void clearOpened() { opened_.clear(); }

    // Tests and the desktop replace how the handler is started; an empty one records only.
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // Whether the link is one the opener takes.
    static bool Accepts(std::string_view url);
    // The desktop launcher: starts argv detached (no zombie is left) without a shell.
    static bool LaunchDetached(const std::vector<std::string>& argv);

private:
    Engine& engine_;
    Launcher launcher_;
    std::vector<std::string> opened_;
};

}  // namespace engine
