#pragma once
// A vertical two-colour gradient on a plain text. Each time the text's mesh is
// built, every vertex takes bottomColor + (topColor - bottomColor) * t, with t
// its height between the mesh's lowest and highest vertex (0 at the bottom,
// 1 at the top), each channel truncated. The vertex colour is replaced, alpha
// included, so the text's own colour does not show through.
#include <vector>

#include "engine/Math.h"
#include "engine/ui/TextColorEffect.h"
#include "presentation/localisation/StyleColor.h"

class Gradient : public engine::ui::TextColorEffect {
public:
    struct Vertex {
        engine::Vec3 position;
        Color32 color;
    };

    Color32 topColor{255, 255, 255, 255};
    Color32 bottomColor{0, 0, 0, 255};

    // Colours the vertices of a text mesh.
    void ModifyMesh(std::vector<Vertex>& vertices) const;
    // The colour at height t (0 bottom, 1 top; clamped).
    Color32 ColorAt(float t) const;

    engine::Color faceTop() const override { return topColor.toColor(); }
    engine::Color faceBottom() const override { return bottomColor.toColor(); }
};
