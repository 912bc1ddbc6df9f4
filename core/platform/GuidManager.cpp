/*
 * Makes and keeps the installation's random player id. UserGuid answers from the published
 * holder's copy, then from the stored preference, and makes and stores a new id only when
 * wellFormed refuses what it read. awake calls it once so that the holder's copy is filled early.
 */
#include "core/platform/GuidManager.h"

#include <cstdio>
#include <random>

#include "engine/Engine.h"

namespace {

bool wellFormed(const std::string& id) {
    // Checked first, so the loop can rely on 36 characters; an empty preference ends here.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        // Only lower-case hex passes, matching the %02x output of newUuid; an id stored in upper
        // case would be replaced.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// From the system's entropy, never the game's seeded source: that one starts
// alike on every installation and would give every player the same id.
std::string newUuid() {
    std::random_device entropy;
    unsigned char b[16];
    for (std::size_t i = 0; i < sizeof b; i += 4) {
        const unsigned int word = entropy();
        for (std::size_t k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    // The low four bits stay random: 0xab becomes 0x4b.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

}  // namespace

void GuidManager::awake() {
    if (!publishPersistent(this, THIS)) return;
    UserGuid();
}

std::string GuidManager::UserGuid() {
    // Without a holder the id still comes from the preferences, just uncached.
    GuidManager* holder = THIS.get();
    if (holder && !holder->userGuid.empty()) return holder->userGuid;
    engine::Engine& e = engine::Engine::get();
    std::string id = e.prefs().getString(USERGUID_PLAYERPREFS_KEY);
    if (!wellFormed(id)) {
        id = newUuid();
        e.prefs().setString(USERGUID_PLAYERPREFS_KEY, id);
    }
    if (holder) holder->userGuid = id;
    return id;
}
