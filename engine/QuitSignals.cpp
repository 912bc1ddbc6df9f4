#include "engine/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {
volatile std::sig_atomic_t g_signalled = 0;
bool g_installed = false;

extern "C" void onQuitSignal(int) { g_signalled = 1; }
}  // namespace

void catchQuitSignals() {
    if (g_installed) return;
    g_installed = true;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
    // A file-size limit must not kill the game: the write that passes it then
    // fails with EFBIG, which the store and the log handle as any failed write.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool quitSignalled() { return g_signalled != 0; }

void clearQuitSignal() { g_signalled = 0; }

}  // namespace engine
