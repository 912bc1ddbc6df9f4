/*
 * Ties a bubble's scene node to its record and draws the picture from the kind. The record lives
 * in own_ until the bubble gets a cell; after that state() reads the board's cell for as long as
 * the spawner's array holds this object there. A queue bubble goes through InitData first and
 * SetBubble later, because SetBubble places the key and kind that InitData resolved. InitData,
 * InitOnGrid and ReadyBubbleChange all redraw through refreshLook, which asks LookOf for the
 * sprite.
 */
#include "board/BubbleObj.h"

#include "board/rules/BubbleColourChoice.h"
#include "board/BubbleSpawner.h"
#include "board/MapMoveSpawner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GameUI.h"

namespace {

// A seven-cell bubble's picture covers its main cell and the ring around it.
constexpr float sevenCellScale = 3.0f;
constexpr float sevenCellLift = 0.5f;

}  // namespace

engine::BubbleLook BubbleObj::LookOf(const BubbleKind& kind) {
    using engine::BubbleColor;
    using Look = engine::BubbleKind;
    // The cast relies on colour types sharing their numbers with engine::BubbleColor. A kind
    // without a colour takes None, so its type is never cast.
    const BubbleColor colour = kind.isColour() ? static_cast<BubbleColor>(kind.type) : BubbleColor::None;
    // Behaviour is tested before type, so a coloured fire bubble draws as fire in its own colour.
    // Only attributes without a case here go on to the type.
    switch (kind.attributes) {
        case BubbleAttr::Fire: return {colour, Look::Fire};
        case BubbleAttr::Lightning: return {colour, Look::Lightning};
        case BubbleAttr::Ice: return {colour, Look::Frost};
        case BubbleAttr::Wood: return {colour, Look::Wood};
        case BubbleAttr::Laser:
        case BubbleAttr::Sword: return {colour, Look::Laser};
        case BubbleAttr::Bomb: return {colour, Look::Bomb};
        case BubbleAttr::Elf:
        case BubbleAttr::SmallElf:
        case BubbleAttr::BigElf: return {colour, Look::Elf};
        case BubbleAttr::Dye: return {colour, Look::Rainbow};
        case BubbleAttr::Spike: return {colour, Look::Spike};
        case BubbleAttr::HangPoint: return {colour, Look::HangPoint};
        case BubbleAttr::PassThrough: return {colour, Look::Air};
        default: break;
    }
    if (kind.isColour()) return {colour, Look::Plain};
    switch (kind.type) {
        case BubbleType::Air: return {BubbleColor::None, Look::Air};
        case BubbleType::SpikeBubble: return {BubbleColor::None, Look::Spike};
        case BubbleType::HangPoint: return {BubbleColor::None, Look::HangPoint};
        case BubbleType::IceBlock: return {BubbleColor::None, Look::Ice};
        // Gold is no colour kind, so it gets its yellow here and not from the cast above.
        case BubbleType::Gold: return {BubbleColor::Yellow, Look::Plain};
        default: return {BubbleColor::None, Look::Stone};
    }
}

void BubbleObj::awake() { render_ = node().findChild("render"); }

void BubbleObj::update(float /*dt*/) {
    // Bubbles at rest and in flight never tilt; only a falling one may turn.
    if (node().localRotation() != 0.0f && !state().isFall) node().setLocalRotation(0.0f);
}

BubbleSpawner* BubbleObj::spawner() const { return BubbleSpawner::Instance.get(); }

// A remembered cell is not enough: the array must hold this very object there. A bubble whose
// place is empty or taken by another falls back to own_.
bool BubbleObj::onGrid() const {
    const BubbleSpawner* s = spawner();
    return cell_.row >= 0 && s && s->BubbleArray(cell_) == this;
}

// The reference changes target when the bubble enters or leaves the grid. One taken before
// SetBubble still points at own_ afterwards, and writes through it no longer reach the board.
BubbleObjData& BubbleObj::state() { return onGrid() ? spawner()->board().at(cell_) : own_; }

const BubbleObjData& BubbleObj::state() const {
    return onGrid() ? static_cast<const BubbleSpawner*>(spawner())->board().at(cell_) : own_;
}

const BubbleKind* BubbleObj::kind() const {
    const BubbleSpawner* s = spawner();
    const int k = state().kind;
    if (!s || k < 0 || k >= s->kinds().size()) return nullptr;
    return &s->kinds().kind(k);
}

int BubbleObj::attributes() const {
    const BubbleKind* k = kind();
    return k ? k->attributes : BubbleAttr::Plain;
}

void BubbleObj::InitData(const BUBBLEDATA& data, bool isReadyBubble, bool bBossHuang) {
    BubbleSpawner* s = spawner();
    // The elf flag and the removal causes other than lightning and wood keep
    // their values; everything the bubble carried as a shot starts afresh.
    own_.iRemoveIndex = 0;
    // A level bubble is armed for the fly level's deadline, a queue bubble not yet.
    own_.bflyobjstate = !isReadyBubble;
    own_.skillhuo = own_.skillmu = own_.skilldian = own_.skillbing = false;
    own_.skillbbb = own_.skillzhadan = own_.skilljiang = false;
    own_.isRemoveByShangdian = own_.isRemoveByMuQiu = false;
    own_.isReadyRemove = own_.isRemove = own_.isFall = own_.isCheck = false;
    own_.BbossInit = bBossHuang;
    own_.mBubbleData = data;
    // Forgets an earlier cell, so the look and effects set up below read own_.
    cell_ = {};
    int k = s ? s->kinds().find(data.key) : BubbleKindTable::npos;
    // With a spawner, an unknown key takes the first palette entry, or plain kind 1 when the
    // palette is empty. Without one there is no table to choose from, and the bubble stays without
    // a kind.
    if (s && k == BubbleKindTable::npos) {
        const auto& palette = s->board().gemSpawnChance();
        k = palette.empty() ? s->kinds().plainKind(1) : palette.front().kind;
        engine::Log::error("BubbleObj: no bubble kind \"", data.key, "\"; the bubble takes \"",
                           k >= 0 ? s->kinds().kind(k).key : std::string("?"), "\"");
    }
    own_.kind = k;
    if (k >= 0) {
        const BubbleKind& kd = s->kinds().kind(k);
        own_.mType = kd.type;
        // The key follows the kind actually taken, so after a fallback SetBubble does not place
        // the unknown key.
        own_.mBubbleData.key = kd.key;
        // Only the main cell (i is 0) takes skill flags from its kind; the other cells of a
        // seven-cell bubble do not.
        if (data.i == 0) {
            own_.skilljiang = kd.attributes == BubbleAttr::Sword;
            own_.skilljingling = own_.skilljingling || kd.attributes == BubbleAttr::Elf;
            own_.skillzhadan = kd.attributes == BubbleAttr::Bomb;
            own_.isTianChong = kd.attributes == BubbleAttr::BucketFiller;
        }
    }
    refreshLook();
    InitEffects();
    ShowElfCenter(own_.mBubbleData.key);
}

// The record is copied into own_ because state() reads the board only once the array names this
// bubble. With the copy, the picture is the same whichever of the two it reads.
void BubbleObj::InitOnGrid(Cell cell) {
    cell_ = cell;
    BubbleSpawner* s = spawner();
    if (s && s->board().has(cell)) own_ = s->board().at(cell);
    refreshLook();
    ShowElfCenter(own_.mBubbleData.key);
}

bool BubbleObj::SetBubble(int row, int col) {
    BubbleSpawner* s = spawner();
    // An occupied or invalid cell is refused before own_ is touched.
    if (!s || !BoardGrid::IsValidPos(row, col) || s->board().has(row, col)) return false;
    own_.mBubbleData.row = row;
    own_.mBubbleData.col = col;
    BubbleObjData* placed = s->board().Place(own_.mBubbleData, own_.kind);
    if (!placed) return false;
    // The shot keeps what it carried in the queue (elements, flags); the core
    // keeps its own bookkeeping of the cell.
    const BubbleObjData fresh = *placed;
    *placed = own_;
    // These fields come from Place and must go back after the whole-record copy, or the shot's old
    // values would overwrite the core's.
    placed->mBubbleData = fresh.mBubbleData;
    placed->kind = fresh.kind;
    placed->mType = fresh.mType;
    placed->order = fresh.order;
    placed->isFall = false;
    cell_ = {row, col};
    // From this call on onGrid() holds, since cell_ and the array now agree, and state() means the
    // board's cell.
    s->SetBubbleArray(cell_, this);
    if (engine::Node* r = render_.get()) r->setActive(s->rowShown(row));
    return true;
}

void BubbleObj::ReadyBubbleChange() {
    BubbleSpawner* s = spawner();
    if (!s || onGrid()) return;
    // A working copy: the colour rule may rewrite it in place, and an unchanged key below means
    // there is nothing to redraw.
    std::string key = own_.mBubbleData.key;
    const int lowrow = MapMoveSpawner::Instance ? MapMoveSpawner::Instance->lowrow : s->board().lowestRow();
    BubbleColourChoice::ReadyBubbleChange(s->board(), key, engine().random(), lowrow);
    if (key == own_.mBubbleData.key) return;
    const int k = s->kinds().find(key);
    if (k < 0) return;
    s->board().SetKind(own_, k);
    refreshLook();
}

void BubbleObj::refreshLook() {
    engine::Node* r = render_.get();
    const BubbleKind* k = kind();
    auto* sprite = r ? r->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    const BubbleObjData& d = state();
    // A seven-cell bubble shows on its main cell only; "BBB" only through its effects.
    const bool shown = k && d.mBubbleData.i == 0 && k->key != BubbleKeys::NoPicture;
    // A bubble without a kind is hidden here, before the early return, and look_ keeps its last
    // value.
    sprite->setEnabled(shown);
    if (!k) return;
    look_ = LookOf(*k);
    sprite->setSprite(engine::Sprite::ofBubble(look_));
    // A seven-cell picture is 0.64 * 3 = 1.92 units wide, an ordinary one 0.64.
    const float size = k->isSevenCell() ? pictureSize * sevenCellScale : pictureSize;
    sprite->size = {size, size};
    // A seven-cell picture stands in front of the ring it covers.
    r->setLocalPosition({0, 0, k->isSevenCell() ? -sevenCellLift : 0.0f});
}
