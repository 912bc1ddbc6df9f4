// The boss of a boss level: its figure inside the boss cell, the hit points
// it loses to skills and to removals beside it, and the reshuffle of its
// layout's kinds at its turn.
#include <string>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "level/GameUI.h"

namespace {

// Where the figure stands in its cell.
constexpr engine::Vec3 figureLocal{-0.071f, -0.491f, 0};

// Returns null after logging when the template cannot be made, so callers must test the result.
engine::Node* instantiate(const char* path, engine::Node& parent) {
    engine::Node* n = engine::TemplateLibrary::of(parent.engine()).instantiate(path, &parent);
    if (!n) engine::Log::error("BubbleObj: no boss template \"", path, "\"");
    return n;
}

}  // namespace

void BubbleObj::ShowBoss() {
    // One figure per bubble. The flag is set only at the end, so a call that failed to make the
    // figure can be repeated.
    if (b_BossHuangChong) return;
    BubbleSpawner* s = spawner();
    engine::Node* figure = instantiate(fx_BossHuangChong, node());
    if (!figure) return;
    figure->setLocalPosition(figureLocal);
    if (engine::Node* light = instantiate(snail_bglight, node())) light->setLocalPosition({0, 0, 0});
    // bossHit and BossSkill3 animate the figure through this shared pointer, whichever boss cell
    // they are called on.
    if (s) s->Bossobj = figure;
    SwitchAniMax(figure, "idle", true);
    b_BossHuangChong = true;
}

// Called on the boss cell itself: the number appears at this node, while the figure comes from the
// spawner. Without a GameUI only the animation plays.
void BubbleObj::bossHit(int damage) {
    GameUI* ui = GameUI::action.get();
    if (ui) ui->CutHp(damage);
    if (BubbleSpawner* s = spawner()) SwitchAniMax(s->Bossobj.get(), "hit", true);
    if (ui) ui->ShowScore(damage, &node(), false, true, 0.1f, false);
}

BubbleObj* BubbleObj::bGetBoss() const {
    const BubbleSpawner* s = spawner();
    if (!s) return nullptr;
    // The position comes from the record, not from cell_, so the search also works for a bubble
    // that has left the grid with its record.
    const BUBBLEDATA& d = state().mBubbleData;
    if (!BoardGrid::IsValidPos(d.row, d.col)) return nullptr;
    for (const Cell& c : BoardGrid::GetAround(d.row, d.col))
        if (BubbleObj* b = s->BubbleArray(c); b && b->key() == BubbleKeys::Boss) return b;
    return nullptr;
}

void BubbleObj::CheckBoosCutHp(int iNumber) {
    // One call costs one hit, even with several boss cells around the bubble.
    if (BubbleObj* boss = bGetBoss()) boss->bossHit(iNumber);
}

void BubbleObj::BossSkill3() {
    if (BubbleSpawner* s = spawner()) SwitchAniMax(s->Bossobj.get(), "skill", true);
}

std::span<const std::string_view> BubbleObj::BossFamily(const BubbleKind& kind) {
    // Colour is tested first, so a colour kind draws from the plain keys whatever its own key is.
    if (kind.isColour()) return BubbleKeys::Plain;
    for (std::string_view k : BubbleKeys::BossObstacles)
        if (k == kind.key) return BubbleKeys::BossObstacles;
    for (std::string_view k : BubbleKeys::BossElements)
        if (k == kind.key) return BubbleKeys::BossElements;
    return {};
}

void BubbleObj::Boss3Change() {
    BubbleSpawner* s = spawner();
    const BubbleKind* k = kind();
    if (!s || !k) return;
    const std::span<const std::string_view> family = BossFamily(*k);
    if (family.empty()) return;
    engine::Random& random = engine().random();
    // The upper bound has to be exclusive for the index to stay inside the family: six keys give 0
    // to 5.
    auto draw = [&] { return std::string(family[static_cast<std::size_t>(random.range(0, int(family.size())))]); };
    if (k->isColour()) {
        // A plain colour may draw its own: no effect, no change mark.
        const int next = s->kinds().find(draw());
        if (next < 0) return;
        s->board().SetKind(state(), next);
        refreshLook();
        return;
    }
    // Draws again until the key differs, which ends only if the family holds another key. ChangeTo
    // then brings the effects along, unlike the colour branch.
    std::string next = draw();
    while (next == key()) next = draw();
    ChangeTo(next, true);
}
