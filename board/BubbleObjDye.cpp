// Dye and the spider's web. Dye turns a bubble and the plain bubbles of its
// star area into one colour: the ring around it first, then the six cells two
// steps away along the grid's directions. The web keeps a bubble out of groups
// until something beside it clears it.
#include <algorithm>
#include <array>
#include <string>

#include "board/rules/BubbleColourChoice.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/MapMoveSpawner.h"
#include "engine/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "core/sound/SoundController.h"

namespace {

constexpr float ringBallAfter = 0.2f;
constexpr float ringChangeAfter = 0.7f;
constexpr float farBallAfter = 0.32f;
constexpr float farChangeAfter = 0.72f;
constexpr float dyeFxSeconds = 1.0f;
// Pictures 1 to 5 are the plain colour pictures.
constexpr int plainPictures = 5;
constexpr float webRemoveSeconds = 1.0f;

constexpr std::array<const char*, 5> ballFx = {"fx_ranse_ball1", "fx_ranse_ball2", "fx_ranse_ball3", "fx_ranse_ball4",
                                               "fx_ranse_ball5"};
constexpr std::array<const char*, 5> burstFx = {"fx_ranse_remove1", "fx_ranse_remove2", "fx_ranse_remove3",
                                                "fx_ranse_remove4", "fx_ranse_remove5"};

bool isPlainKey(const std::string& key) {
    return std::find(BubbleKeys::Plain.begin(), BubbleKeys::Plain.end(), key) != BubbleKeys::Plain.end();
}

}  // namespace

std::vector<Cell> BubbleObj::StarFar(int row, int col) {
    std::vector<Cell> out;
    // Two steps along the six directions: the same row two columns off, and
    // two rows up and down one column either side (the grid's rows shift by
    // half a cell, so two rows off share the column pattern of this one).
    const std::array<Cell, 6> far = {{{row, col - 2}, {row, col + 2}, {row - 2, col - 1}, {row - 2, col + 1},
                                      {row + 2, col - 1}, {row + 2, col + 1}}};
    for (const Cell& c : far)
        if (BoardGrid::IsValidPos(c.row, c.col)) out.push_back(c);
    return out;
}

void BubbleObj::Ranse(std::string changeKey) {
    BubbleSpawner* s = spawner();
    if (!s) return;
    if (!isPlainKey(changeKey)) {
        const int lowrow = MapMoveSpawner::Instance ? MapMoveSpawner::Instance->lowrow : s->board().lowestRow();
        changeKey = BubbleColourChoice::GetBubbleRandomKey(s->board(), engine().random(), lowrow);
    }
    const BUBBLEDATA here = state().mBubbleData;
    ChangeTo(changeKey, false);
    const int kind = s->kinds().find(changeKey);
    const int type = kind >= 0 ? s->kinds().kind(kind).type : 0;
    auto dye = [&](const Cell& c, float ballAfter, float changeAfter) {
        BubbleObj* t = s->BubbleArray(c);
        if (!t || t == this || t->state().isRemove) return;
        const BubbleKind* k = t->kind();
        if (!k || k->type > BubbleType::LastColour || k->img > plainPictures) return;
        auto& tweens = engine::TweenSystem::of(engine());
        const engine::Weak<BubbleObj> target = t;
        tweens.scale(&t->node(), engine::Vec3{1, 1, 1}, 0).setDelay(ballAfter).onComplete([target, type]() {
            if (BubbleObj* b = target.get()) b->PlayRanse(type);
        });
        tweens.scale(&t->node(), engine::Vec3{1, 1, 1}, 0).setDelay(changeAfter).onComplete([target, changeKey]() {
            BubbleObj* b = target.get();
            if (!b) return;
            b->PlayRemoveCloud();
            b->ChangeTo(changeKey, false);
        });
    };
    if (BoardGrid::IsValidPos(here.row, here.col)) {
        for (const Cell& c : BoardGrid::GetAround(here.row, here.col)) dye(c, ringBallAfter, ringChangeAfter);
        for (const Cell& c : StarFar(here.row, here.col)) dye(c, farBallAfter, farChangeAfter);
    }
    PlayRanseRemove();
}

void BubbleObj::PlayRanse(int type) {
    if (type < 1 || type > 5) return;
    startRoutine(PlayFX(ballFx[static_cast<std::size_t>(type - 1)], dyeFxSeconds, false));
}

void BubbleObj::PlayRanseRemove() {
    const int type = state().mType;
    if (type < 1 || type > 5) return;
    startRoutine(PlayFX(burstFx[static_cast<std::size_t>(type - 1)], dyeFxSeconds, false));
}

void BubbleObj::AddTop() {
    if (fx_.fx_ganran_obj) return;
    fxganranIsRemove = false;
    fx_.fx_ganran_obj = makeFx("fx_ganran", &node(), {0, 0, -1});
    state().infected = true;
}

void BubbleObj::PlayRemoveGanran() {
    BubbleObjData& d = state();
    const bool on = d.infected || fx_.fx_ganran_obj;
    if (!on || fxganranIsRemove || key() == BubbleKeys::Replaceable) return;
    d.infected = false;
    startRoutine(PlayFX("fx_ganran_remove", webRemoveSeconds, false));
    if (engine::Node* web = fx_.fx_ganran_obj.get()) engine().destroy(web);
    fx_.fx_ganran_obj = nullptr;
    fxganranIsRemove = true;
    if (SoundController* snd = SoundController::action.get()) snd->playNow("b_spider_web_destroy", false, 300);
}
