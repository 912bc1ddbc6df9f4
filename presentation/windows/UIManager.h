#pragma once
// The manager of the older windows: each window is identified by its kind
// (EnumUIType) and created from a template of its own.
//
// OpenUI carries the rules that decide whether a window may open now: one
// older window at a time (five kinds excepted), none while the map's avatar
// walks or the settings panel is open, the rating window in place of the win
// window, and no window for the flower boss level's win. A window counts as
// open (DataManager.bUiIsOpen) only once it has been created; a kind whose
// template is missing is logged and leaves nothing set.
//
// Windows can name one to come back to: OpenUI({X, W}) opens X and remembers
// W in `oldUI`; when X closes, W opens again.
#include <any>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/Edition.h"
#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/EnumObjectState.h"
#include "core/EnumUIType.h"

class BaseUI;

class UIManager : public Singleton<UIManager> {
public:
    // What opening and closing ask of the map, the level and the flower mode,
    // which live above the presentation: each fills its own when it registers.
    // Until then the calls are skipped and the settings panel counts as shut.
    static inline void (*AddJianKangDu)(int amount) = nullptr;  // the flower's health
    static inline void (*BossReward)() = nullptr;               // the level shows the boss reward
    static inline bool (*bSettingPanelUIOpen)() = nullptr;      // the map's settings panel is up
    static inline void (*ResInvitationObj)() = nullptr;         // the map's invitation mark
    static inline void (*ResDoubleClick)() = nullptr;           // the map's double-click guard

    // One window waiting to be created.
    struct UIInfoData {
        EnumUIType UIType;
        std::string ScriptType;  // the behaviour to add when the template has none: always empty
        std::string Path;
        std::vector<std::any> UIParams;
        UIInfoData(EnumUIType type, std::string path, std::vector<std::any> params)
            : UIType(type), Path(std::move(path)), UIParams(std::move(params)) {}
    };
    using OpenWindow = std::pair<EnumUIType, engine::Weak<engine::Node>>;

    // The open windows (their root objects), in the order they were created.
    std::vector<OpenWindow> dicOpenUIs;
    // Windows waiting to be created; the newest is created first.
    std::vector<UIInfoData> stackOpenUIs;
    // The window to open after the one now closing (read by the close follow-up).
    EnumUIType OtherOpenUI = EnumUIType::None;
    // Remembered windows to bring back; slots 0 to 4 are used, 0 and -1 mean free.
    static inline std::array<EnumUIType, 10> oldUI{};
    // The build the rules follow (the compiled-in edition; tests try others).
    EditionFlags edition = kEdition;

    // The game's entry: applies the rules and opens one window.
    void OpenUI(EnumUIType type, const std::vector<std::any>& params = {});
    // Opens types[0] now and remembers types[1]; no rules, no parameters.
    // Pass a std::vector: a braced {X} alone would pick the single-kind entry.
    void OpenUI(const std::vector<EnumUIType>& types);
    // Closes every open window first; no rules.
    void OpenUICloseOthers(const std::vector<EnumUIType>& types);
    void OpenUICloseOthers(EnumUIType type, const std::vector<std::any>& params);

    // Closes the window of a kind, if open. bDouble keeps bUiIsOpen set (another window takes over).
    void CloseUI(EnumUIType type, bool bDouble = false);
    // Closes one window object, then brings back at most one remembered window.
    void CloseUI(EnumUIType type, engine::Node* obj);
    void CloseUI(const std::vector<EnumUIType>& types);
    // Closes all windows but the loading window, which stays alive but unlisted.
    void CloseUIAll();

    bool IsOpen(EnumUIType type) const;
    // The open window's object; null (logged) when the kind is not open.
    engine::Node* GetUIObject(EnumUIType type) const;
    template <class T>
    T* GetUI(EnumUIType type) const {
        engine::Node* obj = GetUIObject(type);
        return obj ? obj->getComponent<T>() : nullptr;
    }
    // Reads the templates ahead without creating them.
    void PreloadUI(EnumUIType type);
    void PreloadUI(const std::vector<EnumUIType>& types);

    // Drops a window from the table once it starts closing.
    void CloseUIHandler(BaseUI& sender, EnumObjectState newState, EnumObjectState oldState);

protected:
    void Init() override;

private:
    void openUI(bool closeOthers, const std::vector<EnumUIType>& types, const std::vector<std::any>& params);
    engine::Routine AsyncLoadData();
    void createWindow(UIInfoData& info);
    void markOpen();
    void forget(EnumUIType type);
    void reopenRemembered(EnumUIType closed);
};
