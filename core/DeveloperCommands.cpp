/*
 * Runs a typed command against the player store or the online state, and answers false before
 * comparing the text while the device flag is unset.
 */
#include "core/DeveloperCommands.h"

#ifndef NDEBUG
#include "core/DataManager.h"
#include "core/TestScript.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#endif

bool DeveloperCommands::TestFunc(std::string_view code) {
#ifdef NDEBUG
    (void)code;
    return false;
#else
    DataManager& data = DataManager::Instance();
    if (!data.bInitUnityConfig2) return false;
    if (code == "clear") {
        engine::Engine::get().prefs().deleteAll();
        TestScript::Instance().Clear();
        engine::Log::warning("DeveloperCommands: the player store was wiped");
        return true;
    }
    if (code == "testpack") {
        data.bisTestPack = true;
        engine::Log::warning("DeveloperCommands: the game counts as online from now on");
        return true;
    }
    // False tells the caller that the text was no command.
    return false;
#endif
}
