#pragma once
// The world map scene, built from the template "Prefabs/Map/MapScene": the page
// view with its backdrop and level buttons, and the canvas of the top bar and
// the panels, in world units (100 screen pixels a unit).
namespace engine {
class Engine;
}

class MapScene {
public:
    static constexpr const char* kSceneName = "MapScene";
    static constexpr const char* kTemplate = "Prefabs/Map/MapScene";

    // Makes the map's behaviours known to the templates and registers the scene.
    static void Register(engine::Engine& engine);
};
