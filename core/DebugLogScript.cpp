/*
 * Publishes the debug panel from both start-up hooks and switches its background through weak
 * references, so a widget that is gone is skipped.
 */
#include "core/DebugLogScript.h"

#include "core/Singleton.h"

void DebugLogScript::awake() { publishPersistent(this, action); }

void DebugLogScript::start() {
    if (!publishPersistent(this, action)) return;
    HideDebugPanel();
}

void DebugLogScript::ShowDebugPanel() {
    if (ShowDebugMsgBg) ShowDebugMsgBg->setActive(true);
}

void DebugLogScript::HideDebugPanel() {
    if (ShowDebugMsgBg) ShowDebugMsgBg->setActive(false);
}

void DebugLogScript::ClearMsg() {
    Log.clear();
    if (DebugMsg) DebugMsg->setText("");
}
