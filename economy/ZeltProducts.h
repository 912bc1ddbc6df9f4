#pragma once
// A product descriptor a template may carry beside a selling button: the
// store product id and whether it is used up when bought. The purchase front
// keeps the real catalogue (setting "store.catalogue"); nothing reads this.
#include <string>

#include "engine/Node.h"

class ZeltProducts : public engine::Component {
public:
    std::string productsId;
    bool Consumable = true;
};
