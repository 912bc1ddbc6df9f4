// The text side of the shared service: localised strings, their style rows
// and the current language.
#include "presentation/localisation/LocalisedTexts.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/localisation/StyleColor.h"

namespace {

// The search resumes after the inserted text, so a replacement that contains the searched word is
// not replaced again. An empty search word would match at each position and never end, hence the
// early return.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The extra pass at i == size emits the last item, so "a|b" gives two items, "a|" gives "a" and an
// empty one, and an empty text gives one empty item. The views point into the given text, which
// must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            out.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    return out;
}

// This and the two helpers below turn an unreadable cell into an exception, which the
// SetLanguageFont overloads catch and report with the key.
Color32 colorOrThrow(std::string_view cell, std::string_view what) {
    if (auto c = ParseStyleColor(cell)) return *c;
    throw std::runtime_error("style " + std::string(what) + " \"" + std::string(cell) + "\" is not a colour r-g-b");
}

float floatOrThrow(std::string_view cell, std::string_view what) {
    if (auto v = ConfigTable::ToFloat(cell)) return *v;
    throw std::runtime_error("style " + std::string(what) + " \"" + std::string(cell) + "\" is not a number");
}

int intOrThrow(std::string_view cell, std::string_view what) {
    if (auto v = ConfigTable::ToInt(cell)) return *v;
    throw std::runtime_error("style " + std::string(what) + " \"" + std::string(cell) + "\" is not a whole number");
}

const std::string& cellOrThrow(const ConfigTable& table, std::string_view key, std::string_view column) {
    return table.at(key, column);  // ConfigTableError names the table, the row and the column
}

}  // namespace

// The names returned are column headings of the language table, so they must match it exactly;
// note that Simplified_French maps to "French". A value outside the cases gives an empty view.
std::string_view LocalisedTexts::ColumnOf(LanguageType type) {
    switch (type) {
        case LanguageType::English: return "English";
        case LanguageType::Simplified_Chinese: return "Simplified_Chinese";
        case LanguageType::Simplified_French: return "French";
        case LanguageType::Simplified_German: return "German";
        case LanguageType::Simplified_Japanese: return "Japanese";
        case LanguageType::Simplified_Korean: return "Korean";
        case LanguageType::Simplified_Spanish: return "Spanish";
        case LanguageType::Simplified_Portuguese: return "Portuguese";
        case LanguageType::Simplified_Russian: return "Russian";
        case LanguageType::Simplified_Thai: return "Thai";
        case LanguageType::Traditional_Chinese: return "Traditional_Chinese";
    }
    return {};
}

// With the id "12", "Level LEVELID<BR>Go|now" becomes "Level 12", a line break and "Go,now". The
// id goes in last, so a bar inside it is not turned into a comma. With an empty id the word
// LEVELID stays in the text.
std::string LocalisedTexts::TransformText(std::string_view cell, std::string_view LEVELID) {
    std::string text(cell);
    replaceAll(text, "<BR>", "\n");
    replaceAll(text, "|", ",");
    if (!LEVELID.empty()) replaceAll(text, "LEVELID", LEVELID);
    return text;
}

// The same line goes to the log and to the crash reporter, so a broken table row is recorded while
// the caller carries on.
void LocalisedTexts::reportFontFailure(std::string_view what, std::string_view key) {
    const std::string line = engine::Log::join("Font", what, "key = ", key);
    engine::Log::info(line);
    service_.engine().bridge().call("CrashReporter", "recordException", {line});
}

// The words are set before the style is applied, so a bad style row still leaves the localised
// string in place and is then reported. isLoginData chooses the table for the words; the style row
// comes from the same style table either way.
void LocalisedTexts::SetLanguageFont(std::string_view key, engine::ui::Text* text, std::string_view LEVELID,
                                      bool isMaxFont, bool isLoginData) {
    // A view with no data means no key was given and is ignored without a report. An empty string
    // still has data, so it goes on to the lookup.
    if (key.data() == nullptr) return;
    try {
        const DataManager& data = DataManager::Instance();
        const ConfigTable& table = isLoginData ? data.dLoginDataLanguage : data.dDataLanguage;
        // Looked up before the widget is checked, so a missing cell is reported even when there is
        // also no widget.
        const std::string& cell = cellOrThrow(table, key, BaseUIAnimation::Language);
        if (!text) throw std::runtime_error("no text widget to fill ");
        text->setText(TransformText(cell, LEVELID));
        if (isMaxFont) applyPlainStyle(key, *text);
    } catch (const std::exception& e) {
        reportFontFailure(e.what(), key);
    }
}

void LocalisedTexts::applyPlainStyle(std::string_view key, engine::ui::Text& text) {
    // Everything is read and checked before the widget changes, so a broken
    // row leaves the text as the window made it rather than half styled
    // (the style turns the text's own colour clear, which only the gradient undoes).
    const ConfigTable& style = DataManager::Instance().dDataLanguageStyle;
    // The views point into the table's own cells, which cellOrThrow returns by reference, so no
    // copy has to be kept alive.
    const std::vector<std::string_view> colors = split(cellOrThrow(style, key, "Color"), '|');
    const std::vector<std::string_view> offset = split(cellOrThrow(style, key, "VerifyLocal"), '|');
    const int fontSize = intOrThrow(cellOrThrow(style, key, "FontSize"), "FontSize");
    if (colors.size() < 3) throw std::runtime_error("style Color needs three items split by |");
    if (offset.size() < 2) throw std::runtime_error("style VerifyLocal needs two numbers split by |");
    // Of a cell "a|b|c", b is the top colour and c the bottom one; the first item must be present
    // but is not read.
    const Color32 top = colorOrThrow(colors[1], "Color");
    const Color32 bottom = colorOrThrow(colors[2], "Color");
    const engine::Vec2 distance{floatOrThrow(offset[0], "VerifyLocal"), floatOrThrow(offset[1], "VerifyLocal")};
    Gradient* gradient = text.node().getComponent<Gradient>();
    // Unlike the outline and the size fitter below, the gradient is not added when missing: the
    // row is refused before the text's colour is cleared.
    if (!gradient) throw std::runtime_error("the styled text \"" + text.node().name() + "\" has no Gradient ");

    text.setFontSize(static_cast<float>(fontSize));
    text.setAlignment(engine::TextAnchor::MiddleCenter);
    text.setColor({0, 0, 0, 0});
    gradient->topColor = top;
    gradient->bottomColor = bottom;
    // Reused when present, so filling the same text again after a language change does not stack a
    // second outline.
    auto* outline = text.node().getComponent<engine::ui::Outline>();
    if (!outline) outline = text.node().addComponent<engine::ui::Outline>();
    outline->effectDistance = distance;
    // The game gives white as (255, 255, 255, 255) on the 0..1 scale; it draws as opaque white.
    outline->effectColor = {1, 1, 1, 1};
    auto* fitter = text.node().getComponent<engine::ui::ContentSizeFitter>();
    if (!fitter) fitter = text.node().addComponent<engine::ui::ContentSizeFitter>();
    fitter->horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
}

// Failures are caught and reported here rather than passed on, so one bad row does not stop a
// window that is filling several texts.
void LocalisedTexts::SetLanguageFont(std::string_view key, engine::ui::Text* text, std::string_view LEVELID) {
    if (key.data() == nullptr) return;
    try {
        if (!text) throw std::runtime_error("no text widget to fill ");
        // The font is set ahead of the reads, so a text whose row turns out broken still ends up
        // in the current font. With no font asset loaded the text keeps its own.
        if (service_.MyFontAsset) text->setFont(service_.MyFontAsset->name);

        // Every read comes before any other change: a missing cell or a bad
        // number or colour leaves the string and the style as they were.
        const DataManager& data = DataManager::Instance();
        // A distance-field text gets no such leniency: without a style row it goes on to the reads
        // below, which fail and are reported.
        if (!text->distanceField && !data.dDataLanguageStyle.contains(key)) {
            // A plain text with no style of its own keeps its look and takes
            // its words, rather than staying in the template's English.
            text->setText(TransformText(cellOrThrow(data.dDataLanguage, key, BaseUIAnimation::Language), LEVELID));
            return;
        }
        // Held back until the style has been read and applied, so words and style change together.
        const std::string value =
            TransformText(cellOrThrow(data.dDataLanguage, key, BaseUIAnimation::Language), LEVELID);
        const ConfigTable& style = data.dDataLanguageStyle;
        const std::string& color = cellOrThrow(style, key, "Color");
        const std::string& outColor = cellOrThrow(style, key, "outColor");
        cellOrThrow(style, key, "VerifyLocal");  // read, never used, but the column must be there
        const float outline = floatOrThrow(cellOrThrow(style, key, "outline"), "outline");
        const float fontSize = floatOrThrow(cellOrThrow(style, key, "FontSize"), "FontSize");
        const float faceDilate = floatOrThrow(cellOrThrow(style, key, "ID_FaceDilate"), "ID_FaceDilate");
        const float softness = floatOrThrow(cellOrThrow(style, key, "ID_OutlineSoftness"), "ID_OutlineSoftness");
        const float spacing = floatOrThrow(cellOrThrow(style, key, "characterSpacing"), "characterSpacing");
        const std::string& faceTexture = cellOrThrow(style, key, "FaceTexture2D");

        // Starts from a copy of the current style, so members not assigned below keep their
        // values.
        engine::ui::Text::Style s = text->style();
        // An empty FaceTexture2D cell means plain colours from the row. Otherwise the cell is a
        // texture index, the outline is white, and Color and outColor are not parsed, although
        // both cells must exist.
        if (faceTexture.empty()) {
            const Color32 out = colorOrThrow(outColor, "outColor");
            const Color32 face = colorOrThrow(color, "Color");
            s.faceTexture.clear();
            s.outlineSoftness = softness;
            s.faceDilate = faceDilate;
            s.outlineColor = out.toColor();
            text->setFaceColor(face.toColor());
        } else {
            const int index = intOrThrow(faceTexture, "FaceTexture2D");
            // An index with no matching resource clears the face texture instead of failing, and
            // the rest of the style still applies.
            s.faceTexture = GetGameStyleColorTexture(index).value_or("");
            s.outlineSoftness = softness;
            s.faceDilate = faceDilate;
            s.outlineColor = {1, 1, 1, 1};
        }
        s.outlineWidth = outline;
        s.characterSpacing = spacing;
        text->setStyle(s);
        text->setFontSize(fontSize);
        text->setText(value);
    } catch (const std::exception& e) {
        reportFontFailure(e.what(), key);
    }
}

// Returns the cell as stored: <BR>, the bars and LEVELID are not replaced, so a caller that shows
// the text has to run it through TransformText. A missing cell is logged and gives an empty string
// instead of an exception.
std::string LocalisedTexts::GetLanguage(std::string_view key) const {
    if (key.data() == nullptr) return {};
    const ConfigTable& table = DataManager::Instance().dDataLanguage;
    if (const std::string* cell = table.find(key, BaseUIAnimation::Language)) return *cell;
    engine::Log::error("GetLanguage: the language table has no text \"", key, "\" in the column \"",
                       BaseUIAnimation::Language, "\"");
    return {};
}

// LanguageTp must be set before this call, because the column name is derived from it. Texts
// already on screen are not refilled here; they change when they are next filled, for example by
// LanguageText::Refresh.
void LocalisedTexts::LoadLanguage(std::optional<FontAsset> font) {
    service_.MyFontAsset = std::move(font);
    BaseUIAnimation::Language = std::string(ColumnOf(BaseUIAnimation::LanguageTp));
    // The column name is saved, not the enum value, so renaming a column also affects choices
    // already stored.
    DataManager::Instance().SaveUserDate("DB_Language", BaseUIAnimation::Language);
}

// Gives the resource path rather than the texture, for example "Img/fontstyle/3" for index 3, and
// nullopt when no such resource exists.
std::optional<std::string> LocalisedTexts::GetGameStyleColorTexture(int index) const {
    const std::string path = "Img/fontstyle/" + std::to_string(index);
    if (!service_.engine().resources().exists(path)) return std::nullopt;
    return path;
}

// The offset is added to the current position, so calling this twice moves the node twice; z is
// kept.
void LocalisedTexts::VerifyLocalPosition(engine::Node* obj, float x, float y) {
    if (!obj) return;
    engine::Vec3 p = obj->localPosition();
    p.x += x;
    p.y += y;
    obj->setLocalPosition(p);
}
