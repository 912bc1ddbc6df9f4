/*
 * Animates a text from a coroutine that wraps round a fixed table of strings.
 */
#include "core/LoadingTextManager.h"

#include <string>

void LoadingTextManager::start() { startRoutine(Cycle(loadingText, isLoadingEnd)); }

engine::Routine LoadingTextManager::Cycle(engine::Weak<engine::ui::Text> text, const bool& end) {
    std::size_t frame = 0;
    // `end` is a reference, so setting the flag during a wait stops the loop at the next wake.
    while (!end) {
        if (text) text->setText(std::string(kFrames[frame]));
        frame = (frame + 1) % kFrames.size();
        co_await engine::wait(kFrameSeconds);
    }
}
