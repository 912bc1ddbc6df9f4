#pragma once
// The older level windows render their canvas in camera space: with the level
// camera in the game scene, with the map's camera on the map.
namespace engine {
class Node;
}

namespace WindowCanvas {

// The in-level display's camera, or null outside a level.
engine::Node* LevelCamera();
// Puts the window's canvas in camera space on `camera`; without a camera it
// stays as it is.
void OnCamera(engine::Node* window, engine::Node* camera);

}  // namespace WindowCanvas
