#pragma once
// The manager of the newer windows, the panels: the stack of open panels (the
// top one in front), the follow-up kinds that open one by one whenever a close
// empties the stack, the panel list "UIPanelType" that gives every kind its
// template, and the panel object made for each kind.
//
// Panels live under the scene object "Canvas"; its child "Mask" is the
// full-screen overlay behind them, up while a panel is open (except the two
// tutorial panels, which stand without it).
//
// Failures never stop play; they go to the crash reporter and the error log:
//  - a panel that fails to open leaves the stack as it was: the half-made
//    object is destroyed and forgotten, a front panel the call paused is
//    resumed, the mask follows the stack ("OpenPanel error :");
//  - a failure while closing still destroys the popped panel and pops no
//    other ("ClosePanel error :");
//  - a bad panel list is reported once, when the manager is made, naming each
//    bad entry; the sound entries are kept.
// A popped panel is forgotten at once, so opening its kind again during its
// exit slide makes a new panel.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "presentation/panels/UIPanelInfo.h"
#include "presentation/panels/UIPanelType.h"

class BasePanel;

class UI : public Singleton<UI> {
public:
    // The panel list as read from the resource: one object, "infoList" an
    // array of {"panelTypeString", "path"}.
    struct UIPanelTypeJson {
        std::vector<UIPanelInfo> infoList;
    };

    static constexpr std::string_view kPanelListPath = "UIPanelType";

    // Opens a panel in front of the others; `list` is appended to the follow-ups.
    void OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list = {});
    // Closes the front panel. `isShowExit` lets a sliding panel slide out first;
    // `clearAllUI` brings nothing back afterwards (no follow-up, no resume).
    void ClosePanel(bool isShowExit = true, bool clearAllUI = false);
    // The live panel made for a kind, or a new one from its template.
    BasePanel* GetPanel(UIPanelType panelType);
    // The kind the front panel was entered with; NONE when none is open.
    UIPanelType GetTopPanelType() const;
    int GetPanelCount() const { return static_cast<int>(panelStack.size()); }
    // Whether a panel of the kind is on the stack, in front or below.
    bool IsOpen(UIPanelType panelType) const { return InStack(panelType); }
    std::vector<UIPanelType>& GetListUIType() { return listType; }
    // Empties the stack and the follow-ups without any exit step (a scene
    // change starts; the panels go with the old scene).
    void ClearUI();
    void SetMaskTransformNull() { maskTransform = nullptr; }

    // Runs before every panel opens. The map's corner menus join when the map
    // registers, so that an opening panel folds them.
    using BeforeOpen = void (*)();
    static void JoinBeforeOpen(BeforeOpen fold);

    // The scene's "Canvas" and its child "Mask", looked up again once gone.
    engine::Node* CanvasTransform();
    engine::Node* MaskTransform();
    // The front panel wants the mask (the tutorial's panels stand without it).
    bool MaskWanted() const;

    // Replaces the panel list with the one in the text. Each problem is logged
    // once and kept in PanelListProblems; sound entries are used.
    void ParseUIPanelTypeJson(std::string_view text);
    const std::vector<std::string>& PanelListProblems() const { return listProblems_; }
    // The template of a kind, or null when the list gives none.
    const std::string* PanelPath(UIPanelType panelType) const;

    // The exception log of the crash reporter.
    static void ReportException(std::string_view text);

protected:
    friend class Singleton<UI>;
    UI() = default;
    void Init() override;

    // Scales a panel made in screen pixels to a canvas measured in world units.
    static void FitToCanvas(engine::Node& panel, engine::Node& canvas);

private:
    struct StackEntry {
        engine::Weak<BasePanel> panel;
        UIPanelType type = UIPanelType::NONE;
    };
    bool InStack(UIPanelType type) const;
    void Forget(UIPanelType type, const BasePanel* panel);
    // After a failure: the mask is up exactly while a panel that wants it is open.
    void MaskFollowsStack();
    void ListProblem(std::string text);

    std::vector<UIPanelType> listType;
    engine::Weak<engine::Node> canvasTransform;
    engine::Weak<engine::Node> maskTransform;
    std::unordered_map<UIPanelType, std::string> panelPathDict;
    std::unordered_map<UIPanelType, engine::Weak<BasePanel>> panelDict;
    std::vector<StackEntry> panelStack;
    std::vector<std::string> listProblems_;
};
