#pragma once
// The older level windows stand their canvas on a camera (BaseUI::SetCanvasCamera):
// the level camera in the game scene, the map's camera on the map.
namespace engine {
class Node;
}

namespace WindowCanvas {

// The in-level display's camera, or null outside a level.
engine::Node* LevelCamera();

}  // namespace WindowCanvas
