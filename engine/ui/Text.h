#pragma once
// A text widget: a string in one of the game's fonts, laid out in the node's
// rectangle. The distance-field style values (outline, face dilation, softness,
// spacing, face texture) are kept exactly as the game sets them; the outline is
// drawn as a stroke and a strong dilation as bold, the rest is data only.
#include <cstdint>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/UiGraphic.h"

namespace engine::ui {

class Text : public UiGraphic, public LayoutSource {
public:
    static constexpr const char* kDefaultFont = "Rounded_Regular SDF";

    struct Style {
        Color outlineColor{0, 0, 0, 1};
        float outlineWidth = 0;
        float faceDilate = 0;
        float outlineSoftness = 0;
        float characterSpacing = 0;
        std::string faceTexture;  // "Img/fontstyle/n", or empty for the plain face colour
        bool operator==(const Style&) const = default;
    };

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }
    void setFont(std::string font);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment);
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);

    const Style& style() const { return style_; }
    void setStyle(Style style);
    void setOutlineColor(Color c) { style_.outlineColor = c; }
    void setOutlineWidth(float w);
    void setFaceDilate(float d);
    void setOutlineSoftness(float s) { style_.outlineSoftness = s; }
    void setCharacterSpacing(float s) { style_.characterSpacing = s; }
    void setFaceTexture(std::string path) { style_.faceTexture = std::move(path); }
    // The face colour of a distance-field text is the graphic's colour.
    Color faceColor() const { return color(); }
    void setFaceColor(Color c) { setColor(c); }

    // A signed-distance-field text of the phone engine, as opposed to a plain one;
    // both draw alike here, the game tells them apart.
    bool distanceField = false;

    // The request the renderer lays out, for the given rectangle.
    TextRequest request(float width, float height) const;
    int outlinePixels() const;

    void draw(Renderer& renderer, const Affine2& toScreen, float alpha) override;
    Vec2 preferredSize(float width, bool fitWidth) override;

private:
    void touch() { keyDirty_ = true; }
    std::uint64_t key() const;

    std::string text_;
    std::string font_ = kDefaultFont;
    float fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    Style style_;
    mutable std::uint64_t key_ = 0;
    mutable bool keyDirty_ = true;
};

// A size for text when no renderer is there to measure it (headless tests).
Vec2 estimateTextSize(const TextRequest& request);

}  // namespace engine::ui
