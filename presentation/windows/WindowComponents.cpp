#include "presentation/windows/WindowComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "presentation/RapidBlurEffect.h"
#include "presentation/localisation/LocalisationComponents.h"
#include "presentation/windows/LanguageSelectUI.h"
#include "presentation/windows/LanguageUI.h"
#include "presentation/windows/SkeletonUI.h"
#include "presentation/windows/UIPathDefines.h"

namespace {

std::vector<engine::Sprite> sprites(const engine::TemplateFields& f, std::string_view key) {
    std::vector<engine::Sprite> out;
    if (!f.has(key)) return out;
    const nlohmann::json& list = f.json()[std::string(key)];
    if (!list.is_array()) {
        f.reportBad(key, "a list of sprite paths");
        return out;
    }
    for (const auto& item : list) out.push_back(item.is_string() ? engine::Sprite::parse(item.get<std::string>()) : engine::Sprite{});
    return out;
}

}  // namespace

void RegisterWindowComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::global();
    r.add("SkeletonUI", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* ui = n.addComponent<SkeletonUI>();
        const std::string name = f.getString("uiType");
        if (auto type = UIPathDefines::FromName(name)) ui->uiType = *type;
        else f.reportBad("uiType", "the name of a window kind");
        return ui;
    });
    r.add<LanguageUI>("LanguageUI");
    r.add("LanguageSelectUI", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* entry = n.addComponent<LanguageSelectUI>();
        entry->LImgSelect = sprites(f, "LImgSelect");
        entry->LImgSelectUse = sprites(f, "LImgSelectUse");
        entry->UseBg = f.getSprite("UseBg");
        return entry;
    });
    r.add<RapidBlurEffect>("RapidBlurEffect");
    RegisterLocalisationComponents(r);
}
