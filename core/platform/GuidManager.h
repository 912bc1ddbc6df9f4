#pragma once
// The player id every analytics event and the crash reporter carry: a random
// UUID made once per installation and kept under the bare preference
// "USERGUID_PLAYERPREFS_KEY". The holder is persistent, published in `THIS`,
// and asks for the id when it is made, so the id exists from the first scene on.
#include <string>

#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"

class GuidManager : public engine::Component {
public:
    static constexpr const char* USERGUID_PLAYERPREFS_KEY = "USERGUID_PLAYERPREFS_KEY";
    static inline engine::Weak<GuidManager> THIS;

    std::string userGuid;  // empty until first asked

    void awake() override;

    // The stored id; a missing or malformed one is replaced by a new one.
    static std::string UserGuid();
};
