#pragma once
// The list a registry keeps of what the higher layers joined: plain functions,
// each kept once, called in the order they joined.
#include <algorithm>
#include <vector>

template <class Function>
class JoinList {
public:
    void Join(Function function) {
        if (function && std::find(joined_.begin(), joined_.end(), function) == joined_.end())
            joined_.push_back(function);
    }
    const std::vector<Function>& Joined() const { return joined_; }

private:
    std::vector<Function> joined_;
};
