#pragma once
// The older English super-sale window. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class EnSuperSale : public engine::Component {
public:
    static inline engine::Weak<EnSuperSale> action;
};
