/*
 * Reads typed values out of one JSON object and falls back to a default when a key is missing or
 * its value has the wrong shape. Each getter looks its key up through find, directly or by way of
 * another getter: a null result gives the fallback silently, while a value of the wrong type goes
 * to reportBad first. The object is held by reference, so the JSON must outlive the reader.
 * parseColor stands apart from the class, logs nothing and leaves the reporting to its caller.
 */
#include "engine/template/TemplateFields.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

namespace {
// Gives 0 to 15 for a hex digit of either case and -1 for anything else, which parseColor uses to
// reject the text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Writes to out only on success, so a caller's colour survives a failed parse.
bool parseColor(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // Alpha starts at 1, so the forms without it come out opaque.
        float ch[4] = {1, 1, 1, 1};
        // Steps over digit pairs, with i + 1 skipping the '#'. "#FF8000" gives 255/255 = 1,
        // 128/255 = about 0.502 and 0, and the loop ends with alpha still 1.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            // Array channels are taken as written, neither divided by 255 nor clamped.
            ch[i] = value[i].get<float>();
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    return false;
}

// The pointer leads into the referenced JSON, so it is good only while that object stays
// unchanged. Fields that are not an object act as if every key were missing.
const nlohmann::json* TemplateFields::find(std::string_view key) const {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(std::string(key));
    return it == fields_.end() ? nullptr : &*it;
}

void TemplateFields::reportBad(std::string_view key, std::string_view expected) const {
    Log::error("Template: ", where_, ": \"", key, "\" should be ", expected, "; the default is kept");
}

bool TemplateFields::getBool(std::string_view key, bool fallback) const {
    const auto* v = find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    reportBad(key, "true or false");
    return fallback;
}

int TemplateFields::getInt(std::string_view key, int fallback) const {
    const auto* v = find(key);
    if (!v) return fallback;
    // Tests the JSON type, not the value: 2 is accepted, but 2.0 is stored as a float and gets
    // reported.
    if (v->is_number_integer()) return v->get<int>();
    reportBad(key, "a whole number");
    return fallback;
}

float TemplateFields::getFloat(std::string_view key, float fallback) const {
    const auto* v = find(key);
    if (!v) return fallback;
    if (v->is_number()) return v->get<float>();
    reportBad(key, "a number");
    return fallback;
}

std::string TemplateFields::getString(std::string_view key, std::string_view fallback) const {
    const auto* v = find(key);
    if (!v) return std::string(fallback);
    if (v->is_string()) return v->get<std::string>();
    reportBad(key, "a text");
    return std::string(fallback);
}

Vec2 TemplateFields::getVec2(std::string_view key, Vec2 fallback) const {
    const auto* v = find(key);
    if (!v) return fallback;
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    reportBad(key, "[x, y]");
    return fallback;
}

Color TemplateFields::getColor(std::string_view key, Color fallback) const {
    const auto* v = find(key);
    if (!v) return fallback;
    Color c;
    if (parseColor(*v, c)) return c;
    reportBad(key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
    return fallback;
}

Sprite TemplateFields::getSprite(std::string_view key) const {
    const std::string text = getString(key);
    bool ok = true;
    Sprite s = Sprite::parse(text, &ok);
    if (!ok) reportBad(key, "a sprite path or \"bubble:colour:kind\"");
    // The rectangle's key is built from the sprite's own, so "icon" looks for "iconRect". A
    // malformed rectangle is reported and the sprite keeps the rect it was parsed with.
    const std::string rectKey = std::string(key) + "Rect";
    if (const auto* r = find(rectKey)) {
        if (r->is_array() && r->size() == 4 && std::all_of(r->begin(), r->end(), [](const auto& n) { return n.is_number(); }))
            s.rect = Rect{(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(), (*r)[3].get<float>()};
        else
            reportBad(rectKey, "[x, y, width, height]");
    }
    return s;
}

std::vector<Sprite> TemplateFields::getSprites(std::string_view key) const {
    std::vector<Sprite> out;
    const auto* list = find(key);
    if (!list) return out;
    if (!list->is_array()) {
        reportBad(key, "a list of sprite paths");
        return out;
    }
    // An entry that is not a string still adds a default Sprite, so the indexes of the result
    // match those of the JSON list.
    for (const auto& item : *list) out.push_back(item.is_string() ? Sprite::parse(item.get<std::string>()) : Sprite{});
    return out;
}

int TemplateFields::getChoice(std::string_view key, std::initializer_list<const char*> names, int fallback) const {
    const auto* v = find(key);
    if (!v) return fallback;
    if (v->is_string()) {
        // The match is exact, including case, and the first equal name wins. A value that is not a
        // string skips this and ends in the same report as an unknown name.
        const std::string s = v->get<std::string>();
        int i = 0;
        for (const char* n : names) {
            if (s == n) return i;
            ++i;
        }
    }
    std::string list;
    for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    reportBad(key, "one of " + list);
    return fallback;
}

TextAnchor TemplateFields::getAnchor(std::string_view key, TextAnchor fallback) const {
    // The index is cast straight to the enum, so these names must stay in the order of
    // TextAnchor's values; "MiddleCenter", for example, becomes 4.
    return static_cast<TextAnchor>(getChoice(key,
                                             {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"},
                                             static_cast<int>(fallback)));
}

}  // namespace engine
