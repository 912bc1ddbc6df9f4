#pragma once
// The older item shop window. So far only its open-instance slot, which the
// reward granter's bundles use as the fly-in anchor.
#include "engine/Node.h"
#include "engine/Object.h"

class ShopUI : public engine::Component {
public:
    static inline engine::Weak<ShopUI> action;
};
