#pragma once
// The screen furniture the shared animation service shows and hides for
// other subsystems through their animator's integer "stateInt": the map's
// settings panel with its fold-away side bar, the in-level pause panel, and
// the edge slides of the bars and the left drawer.
//
// BaseUIAnimation keeps these operations under the same names and hands each
// call here; what each one does is written beside it there.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Component;
class Node;
}  // namespace engine

class BaseUIAnimation;

class ScreenFurniture {
public:
    explicit ScreenFurniture(BaseUIAnimation& service) : service_(service) {}

    // What the furniture asks of the map's settings drawer, the level's pause
    // window and the board, which live above the presentation; each is filled
    // when its feature registers. Until then, or while the object is not up, a
    // getter answers null (false) and a call is skipped.
    static inline engine::Node* (*SettingPanelUINode)() = nullptr;  // the settings drawer
    static inline engine::Node* (*MapUISceneCamera)() = nullptr;    // the map's scene camera
    static inline void (*PauseUIbPauseOff)(engine::Node* window) = nullptr;  // the pause window may pause again
    static inline bool (*PauseUIbQuit)(engine::Node* window) = nullptr;      // the pause window chose to quit
    static inline bool (*IsWait)() = nullptr;  // the board has set up its level

    void OpenSettingPanelUI(engine::Node* obj, engine::Node* bgmask);
    void OpenSettingPanelUIMask(engine::Node* bgmask);
    void CloseSettingPanelUI(engine::Node* obj);
    void MapShowSettingBtnUI(engine::Node* obj);
    void HideSettingBtnUI(engine::Node* obj);
    void ShowSettingBtnUI(engine::Node* obj);
    void MoveHideSettingBtnUI(engine::Node* obj);
    void MoveShowSettingBtnUI(engine::Node* obj);
    void ShowPauseUI(engine::Node* obj);
    void HidePauseUI(engine::Node* obj);
    engine::Routine IESetState();
    engine::Routine SetPauseState(engine::Weak<engine::Node> obj);
    engine::Routine QuitGame(engine::Weak<engine::Node> obj);
    void ShowDownUI1(engine::Node* obj);
    void ShowDownUI2(engine::Node* obj);
    void ShowTopUI(engine::Node* obj);
    void HideDownUI1(engine::Node* obj);
    void HideDownUI2(engine::Node* obj);
    void HideTopUI(engine::Node* obj);
    void ShowLeftUI(engine::Node* obj);
    void HideLeftUI(engine::Node* obj);

private:
    BaseUIAnimation& service_;
};
