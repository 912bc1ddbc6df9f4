/*
 * Keeps the stack of open panels, the cache of built ones, the queue of follow-up kinds and the
 * mask in step. Init turns the panel list into a table of template paths, and GetPanel builds a
 * panel from its path when no live one is cached. OpenPanel pauses the front panel, enters the new
 * one and pushes it. ClosePanel pops the top, runs its exit, then opens the next follow-up or
 * resumes the panel beneath. Standard exceptions thrown by these steps are caught, reported and
 * logged. Init has to come first, since without paths nothing can be built.
 */
#include "presentation/panels/UI.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/JoinList.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "presentation/panels/BasePanel.h"
#include "presentation/panels/PanelCatalog.h"
#include "presentation/panels/PanelCloseGuard.h"
#include "core/platform/aliyunlog.h"

namespace {

// OpenPanel, ClosePanel and MaskWanted all ask here, so a further kind without a mask is added in
// this one place.
bool StandsWithoutMask(UIPanelType type) {
    return type == UIPanelType::GuideMinPanel || type == UIPanelType::GuideMaxPanel;
}

std::string NameOf(UIPanelType type) { return std::string(UIPanelTypeName(type)); }

}  // namespace

void UI::Init() {
    // Done before the list is read, so the behaviours are known by the time a template is built.
    RegisterPanelComponents(engine::ComponentRegistry::global());
    auto text = engine::Engine::get().resources().loadText(kPanelListPath);
    if (!text) {
        listProblems_.clear();
        ListProblem("the panel list \"UIPanelType\" is missing: no panel can open");
        return;
    }
    ParseUIPanelTypeJson(*text);
}

void UI::ListProblem(std::string text) {
    engine::Log::error("UIPanelType: ", text);
    listProblems_.push_back(std::move(text));
}

void UI::ParseUIPanelTypeJson(std::string_view text) {
    panelPathDict.clear();
    listProblems_.clear();
    UIPanelTypeJson list;
    try {
        const auto json = nlohmann::json::parse(text);
        // Anything but an object yields end(), which the next test checks before it looks at the
        // value.
        const auto it = json.is_object() ? json.find("infoList") : json.end();
        if (it == json.end() || !it->is_array()) {
            ListProblem("the panel list is not an object with an \"infoList\" array: no panel can open");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& entry = (*it)[i];
            const auto name = entry.is_object() ? entry.find("panelTypeString") : entry.end();
            const auto path = entry.is_object() ? entry.find("path") : entry.end();
            if (name == entry.end() || !name->is_string() || path == entry.end() || !path->is_string()) {
                ListProblem("entry " + std::to_string(i) + " lacks a \"panelTypeString\" or a \"path\" text; skipped");
                continue;
            }
            // NONE only holds the place: OnAfterDeserialize sets the kind from the text below, or
            // returns false for an unknown name.
            list.infoList.push_back({UIPanelType::NONE, name->get<std::string>(), path->get<std::string>()});
        }
    } catch (const nlohmann::json::exception& e) {
        ListProblem(std::string("the panel list is no JSON (") + e.what() + "): no panel can open");
        return;
    }

    // The table is filled only after the whole text has been read, so a parse failure leaves it
    // empty, not half filled. From here on a bad entry costs only itself.
    for (auto& info : list.infoList) {
        if (!info.OnAfterDeserialize()) {
            ListProblem("\"" + info.panelTypeString + "\" is no panel kind (names match exactly, case included); skipped");
            continue;
        }
        if (info.panelType == UIPanelType::NONE) {
            ListProblem("\"NONE\" stands for no panel and takes no template; skipped");
            continue;
        }
        // emplace does not overwrite: if a kind is listed with path "x" and then "y", "x" stays
        // and the second is reported.
        if (!panelPathDict.emplace(info.panelType, info.path).second)
            ListProblem("\"" + info.panelTypeString + "\" is listed twice; its first path \"" +
                        panelPathDict[info.panelType] + "\" is kept");
    }
    std::string missing;
    for (std::size_t i = 1; i < kUIPanelTypeCount; ++i)
        if (!panelPathDict.count(static_cast<UIPanelType>(i)))
            missing += (missing.empty() ? "" : ", ") + std::string(kUIPanelTypeNames[i]);
    if (!missing.empty()) ListProblem("no template is listed for " + missing + "; those panels cannot open");
}

const std::string* UI::PanelPath(UIPanelType panelType) const {
    // The pointer leads into the table and is good only until the list is parsed again.
    auto it = panelPathDict.find(panelType);
    return it == panelPathDict.end() ? nullptr : &it->second;
}

void UI::ReportException(std::string_view text) {
    // tryGet lets a failure be reported when there is no engine; the call is then skipped.
    if (engine::Engine* e = engine::Engine::tryGet()) e->bridge().call("CrashReporter", "recordException", {std::string(text)});
}

engine::Node* UI::CanvasTransform() {
    // The handle goes stale when the canvas is destroyed, so a dead or dying one is looked up
    // again by name. The result is null when there is no canvas.
    engine::Node* canvas = canvasTransform.get();
    if (!canvas || canvas->pendingDestroy()) {
        canvas = engine::Engine::get().find("Canvas");
        canvasTransform = canvas;
    }
    return canvas;
}

engine::Node* UI::MaskTransform() {
    engine::Node* mask = maskTransform.get();
    if (!mask || mask->pendingDestroy()) {
        engine::Node* canvas = CanvasTransform();
        mask = canvas ? canvas->findChild("Mask") : nullptr;
        maskTransform = mask;
    }
    return mask;
}

UIPanelType UI::GetTopPanelType() const { return panelStack.empty() ? UIPanelType::NONE : panelStack.back().type; }

bool UI::InStack(UIPanelType type) const {
    return std::any_of(panelStack.begin(), panelStack.end(), [type](const StackEntry& e) { return e.type == type; });
}

void UI::Forget(UIPanelType type, const BasePanel* panel) {
    auto it = panelDict.find(type);
    // The entry goes only if it still names this panel or is dead. A newer panel of the same kind,
    // cached while the old one leaves, is kept.
    if (it != panelDict.end() && (it->second.get() == panel || !it->second)) panelDict.erase(it);
}

bool UI::MaskWanted() const { return !panelStack.empty() && !StandsWithoutMask(panelStack.back().type); }

void UI::MaskFollowsStack() {
    engine::Node* mask = MaskTransform();
    if (!mask) return;
    mask->setActive(MaskWanted());
}

BasePanel* UI::GetPanel(UIPanelType panelType) {
    if (auto it = panelDict.find(panelType); it != panelDict.end()) {
        BasePanel* cached = it->second.get();
        // A panel on its way to destruction is not handed out again; a new one is built in its
        // place.
        if (cached && !cached->node().pendingDestroy()) return cached;
        panelDict.erase(it);
    }
    const std::string* path = PanelPath(panelType);
    if (!path) throw std::runtime_error("the panel list gives no template for " + NameOf(panelType));
    engine::Node* canvas = CanvasTransform();
    if (!canvas) throw std::runtime_error("the scene has no \"Canvas\" to hold the panel " + NameOf(panelType));
    engine::Engine& engine = engine::Engine::get();
    engine::Node* node = engine::TemplateLibrary::of(engine).instantiate(*path, canvas);
    if (!node) throw std::runtime_error("the template \"" + *path + "\" cannot be built");
    auto* panel = node->getComponent<BasePanel>();
    if (!panel) {
        // The node already hangs under the canvas, so it must be removed before the throw or it
        // would stay in the scene.
        engine.destroy(node);
        throw std::runtime_error("the template \"" + *path + "\" has no panel behaviour on its root");
    }
    FitToCanvas(*node, *canvas);
    // Cached only once every check has passed, so a failed build leaves no entry behind.
    panelDict[panelType] = panel;
    return panel;
}

void UI::FitToCanvas(engine::Node& panel, engine::Node& canvas) {
    // Panels are laid out in screen pixels. On a canvas measured in world units
    // (the map's) one panel pixel is made one screen pixel's worth of units.
    auto* c = canvas.getComponent<engine::ui::Canvas>();
    if (!c || c->mode != engine::ui::Canvas::Mode::World) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // At 100 pixels per unit this is 0.01, so a panel 200 pixels wide takes 2 world units, which
    // is 200 pixels on the screen again.
    const float unit = 1.0f / camera->pixelsPerUnit(engine::ui::UiSystem::of(panel.engine()).screenSize());
    panel.setLocalScale({unit, unit, 1});
}

namespace {

JoinList<UI::BeforeOpen>& beforeOpen() {
    static JoinList<UI::BeforeOpen> joined;
    return joined;
}

}  // namespace

void UI::JoinBeforeOpen(BeforeOpen fold) { beforeOpen().Join(fold); }

void UI::OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list) {
    // This length and the three values below record how far the opening got, so that the catch
    // block undoes just those steps.
    const std::size_t followUps = listType.size();
    engine::Weak<BasePanel> paused;
    engine::Weak<BasePanel> made;
    bool pushed = false;
    try {
        for (BeforeOpen fold : beforeOpen().Joined()) fold();
        if (engine::Node* mask = MaskTransform()) mask->setActive(!StandsWithoutMask(panelType));

        if (!panelStack.empty() && panelStack.back().type == panelType) return;  // already in front
        // A kind is therefore on the stack at most once. Both early returns also leave the
        // follow-ups in list unqueued.
        if (InStack(panelType)) return;                                          // lower down: left there

        if (!panelStack.empty())
            if (BasePanel* front = panelStack.back().panel.get()) {
                front->OnPauseBase();
                // Set after the pause has returned, so only a panel whose pause finished is
                // resumed on failure.
                paused = front;
            }
        BasePanel* panel = GetPanel(panelType);
        made = panel;
        panel->OnEnterBase(panelType);
        // Queued after the enter has succeeded, behind the follow-ups already waiting.
        listType.insert(listType.end(), list.begin(), list.end());
        panelStack.push_back({panel, panelType});
        pushed = true;
        engine::Log::info("panelStack");
        aliyunlog::OpenAndClickBtn(UIPanelTypeName(panelType), "", "");
    } catch (const std::exception& e) {
        ReportException(e.what());
        if (pushed) panelStack.pop_back();
        // New kinds are appended, so cutting back to the old length removes just them: with one
        // waiting and two added, 3 becomes 1.
        listType.resize(followUps);
        if (BasePanel* half = made.get()) {
            // Taken out of the cache before its node is destroyed, so GetPanel cannot return it.
            Forget(panelType, half);
            engine::Engine::get().destroy(&half->node());
        }
        if (BasePanel* front = paused.get()) {
            try {
                front->OnResumeBase();
            } catch (const std::exception& again) {
                engine::Log::error("OpenPanel error : the panel behind could not resume: ", again.what());
            }
        }
        MaskFollowsStack();
        engine::Log::error("  panelType == ", UIPanelTypeName(panelType), "OpenPanel error :", e.what());
    }
}

void UI::ClosePanel(bool isShowExit, bool clearAllUI) {
    // Asked before the check for an empty stack, so the handler's first close is spent even when
    // there is nothing to close.
    if (!PanelCloseGuard::MayClose(panelStack.empty() ? nullptr : panelStack.back().panel.get())) return;
    if (panelStack.empty()) return;
    // A copy, because the entry is popped before its type and handle are used. The exit thus runs
    // with the panel already off the stack, and whatever it calls sees the one beneath as the
    // front.
    const StackEntry top = panelStack.back();
    panelStack.pop_back();
    Forget(top.type, top.panel.get());
    PanelCloseGuard::Leaving(top.panel.get());
    // The mask goes with the panel when nothing is left that wants it: an empty
    // stack with no follow-up, or a tutorial panel uncovered (a purchase panel
    // opened over a tip must not leave the board dark behind the tip).
    const bool closeMsk = panelStack.empty() ? listType.empty() : StandsWithoutMask(panelStack.back().type);
    try {
        if (BasePanel* panel = top.panel.get()) panel->OnExitBase(isShowExit, closeMsk);
        else if (closeMsk) MaskFollowsStack();  // its object went with a scene: nothing to slide out
    } catch (const std::exception& e) {
        ReportException(e.what());
        // The panel is already off the stack and its exit broke off, so it is destroyed here
        // instead of being left on the screen.
        if (BasePanel* panel = top.panel.get()) engine::Engine::get().destroy(&panel->node());
        MaskFollowsStack();
        engine::Log::error("ClosePanel error :", e.what());
    }
    // The caller wants nothing to come up after this close: no follow-up opens and the panel
    // beneath is not resumed.
    if (clearAllUI) return;

    if (panelStack.empty() && !listType.empty()) {
        // The kind is copied because opening may change the queue, and for the same reason it is
        // searched for again afterwards. It is removed even if its opening failed, so a broken
        // panel is not tried at each close. Only the first match goes: A, B, A becomes B, A.
        const UIPanelType next = listType.front();
        OpenPanel(next);
        if (auto it = std::find(listType.begin(), listType.end(), next); it != listType.end()) listType.erase(it);
    } else if (!panelStack.empty()) {
        try {
            // The handle is empty if the panel's object went with its scene; then there is nothing
            // to resume.
            if (BasePanel* front = panelStack.back().panel.get()) front->OnResumeBase();
        } catch (const std::exception& e) {
            ReportException(e.what());
            MaskFollowsStack();
            engine::Log::error("ClosePanel error :", e.what());
        }
    }
}

void UI::ClearUI() {
    // Only the stack and the queue are emptied here; the panels' nodes, the cache and the mask
    // stay as they are.
    panelStack.clear();
    listType.clear();
}
