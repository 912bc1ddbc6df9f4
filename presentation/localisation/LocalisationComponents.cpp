/*
 * Ties template names to factories that add a component to the node and copy the template's fields
 * into it. The registered names are what templates refer to, so renaming one here breaks the
 * templates that use it.
 */
#include "presentation/localisation/LocalisationComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/localisation/LanguageText.h"
#include "presentation/localisation/LanguagepanScript.h"
#include "presentation/localisation/languageLoad.h"

namespace {
// Templates give colours on the 0..1 scale while the gradient holds 0..255 channels, so the
// fallback is converted one way and the result back.
Color32 color32(const engine::TemplateFields& f, std::string_view key, Color32 fallback) {
    const engine::Color c = f.getColor(key, fallback.toColor());
    auto channel = [](float v) { return StyleChannel(static_cast<double>(v) * 255.0); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
}  // namespace

void RegisterLocalisationComponents(engine::ComponentRegistry& r) {
    r.add("Gradient", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* g = n.addComponent<Gradient>();
        // The component's own default is passed as the fallback, so a template that leaves the
        // field out keeps it.
        g->topColor = color32(f, "topColor", g->topColor);
        g->bottomColor = color32(f, "bottomColor", g->bottomColor);
        return g;
    });
    r.add("LanguageText", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* text = n.addComponent<LanguageText>();
        text->key = f.getString("key");
        text->levelId = f.getString("levelId");
        text->login = f.getBool("login", false);
        text->maxFont = f.getBool("maxFont", false);
        return text;
    });
    r.add<LanguagepanScript>("LanguagepanScript");
    r.add("languageLoad", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* choice = n.addComponent<languageLoad>();
        // LangType's current value serves as the fallback, so the default stays defined in the
        // class alone.
        choice->LangType = f.getInt("LangType", choice->LangType);
        return choice;
    });
}
