#pragma once
// The domestic chapter star-reward window (kind MapRewardChinaUI). It reads `DataManager::iSelectMapRewardID` as a chapter index from 0; its
// remarks are plain texts, it has no star catcher, and its close button does
// not wait for a reward's fly-in.
#include "map/MapRewardUI.h"

class MapRewardChinaUI : public MapRewardUI {
public:
    EnumUIType GetUIType() const override { return EnumUIType::MapRewardChinaUI; }

protected:
    int Chapter() const override;
    bool WaitsForFlyIn() const override { return false; }
    bool PlainRemarks() const override { return true; }
};
