#pragma once
// The "Loading" dots: every 0.5 s the text shows one more dot, up to three,
// then starts again, until the scene sets `isLoadingEnd`.
#include <array>
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

class LoadingTextManager : public engine::Component {
public:
    static constexpr std::array<std::string_view, 4> kFrames = {"Loading", "Loading.", "Loading..", "Loading..."};
    static constexpr double kFrameSeconds = 0.5;

    engine::Weak<engine::ui::Text> loadingText;
    bool isLoadingEnd = false;

    void start() override;

    // The same cycle on any text, for as long as `end` stays clear; the owner
    // of both outlives the routine (it runs on the owner).
    static engine::Routine Cycle(engine::Weak<engine::ui::Text> text, const bool& end);
};
