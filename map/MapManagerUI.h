#pragma once
// The map's page view: the scale and position of the chapter page shown, the
// lock cloud over a chapter beyond the player's, the unlock cloud with the
// short zoom after it, and the double tap that resets the zoom. At entry after
// a level it also opens the level-start panel that follows a restart or the
// win of a level passed before. Published in `action` from its start.
#include <array>
#include <cstdint>
#include <string>

#include "core/UserManager.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class MapManagerUI : public engine::Component {
public:
    // Set while the map scene's manager exists.
    static inline engine::Weak<MapManagerUI> action;
    // The name of the page background's hit object, which double taps count on.
    static constexpr const char* kDoubleClickName = "MapUIDoubleClick";
    // Two presses closer than this many pixels on each axis, and sooner than
    // kDoubleTapMs apart, make a double tap.
    static constexpr float kDoubleTapPixels = 50;
    static constexpr std::int64_t kDoubleTapMs = 250;

    int iMapIndex = 0;
    // Per page: base, smallest and largest scale, and border.
    std::array<float, UserManager::iMapCount> MapSale{}, MapSaleMin{}, MapSaleMax{}, MapBorder{};
    // The cloud's template and the object it stands under.
    std::string Map_cloudObj = "Prefabs/Map/Map_cloud";
    engine::Weak<engine::Node> Map_cloudFather;
    // How far the page may move during a tap.
    float iMoveSetNumber = 5;
    float NowMapSaleMin = 0.4f, NowMapSale = 0.4f, NowMapSaleMax = 1, NowMapBorder = 50;
    // A tap is in progress and the page has not moved more than iMoveSetNumber since.
    bool bClickBtn = true;
    engine::Weak<engine::Node> _Map_cloudObj;
    engine::Vec3 OldPos{0, 0, 0};
    engine::Vec2 MapNowPos{0, 0};
    // The last first tap on the page background, (-100, -100) when none, and
    // the monotonic clock of the last press anywhere.
    engine::Vec3 DoubleCliclOldPos{-100, -100, 0};
    std::int64_t DoubleCliclOldTime = INT64_MIN / 2;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    void InitMapSale();
    void InitMapFxAni() {}
    void GoMap(int iIndex, bool binit);
    void LoadCloud(int iMapID);
    void PlayMapCloud(int iMapID);
    void SetMapMax();
    void SetMapStock();
    void SetMapMaxAni();
    void SetMapGirlPos(engine::Vec3 vPos);
    void ReSetPos();
    void DoubleClickMap();
    // Forgets the last map tap, so that the next tap cannot complete a double tap.
    virtual void ResDoubleClick();
    // The object whose 2D collider holds the screen point, or none.
    engine::Node* TouchChecker(engine::Vec2 mouseposition);

    engine::Routine IEOpenNextLevel1();
    engine::Routine IEOpenNextLevel2();
    engine::Routine IEOpenLevel();
    engine::Routine IEResetDate();
    engine::Routine IEResetDate2();
    engine::Routine IESetMapMaxAni();

private:
    // Creates the cloud under its parent, playing `clip` once.
    engine::Node* makeCloud(const std::string& clip);
    // The start panel of the selected level, or the seven-day sign-in when due.
    void openLevel();
    void onPress(engine::Vec2 screen);
};
