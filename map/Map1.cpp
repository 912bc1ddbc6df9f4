/*
 * Turns a page index into a backdrop: GoMap builds the picture path, sets the sprite, derives the
 * height from the texture's aspect and gives the picture and the scroll content the same size.
 * awake only gathers the picture node and the nearest scroll view. start then shows the page held
 * in MapEntryPage::current, so that value has to be set before this component starts. The tile
 * functions at the top are separate arithmetic that GoMap does not use.
 */
#include "map/Map1.h"

#include <string>

#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "map/MapEntryPage.h"
#include "map/MapUI.h"

engine::Vec2 MapTilePosition(int quadrant, int tile, engine::Vec2 size) {
    // The upper left tile of each quadrant, in picture sizes; the others step right and down.
    static constexpr engine::Vec2 kFirst[] = {{-1.5f, 1.5f}, {0.5f, 1.5f}, {-1.5f, -0.5f}, {0.5f, -0.5f}};
    // The mask keeps the index inside the four entries. Quadrant 1, tile 3 and size 100 by 200
    // start from (0.5, 1.5), step one right and one down, and give (150, 100).
    const engine::Vec2 first = kFirst[quadrant & 3];
    return {(first.x + static_cast<float>(tile % 2)) * size.x, (first.y - static_cast<float>(tile / 2)) * size.y};
}

void PlaceMapTile(engine::Node* picture, int quadrant, int tile) {
    if (!picture) return;
    if (tile < 0 || tile > 3) {
        engine::Log::error("Map", quadrant + 1, ".UpdateImagePos: no tile ", tile);
        return;
    }
    const engine::Vec2 at = MapTilePosition(quadrant, tile, picture->size());
    picture->setLocalPosition({at.x, at.y, picture->localPosition().z});
}

std::string Map1::PicturePath(int page, std::string_view prefix) {
    // Pages count from 0 and pictures from 1: page 8 ends in "09", page 9 in "10".
    const int chapter = page + 1;
    return std::string(prefix) + (chapter < 10 ? "0" : "") + std::to_string(chapter);
}

void Map1::awake() {
    if (engine::Node* picture = node().findChild("MapImgObj")) MapImgObj = picture;
    for (engine::Node* n = node().parent(); n; n = n->parent())
        if (auto* scroll = n->getComponent<engine::ui::ScrollRect>()) {
            ScrollRect = scroll;
            break;
        }
}

void Map1::start() {
    _map1 = this;
    Map_4 = {};
    UserManager::Instance().LoadNowPassLevelNumber();
    GoMap(MapEntryPage::current);
    // Runs after GoMap because it passes on iMapIndex, which GoMap sets.
    if (MapUI* map = MapUI::action.get()) map->ResRewardMap(iMapIndex);
}

void Map1::onDestroy() {
    // The check keeps the pointer when another instance has already started and published itself.
    if (_map1.get() == this) _map1 = nullptr;
}

void Map1::GoMap(int page) {
    if (page < 0 || page >= UserManager::iMapCount) {
        engine::Log::error("Map1.GoMap: no page ", page);
        return;
    }
    iMapIndex = page;
    if (!Map_4[0]) Map_4[0] = MapImgObj;
    engine::Node* picture = Map_4[0].get();
    if (!picture) return;

    const std::string path = PicturePath(page, picturePrefix);
    // A missing picture draws as the renderer's placeholder, at the usual size.
    if (!engine().resources().exists(path)) engine::Log::error("Map1: no backdrop \"", path, "\"; a placeholder shows");
    const engine::Sprite sprite = engine::Sprite::file(path);
    if (auto* image = picture->getComponent<engine::ui::Image>()) image->setSprite(sprite);

    std::optional<engine::Vec2> texture;
    if (TextureSize) {
        texture = TextureSize(engine(), sprite);
    } else if (engine::RenderSystem* render = engine::RenderSystem::of(engine())) {
        texture = render->renderer().spriteSize(sprite);
    }
    float height = kFallbackHeight;
    // A texture of 1000 by 2000 gives 720 * 2000 / 1000 = 1440.
    if (texture && texture->x > 0 && texture->y > 0) height = kWidth * texture->y / texture->x;
    else if (texture) engine::Log::error("Map1: the backdrop \"", path, "\" has no size; it takes ", kFallbackHeight);
    picture->setSize({kWidth, height});

    if (engine::Node* holder = picture->parent()) {
        const engine::Vec3 p = holder->localPosition();
        holder->setLocalPosition({0, 0, p.z});
    }
    picture->setLocalScale({1, 1, 1});
    if (engine::ui::ScrollRect* scroll = ScrollRect.get()) {
        // The content takes its new size before the clamp, which would otherwise work with the
        // previous page's bounds.
        if (engine::Node* content = scroll->content()) content->setSize({kWidth, height});
        scroll->clampContent();
    }
}
