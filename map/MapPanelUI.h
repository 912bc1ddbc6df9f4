#pragma once
// The chapter list's content: one entry (MapObjChina) for each of the 26
// chapters, in chapter order, in a scrolling grid. It serves the chapter-list
// panel and the map page of the map drawer, which nest its template
// "Prefabs/Map/MapPanelUI".
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

class MapObjChina;
namespace engine::ui {
class Text;
}

class MapPanelUI : public engine::Component {
public:
    // Set while a chapter list's content exists.
    static inline engine::Weak<MapPanelUI> action;
    // The grid's cell and size.
    static constexpr engine::Vec2 kCellSize{526.7f, 162};
    static constexpr float kGridWidth = 516;

    // The entry template.
    std::string ChinaMapIconUIObj = "Prefabs/Map/MapObjChina";
    engine::Weak<engine::Node> MapObjList;
    engine::Weak<engine::ui::Text> SetMapUITitle;
    std::vector<engine::Weak<MapObjChina>> LMapObjChina;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // Refreshes every entry's red dot.
    virtual void UpdateAllMapObjChina_HongDian();
    // Hides every entry's tip.
    virtual void ClearRemark();
    // The drawer's tab hook: hides the mail and settings pages when they exist.
    virtual void ClickSettingBtn(bool bFlag);

    // The drawer's pages the tab hook hides; the drawer fills them when it registers.
    static inline void (*HideMailPage)() = nullptr;
    static inline void (*HideSettingsPage)() = nullptr;
};
