/*
 * Sorts screens into phone or tablet by their diagonal in inches, and separately by their
 * width-to-height ratio.
 */
#include "core/PadCamera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

bool PadCamera::isPhone(int width, int height, float dpi) {
    if (dpi <= 0) return true;
    // The products are taken as doubles to avoid integer overflow. 1920 by 1080 at 400 dpi gives
    // about 5.5 inches, a phone.
    const double inches = std::sqrt(double(width) * width + double(height) * height) / dpi;
    const bool phone = inches < kTabletInches;
    engine::Log::info(phone ? "安卓手机" : "安卓平板");
    return phone;
}

bool PadCamera::isPhone() {
    const engine::PlatformFacts& facts = engine::Engine::get().platform();
    return isPhone(facts.screenWidth, facts.screenHeight, facts.dpi);
}

bool PadCamera::IsIPhone() {
    const engine::PlatformFacts& facts = engine::Engine::get().platform();
    // 1920 by 1080 gives 1.78 and passes; 2048 by 1536 gives 1.33 and does not.
    return facts.screenHeight > 0 && double(facts.screenWidth) / facts.screenHeight > 1.5;
}
