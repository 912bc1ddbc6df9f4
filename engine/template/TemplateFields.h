#pragma once
// The fields of one component in a template, read with a default: a field
// that is missing keeps the default, one of the wrong shape is reported (with
// the template and the node it sits on) and keeps the default too.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class TemplateFields {
public:
    TemplateFields(const nlohmann::json& fields, std::string where) : fields_(fields), where_(std::move(where)) {}

    bool has(std::string_view key) const { return fields_.is_object() && fields_.contains(std::string(key)); }
    const nlohmann::json& json() const { return fields_; }
    // "template path: node path", for messages.
    const std::string& where() const { return where_; }

    bool getBool(std::string_view key, bool fallback) const;
    int getInt(std::string_view key, int fallback) const;
    float getFloat(std::string_view key, float fallback) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // [x, y]
    Vec2 getVec2(std::string_view key, Vec2 fallback) const;
    // "#RRGGBB", "#RRGGBBAA", or [r, g, b(, a)] on the 0..1 scale.
    Color getColor(std::string_view key, Color fallback) const;
    // A sprite path or "bubble:colour:kind", with an optional "<key>Rect": [x, y, w, h].
    Sprite getSprite(std::string_view key) const;
    // A list of sprite paths; an entry that is not one draws nothing.
    std::vector<Sprite> getSprites(std::string_view key) const;
    // One of the names, as its index; an unknown name is reported and gives the fallback.
    int getChoice(std::string_view key, std::initializer_list<const char*> names, int fallback) const;
    TextAnchor getAnchor(std::string_view key, TextAnchor fallback) const;

    void reportBad(std::string_view key, std::string_view expected) const;

private:
    const nlohmann::json* find(std::string_view key) const;
    const nlohmann::json& fields_;
    std::string where_;
};

// Parses a colour as getColor does; false when it does not parse.
bool parseColor(const nlohmann::json& value, Color& out);

}  // namespace engine
