#pragma once
// The shared tween and text service. So far only the reward pop-out the game
// core calls; the presentation layer fills it in.
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"

class BaseUIAnimation : public engine::Component {
public:
    static inline engine::Weak<BaseUIAnimation> action;

    // One reward pop-out of (reward type, count) pairs laid out around the
    // anchor (which may be null).
    virtual void ShowProp(const std::vector<std::pair<int, int>>& /*rewards*/, engine::Node* /*anchor*/) {}
};
