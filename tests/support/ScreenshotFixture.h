#pragma once
// Screens of the whole game drawn headless: the game started afresh in one
// system language with the off-screen renderer, and the check of a drawn
// screen (every active text filled and drawable, the picture written as a
// PNG, to $BUBBLE_SCREENSHOT_DIR when set, to look at).
#include <string>

#include "engine/Node.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/GameFixture.h"

namespace testsupport {

class ScreenshotTest : public EngineTest {
protected:
    // A fresh engine, the start-up's statics cleared, the game installed for
    // `systemLanguage` and drawn by a headless renderer (render_).
    void startGameIn(const std::string& systemLanguage);
    // Every active text under `root` has its string and a face for every
    // character, and the picture, written to `file`, reads back full size.
    // Returns how many active texts there were.
    int checkTextsAndSave(engine::Node* root, const std::string& file);

    engine::RenderSystem* render_ = nullptr;
};

}  // namespace testsupport
