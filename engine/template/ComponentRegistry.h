#pragma once
// The factory registry: component and behaviour classes by the name a
// template gives them. The engine's widgets are there from the start; the game
// adds its behaviours at start-up.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"
#include "engine/template/TemplateFields.h"

namespace engine {

class ComponentRegistry {
public:
    // Adds the component to the node and applies the template's fields to it.
    using Factory = std::function<Component*(Node&, const TemplateFields&)>;

    static ComponentRegistry& global();

    // A later registration under the same name replaces the earlier one.
    void add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
    template <class T>
    void add(const std::string& name) {
        add(name, [](Node& node, const TemplateFields&) -> Component* { return node.addComponent<T>(); });
    }
    bool has(std::string_view name) const { return factories_.count(std::string(name)) > 0; }
    const Factory* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    ComponentRegistry();
    std::unordered_map<std::string, Factory> factories_;
};

// The engine's own components (canvas, image, text, button, layout, animation stand-ins, ...).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
