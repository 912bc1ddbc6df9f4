#pragma once
// The older chapter star-reward window (kind MapRewardUI): the chapter
// `DataManager::iSelectMapRewardID` (from 1) as the reward panel shows it,
// with the level range in its second remark and the star catcher in
// `pingziImg`. It opens without the older windows' drop-in, on the map's
// camera. Its close button waits while a reward flies in.
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/BaseUI.h"

struct MapRewardView;

class MapRewardUI : public BaseUI {
public:
    static constexpr double kAutoCloseSeconds = 3.0;
    // Set while the window is open; `Util::GetNowOpenUI` reads it.
    static inline engine::Weak<MapRewardUI> action;

    EnumUIType GetUIType() const override { return EnumUIType::MapRewardUI; }
    // Replaces the window framework's start: no drop-in.
    void start() override;
    void onDestroy() override;

    void _CloseMapRewardUI();
    // Closes the window 3 s later.
    void MapRewardUIClose();

protected:
    // The widgets of this window's layout, from 1-based chapter c.
    MapRewardView View();
    virtual int Chapter() const;
    virtual bool WaitsForFlyIn() const { return true; }
    virtual bool PlainRemarks() const { return false; }

private:
    engine::Routine CloseLater();
    void close();
};
