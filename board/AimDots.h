#pragma once
// What the aim guides share: the direction from the aim origin to the finger,
// the validity of an aim, and their thirty dots (made from a template, hidden,
// and given the picture of the front bubble's colour type).
#include <array>
#include <string_view>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace AimDots {

inline constexpr int count = 30;
using Dots = std::array<engine::Weak<engine::Node>, count>;

// The shooter's direction: the finger minus the origin's screen point, over the
// length of that vector with the depth from the camera included; (0, 0, 0) when
// it is too short. Null camera: the main one.
engine::Vec3 Direction(engine::Engine& e, const engine::Camera* cam, engine::Vec2 touch, engine::Vec3 from);
// Upwards enough, and the finger below the screen's top band.
bool Valid(engine::Engine& e, engine::Vec3 direction, engine::Vec2 touch);

// The goal controller's reactions, each sent once per change: an aim begun,
// an aim abandoned.
void Ready(bool& isReadyAnim, bool& isDownAnim);
void Cancel(bool& isReadyAnim, bool& isDownAnim);

void Generate(engine::Engine& e, engine::Node& parent, std::string_view pointerTemplate, Dots& dots);
// Every dot's sprite renderer off.
void Hide(Dots& dots);
// "Img/pointer/pointer" + type at 26 x 26 for the five colours, else "pointer0" at 18 x 17.
void Colour(Dots& dots, int type);

}  // namespace AimDots
