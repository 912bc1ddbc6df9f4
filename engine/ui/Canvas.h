#pragma once
// A canvas: the root of a tree of widgets. A screen canvas covers the portrait
// screen (its node is placed and sized by the renderer); a world canvas sits in
// the world and is seen through the camera. Canvases draw by sorting order,
// world ones among the world's sprites, screen ones above everything.
//
// A root screen canvas in camera mode (screenSpaceCamera) also lies on its
// camera's plane, as the phone engine's do: its node stands at the camera's
// position, turned with it and scaled so that one canvas pixel is one screen
// pixel's worth of world units. The drawing does not change; what does is that
// 2D colliders on its widgets stand in the world where the widgets are drawn,
// so point tests at the camera's world point of a touch find them. The camera
// is worldCamera's, else the main camera; the node follows it every frame.
//
// A root canvas in camera space (Mode::Camera) draws in its camera's space:
// it lies on the camera's plane as above, planeDistance world units in front
// of the camera, and follows it. It still covers the whole screen and draws
// above the world's sprites, and among the other canvases it sorts by sorting
// order and then by that distance, farther first, a screen canvas counting as
// on the camera: so of one sorting order a screen canvas draws over it, and
// of two camera-space ones the nearer. Without a camera it draws as a screen
// canvas.
#include "engine/ui/UiGraphic.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas : public UiMarker {
public:
    enum class Mode { Screen, World, Camera };

    Kind uiKind() const override { return Kind::Canvas; }
    void awake() override;
    void onEnable() override { placeOnCamera(); }
    void lateUpdate(float /*dt*/) override { placeOnCamera(); }

    Mode mode = Mode::Screen;
    int sortingOrder = 0;
    // A canvas under another canvas draws with its parent unless it overrides sorting.
    bool overrideSorting = false;
    // The phone engine's screen-space-camera mode (rendered for worldCamera)
    // as against its overlay mode. Both cover the whole screen here; the
    // choice is kept for the game to read back.
    bool screenSpaceCamera = false;
    Weak<Node> worldCamera;
    // How far in front of its camera a camera-space canvas lies.
    float planeDistance = 100;

    // The canvas that this one draws with (itself when it is a root or overrides sorting).
    Canvas* rootCanvas();
    bool isRoot() const;

    // Puts a camera-mode root canvas on its camera's plane (see above).
    void placeOnCamera();
    // The camera a camera-mode canvas is seen through: worldCamera's, else
    // the main camera; null when there is none.
    Camera* viewCamera() const;
    // Whether this canvas draws in a camera's space now: camera space and a camera to draw for.
    bool drawsInCameraSpace() const { return mode == Mode::Camera && viewCamera() != nullptr; }
};

// Opacity and input of a whole subtree.
class CanvasGroup : public UiMarker {
public:
    Kind uiKind() const override { return Kind::CanvasGroup; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above from applying to this subtree.
    bool ignoreParentGroups = false;
};

// Clips the subtree to this node's rectangle (axis-aligned on screen) and
// hides input outside it.
class Mask : public UiMarker {
public:
    Kind uiKind() const override { return Kind::Mask; }
    // When false the mask's own graphic is not drawn, only its clip applies.
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
