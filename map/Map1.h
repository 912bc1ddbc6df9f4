#pragma once
// The map's backdrop: one large picture of the chapter shown, loaded when the
// map starts and on every page change, sized to the page's width of 720 and
// the texture's aspect. Map2 to Map4 are the other three picture holders of
// the scene; the map uses only this one.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class ScrollRect;
}

// The place of a picture on one of four tiles of a quadrant around the
// origin, in units of the picture's size: quadrant 0 upper left, 1 upper
// right, 2 lower left, 3 lower right; tiles row by row from the upper left.
engine::Vec2 MapTilePosition(int quadrant, int tile, engine::Vec2 size);
// Moves the picture to that place (a tile outside 0..3 is logged and ignored).
void PlaceMapTile(engine::Node* picture, int quadrant, int tile);

class Map1 : public engine::Component {
public:
    // Set while the map's backdrop exists.
    static inline engine::Weak<Map1> _map1;
    // Every picture is this wide on the page.
    static constexpr float kWidth = 720;
    // The height of a picture whose texture size is not known.
    static constexpr float kFallbackHeight = 1800;
    // The texture's size in pixels, when known. The game asks the renderer;
    // tests may answer instead.
    static inline std::function<std::optional<engine::Vec2>(engine::Engine&, const engine::Sprite&)> TextureSize;

    // Four picture slots; slot 0 holds MapImgObj.
    std::array<engine::Weak<engine::Node>, 4> Map_4{};
    int iMapIndex = 0;
    engine::Weak<engine::Node> MapImgObj;
    // The page's scroll view: its content takes the picture's size, so that
    // the page always covers the view.
    engine::Weak<engine::ui::ScrollRect> ScrollRect;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Loads and sizes the picture of a page.
    virtual void GoMap(int page);
    void UpdateImagePos(engine::Node* picture, int tile) { PlaceMapTile(picture, 0, tile); }

    // Where the chapter pictures lie: this, then the chapter number in two digits.
    std::string picturePrefix = "Map/mapmax/map_";
    // "Map/mapmax/map_01" to "Map/mapmax/map_26".
    static std::string PicturePath(int page, std::string_view prefix = "Map/mapmax/map_");
};
