#pragma once
// Small steps the map's panels and windows share on their widgets: each skips
// a missing widget.
#include <string>
#include <string_view>

#include "core/Util.h"
#include "engine/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"

namespace mapwidgets {

inline void Show(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

// A localised text through the shared language service.
inline void SetLanguage(std::string_view key, engine::ui::Text* text) {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->SetLanguageFont(key, text, "", false);
}

// The raw cell of a language key in the current language; "" without the service.
inline std::string Language(std::string_view key) {
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    return service ? service->GetLanguage(key) : std::string();
}

// "A1" and "A2" of a language text replaced, every time they occur.
inline std::string FillA1A2(std::string text, std::string_view a1, std::string_view a2) {
    for (const auto& [mark, value] : {std::pair{std::string_view("A1"), a1}, std::pair{std::string_view("A2"), a2}})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

// A picture of the resources cut to the given size; a size of 0 takes the whole picture.
inline void SetPicture(engine::ui::Image* image, std::string_view path, float width, float height) {
    if (!image) return;
    const ResourceSprite s = Util::GetResourcesSprite(path, width, height);
    image->setSprite(s.width > 0 && s.height > 0 ? engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height})
                                                 : engine::Sprite::file(s.path));
}

template <class T>
engine::Weak<T> Find(engine::Node& root, std::string_view path) {
    engine::Node* n = root.find(path);
    return n ? engine::Weak<T>(n->getComponent<T>()) : engine::Weak<T>();
}

inline engine::Weak<engine::Node> FindNode(engine::Node& root, std::string_view path) {
    return engine::Weak<engine::Node>(root.find(path));
}

}  // namespace mapwidgets
