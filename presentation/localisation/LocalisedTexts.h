#pragma once
// The texts of the game: localised strings of the current language, their
// style rows, and the language's column and font.
//
// BaseUIAnimation keeps these operations under the same names and hands each
// call here; what each one does is written beside it there.
#include <optional>
#include <string>
#include <string_view>

#include "core/FontAsset.h"
#include "core/LanguageType.h"

namespace engine {
class Node;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

class BaseUIAnimation;

class LocalisedTexts {
public:
    explicit LocalisedTexts(BaseUIAnimation& service) : service_(service) {}

    void SetLanguageFont(std::string_view key, engine::ui::Text* text, std::string_view LEVELID, bool isMaxFont,
                         bool isLoginData);
    void SetLanguageFont(std::string_view key, engine::ui::Text* text, std::string_view LEVELID);
    std::string GetLanguage(std::string_view key) const;
    void LoadLanguage(std::optional<FontAsset> font);
    std::optional<std::string> GetGameStyleColorTexture(int index) const;
    void VerifyLocalPosition(engine::Node* obj, float x, float y);
    static std::string_view ColumnOf(LanguageType type);
    static std::string TransformText(std::string_view cell, std::string_view LEVELID);

private:
    void reportFontFailure(std::string_view what, std::string_view key);
    void applyPlainStyle(std::string_view key, engine::ui::Text& text);

    BaseUIAnimation& service_;
};
