/*
 * Keeps one list that ties a template's behaviour name to a panel kind, a function listing the
 * binding's widgets and a factory that adds the component to a node. The list starts with the
 * classes named here and grows through JoinPanelClass. RegisterPanelComponents hands the whole
 * list, plus the localisation components, to a registry. A joined class goes into the global
 * registry at once and also into the list, so a later registration pass covers it too.
 */
#include "presentation/panels/PanelCatalog.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateFields.h"
#include "presentation/localisation/LocalisationComponents.h"
#include "presentation/panels/FuBenExitShowRewardPanelBase.h"
#include "presentation/panels/FuBenJiFenJiangLiPanelBase.h"
#include "presentation/panels/FuBenJianJiePanelBase.h"
#include "presentation/panels/FuBenPausePanelBase.h"
#include "presentation/panels/FuBenSendRewardPanelBase.h"
#include "presentation/panels/FuBenStartPanelBase.h"
#include "presentation/panels/SkeletonPanelBase.h"
#include "presentation/panels/StartTipPanel.h"
#include "presentation/panels/yuyanPanel.h"

namespace {

template <class T>
engine::Component* make(engine::Node& node, const engine::TemplateFields&) {
    return node.addComponent<T>();
}

// The agreement panel's two confirm-button looks, when its template names them.
engine::Component* makeStartTipPanel(engine::Node& node, const engine::TemplateFields& fields) {
    auto* panel = node.addComponent<StartTipPanel>();
    if (!fields.has("btnsp")) return panel;
    const nlohmann::json& looks = fields.json()["btnsp"];
    // The count must match exactly: an array of one or three entries is reported and both default
    // sprites stay.
    if (!looks.is_array() || looks.size() != panel->btnsp.size()) {
        fields.reportBad("btnsp", "two sprite paths");
        return panel;
    }
    for (std::size_t i = 0; i < panel->btnsp.size(); ++i) {
        // A bad entry costs only itself: in ["a", 5], entry 0 is replaced while entry 1 is
        // reported and keeps its default.
        if (!looks[i].is_string()) {
            fields.reportBad("btnsp", "two sprite paths");
            continue;
        }
        panel->btnsp[i] = engine::Sprite::parse(looks[i].get<std::string>());
    }
    return panel;
}

template <class T>
std::vector<BoundWidgetSlot> outlineOf() {
    return T::Binding().outline();
}

std::vector<BoundWidgetSlot> bindsNothing() { return {}; }

}  // namespace

namespace {

std::vector<PanelClassInfo>& classList() {
    // Built on the first call, so a join that runs before any other use still finds the starting
    // entries in place.
    static std::vector<PanelClassInfo> classes = {
        {"SkeletonPanelBase", UIPanelType::NONE, &outlineOf<SkeletonPanelBase>, &make<SkeletonPanelBase>},
        {"yuyanPanel", UIPanelType::yuyanPanel, &outlineOf<yuyanPanel>, &make<yuyanPanel>},
        {"StartTipPanel", UIPanelType::StartTipPanel, &outlineOf<StartTipPanel>, &makeStartTipPanel},
        {"FuBenStartPanelBase", UIPanelType::FuBenStartPanel, &bindsNothing, &make<FuBenStartPanelBase>},
        {"FuBenPausePanelBase", UIPanelType::FuBenPausePanel, &bindsNothing, &make<FuBenPausePanelBase>},
        {"FuBenExitShowRewardPanelBase", UIPanelType::FuBenExitShowRewardPanel, &bindsNothing,
         &make<FuBenExitShowRewardPanelBase>},
        {"FuBenSendRewardPanelBase", UIPanelType::FuBenSendRewardPanel, &bindsNothing, &make<FuBenSendRewardPanelBase>},
        {"FuBenJiFenJiangLiPanelBase", UIPanelType::FuBenJiFenJiangLiPanel, &bindsNothing,
         &make<FuBenJiFenJiangLiPanelBase>},
        {"FuBenJianJiePanelBase", UIPanelType::FuBenJianJiePanel, &bindsNothing, &make<FuBenJianJiePanelBase>},
    };
    return classes;
}

void registerClass(engine::ComponentRegistry& registry, const PanelClassInfo& info) {
    // The lambda takes a copy of the function pointer, not a reference to info: the list may move
    // its entries when it grows, and JoinPanelClass passes a local that is gone after the call.
    auto factory = info.make;
    registry.add(std::string(info.className),
                 [factory](engine::Node& node, const engine::TemplateFields& fields) { return factory(node, fields); });
}

}  // namespace

const std::vector<PanelClassInfo>& PanelClasses() { return classList(); }

void JoinPanelClass(PanelClassInfo info) {
    std::vector<PanelClassInfo>& classes = classList();
    for (const PanelClassInfo& known : classes)
        if (known.className == info.className) return;
    // Registration comes before the push, which moves from info.
    registerClass(engine::ComponentRegistry::global(), info);
    classes.push_back(std::move(info));
}

void RegisterPanelComponents(engine::ComponentRegistry& registry) {
    for (const PanelClassInfo& info : PanelClasses()) registerClass(registry, info);
    // The text helpers the panel templates carry.
    RegisterLocalisationComponents(registry);
}
