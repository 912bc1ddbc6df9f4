#pragma once
// Stands in for a scene whose own content is not built yet: a label with the
// scene's name and a way back to the title (a restart through the loading scene).
#include <string>

#include "engine/Node.h"

namespace engine {
class Engine;
}

class ScenePlaceholder : public engine::Component {
public:
    void BackToTitle();

    // The scene builder of a placeholder scene named `name`.
    static void Build(engine::Engine& engine, const std::string& name);
};
