/*
 * Each effect adds offset, coloured copies to a shared TextEffects, which the caller then hands to
 * the renderer. Outlines are collected through their Shadow base, and the virtual addPasses
 * decides whether one copy or four are added, in component order.
 */
#include "engine/ui/Shadow.h"

namespace engine::ui {

namespace {
Color passColor(const Shadow& s, float graphicAlpha) {
    Color c = s.effectColor;
    if (s.useGraphicAlpha) c.a *= graphicAlpha;
    return c;
}
}  // namespace

void Shadow::addPasses(TextEffects& effects, float graphicAlpha) const {
    effects.add(effectDistance, passColor(*this, graphicAlpha));
}

void Outline::addPasses(TextEffects& effects, float graphicAlpha) const {
    const Color c = passColor(*this, graphicAlpha);
    const Vec2 d = effectDistance;
    // One copy goes to each diagonal: a distance of (2, -3) gives (2, -3), (2, 3), (-2, -3) and
    // (-2, 3).
    effects.add({d.x, d.y}, c);
    effects.add({d.x, -d.y}, c);
    effects.add({-d.x, d.y}, c);
    effects.add({-d.x, -d.y}, c);
}

void collectEffects(const Node& node, float graphicAlpha, TextEffects& effects) {
    for (const auto& c : node.components())
        if (c->enabled())
            if (const auto* s = c->castOnce<Shadow>(Component::kMemoShadow)) s->addPasses(effects, graphicAlpha);
}

}  // namespace engine::ui
