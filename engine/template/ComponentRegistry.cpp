/*
 * Creates the shared registry on first use, already filled with the engine's components; an
 * unknown name gives a null factory.
 */
#include "engine/template/ComponentRegistry.h"

#include <algorithm>

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

// The registration must use the registry passed to it: calling global() from there would re-enter
// the static still being constructed.
ComponentRegistry::ComponentRegistry() { registerEngineComponents(*this); }

const ComponentRegistry::Factory* ComponentRegistry::find(std::string_view name) const {
    auto it = factories_.find(std::string(name));
    return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(factories_.size());
    for (const auto& [name, f] : factories_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
