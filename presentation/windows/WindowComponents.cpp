/*
 * Ties the behaviour names written in window templates to the code that adds each component to a
 * node and copies its template fields. UIManager::Init calls it, so the names are known before the
 * manager builds a window.
 */
#include "presentation/windows/WindowComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "presentation/RapidBlurEffect.h"
#include "presentation/localisation/LocalisationComponents.h"
#include "presentation/windows/LanguageSelectUI.h"
#include "presentation/windows/LanguageUI.h"
#include "presentation/windows/SkeletonUI.h"
#include "presentation/windows/UIPathDefines.h"

void RegisterWindowComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::global();
    r.add("SkeletonUI", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* ui = n.addComponent<SkeletonUI>();
        const std::string name = f.getString("uiType");
        // A name that is no kind is reported, yet the component is still returned, with uiType
        // left at None.
        if (auto type = UIPathDefines::FromName(name)) ui->uiType = *type;
        else f.reportBad("uiType", "the name of a window kind");
        return ui;
    });
    r.add<LanguageUI>("LanguageUI");
    r.add("LanguageSelectUI", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* entry = n.addComponent<LanguageSelectUI>();
        // These fields are filled by hand because the plain add used for LanguageUI takes only a
        // name and passes no fields on.
        entry->LImgSelect = f.getSprites("LImgSelect");
        entry->LImgSelectUse = f.getSprites("LImgSelectUse");
        entry->UseBg = f.getSprite("UseBg");
        return entry;
    });
    r.add<RapidBlurEffect>("RapidBlurEffect");
    RegisterLocalisationComponents(r);
}
