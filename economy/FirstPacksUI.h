#pragma once
// The older first-purchase window. So far only its open-instance slot, which the
// reward granter's bundles use as the fly-in anchor.
#include "engine/Node.h"
#include "engine/Object.h"

class FirstPacksUI : public engine::Component {
public:
    static inline engine::Weak<FirstPacksUI> action;
};
