#pragma once
// The older language window. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class LanguageUI : public engine::Component {
public:
    static inline engine::Weak<LanguageUI> action;
};
