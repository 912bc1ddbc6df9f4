/*
 * Turns a touch into an aim direction, judges whether that aim is usable, and looks after the dots
 * that show it. Generate fills the caller's array with weak references, and Hide and Colour pass
 * over a slot whose node is gone. Ready and Cancel work on two flags the caller owns, and tell
 * PassLevel only when the flag changes.
 */
#include "board/AimDots.h"

#include <string>

#include "board/BoardTouch.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateLibrary.h"
#include "level/PassLevel.h"

namespace AimDots {

namespace {
// Both limits are fractions: this one of the aim vector's full length, topBand of the screen
// height.
constexpr float minAimY = 0.3f;
constexpr float topBand = 0.95f;
constexpr float pixelsPerUnit = 100.0f;
}  // namespace

engine::Vec3 Direction(engine::Engine& e, const engine::Camera* cam, engine::Vec2 touch, engine::Vec3 from) {
    if (!cam) cam = engine::Camera::main();
    if (!cam) return {};
    const engine::Vec2 projected = cam->worldToScreenPoint(from, BoardTouch::ScreenSize(e));
    // The depth counts in the length but is dropped from the result, so x and y together fall
    // slightly short of length 1. An offset of (300, 400) pixels at depth 10 has length 500.1 and
    // gives about (0.6, 0.8, 0).
    const engine::Vec3 d{touch.x - projected.x, touch.y - projected.y, -(from.z - cam->node().position().z)};
    const float length = d.length();
    return length > 1e-5f ? engine::Vec3{d.x / length, d.y / length, 0} : engine::Vec3{};
}

bool Valid(engine::Engine& e, engine::Vec3 direction, engine::Vec2 touch) {
    const float height = BoardTouch::ScreenSize(e).y;
    // The height is tested before the division. On a screen 1920 high, a touch above 1824 is
    // refused.
    return direction.y >= minAimY && height > 0 && touch.y / height <= topBand;
}

void Ready(bool& isReadyAnim, bool& isDownAnim) {
    if (isReadyAnim) return;
    isReadyAnim = true;
    isDownAnim = false;
    if (PassLevel* flow = PassLevel::action.get()) flow->BubbleReady();
}

void Cancel(bool& isReadyAnim, bool& isDownAnim) {
    if (isDownAnim) return;
    isDownAnim = true;
    isReadyAnim = false;
    if (PassLevel* flow = PassLevel::action.get()) flow->CancelFireBubble();
}

void Generate(engine::Engine& e, engine::Node& parent, std::string_view pointerTemplate, Dots& dots) {
    for (int i = 0; i < count; ++i) {
        engine::Node* dot = engine::TemplateLibrary::of(e).instantiate(pointerTemplate, &parent);
        if (!dot) {
            dot = e.createNode("pointer", &parent);
            dot->addComponent<engine::SpriteRenderer>();
        }
        dot->setName(dot->name() + std::to_string(i));
        dot->setLocalPosition({0, 0, 0});
        dots[static_cast<std::size_t>(i)] = dot;
    }
}

void Hide(Dots& dots) {
    for (auto& p : dots)
        if (engine::Node* dot = p.get())
            if (auto* r = dot->getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
}

void Colour(Dots& dots, int type) {
    // A type outside 1 to 5 takes picture 0 and its smaller size.
    const bool plain = type >= 1 && type <= 5;
    const float w = plain ? 26.0f : 18.0f;
    const float h = plain ? 26.0f : 17.0f;
    const ResourceSprite s = Util::GetResourcesSprite("Img/pointer/pointer" + std::to_string(plain ? type : 0), w, h);
    for (auto& p : dots)
        if (engine::Node* dot = p.get())
            if (auto* r = dot->getComponent<engine::SpriteRenderer>()) {
                r->setSprite(engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height}));
                // The size is in world units: 26 pixels become 0.26.
                r->size = {w / pixelsPerUnit, h / pixelsPerUnit};
            }
}

}  // namespace AimDots
