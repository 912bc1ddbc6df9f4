#pragma once
// Checks that a template holds every widget a binding looks up: each path
// (below the template's root) must name a node, and the node must carry the
// component class the binding reads from it, when one is given.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace testsupport {

struct BoundWidget {
    std::string path;       // "Panel/Top/Btn (1)"; "" is the root
    std::string component;  // "Button", "Text", a behaviour class; empty: the node alone
};

// The bound widgets the template lacks, as "path" (no such node) or
// "path: Component" (the node is there without it). A template that cannot be
// read gives one entry naming it.
std::vector<std::string> missingTemplateWidgets(engine::Engine& engine, std::string_view templatePath,
                                                const std::vector<BoundWidget>& binding);

}  // namespace testsupport
