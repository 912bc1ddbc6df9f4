#pragma once
// The panel classes templates can name, with the kind each binds and what its
// binding reads, so that one test can check every binding against its
// template, and one call makes them all known to the template factory.
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "presentation/panels/PanelBinding.h"
#include "presentation/panels/UIPanelType.h"

namespace engine {
class ComponentRegistry;
class Component;
class Node;
class TemplateFields;
}  // namespace engine

struct PanelClassInfo {
    std::string_view className;  // as a template's "behaviour" names it
    UIPanelType kind;            // NONE: stands in for any kind
    std::vector<BoundWidgetSlot> (*outline)();
    // Adds the class to the node, with the fields its template gives it.
    engine::Component* (*make)(engine::Node&, const engine::TemplateFields&);
};

// Every panel binding class built so far: the presentation's own, then those
// the higher layers joined.
const std::vector<PanelClassInfo>& PanelClasses();
// A panel class of a higher layer joins the list; its parts' registration
// calls this before the panel manager is made. A class already listed stays.
void JoinPanelClass(PanelClassInfo info);

// The panel classes and the presentation behaviours panel templates carry.
void RegisterPanelComponents(engine::ComponentRegistry& registry);

// The entry of a panel class T whose binding is its static Binding() table,
// made with no template fields, for a higher layer to join.
template <class T>
PanelClassInfo PanelClassOf(std::string_view className, UIPanelType kind) {
    return {className, kind, [] { return T::Binding().outline(); },
            [](engine::Node& node, const engine::TemplateFields&) -> engine::Component* {
                return node.addComponent<T>();
            }};
}
