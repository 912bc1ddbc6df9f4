/*
 * Compares a list of bound widgets with a template's outline, in the order given, and returns the
 * misses as text; an empty result means each one was found.
 */
#include "tests/support/TemplateCheck.h"

#include "engine/template/TemplateLibrary.h"

namespace testsupport {

std::vector<std::string> missingTemplateWidgets(engine::Engine& engine, std::string_view templatePath,
                                                const std::vector<BoundWidget>& binding) {
    const auto outline = engine::TemplateLibrary::of(engine).outline(templatePath);
    if (!outline) return {"template \"" + std::string(templatePath) + "\" cannot be read"};
    std::vector<std::string> missing;
    for (const auto& w : binding) {
        // A missing node is reported once, without its component as well.
        if (!outline->hasNode(w.path)) missing.push_back(w.path);
        else if (!w.component.empty() && !outline->hasComponent(w.path, w.component))
            missing.push_back(w.path + ": " + w.component);
    }
    return missing;
}

}  // namespace testsupport
