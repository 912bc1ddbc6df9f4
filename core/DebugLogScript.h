#pragma once
// The on-screen debug panel: a background object with a text, shown and
// hidden by debug controls bound to it. Persistent; the first copy publishes
// itself in `action`, later copies leave it alone. Nothing in the game writes
// to it (`WLog` does nothing).
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class DebugLogScript : public engine::Component {
public:
    static inline engine::Weak<DebugLogScript> action;
    static inline std::string Log;

    engine::Weak<engine::ui::Text> DebugMsg;
    engine::Weak<engine::Node> ShowDebugMsgBg;

    void awake() override;
    void start() override;

    void ShowDebugPanel();
    void HideDebugPanel();
    void ClearMsg();
    void WLog(const std::string& /*sLog*/) {}
};
