// The game background dims while a magic sword or a magic elf is in play: grey
// when the shot leaves (only with the booster's dim flag set), white again 1 s
// after a sword leaves, or when the first bubble the elf took goes.
#include "board/BubbleObj.h"
#include "core/CoroutineController.h"
#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GameUI.h"

namespace {

constexpr engine::Color dimmed{BubbleObj::dimmedShade, BubbleObj::dimmedShade, BubbleObj::dimmedShade, 1};
constexpr engine::Color undimmed{1, 1, 1, 1};

engine::SpriteRenderer* background() {
    GameUI* ui = GameUI::action.get();
    engine::Node* bg = ui ? ui->GameBG.get() : nullptr;
    return bg ? bg->getComponent<engine::SpriteRenderer>() : nullptr;
}

void tintBackground(engine::Color c) {
    if (engine::SpriteRenderer* s = background()) s->setColor(c);
}

// On the persistent host: the background may be gone with its scene by then.
engine::Routine restoreAfter(engine::Weak<engine::SpriteRenderer> bg, float seconds) {
    co_await engine::wait(seconds);
    if (engine::SpriteRenderer* s = bg.get()) s->setColor(undimmed);
}

}  // namespace

void BubbleObj::DelG_fx_mofa_light() {
    engine::Node* glow = fx_.G_fx_mofa_light.get();
    if (!glow) return;
    if (DataManager::Instance().byaping) tintBackground(dimmed);
    engine().destroy(glow);
    fx_.G_fx_mofa_light = nullptr;
}

void BubbleObj::addfx_mofajian_remove(float /*angle*/) {
    engine::SpriteRenderer* bg = background();
    if (!bg) return;
    CoroutineController::Instance()->startRoutine(restoreAfter(bg, swordDimSeconds));
}

void BubbleObj::ReturnYaping() {
    DataManager& data = DataManager::Instance();
    if (!data.byaping) return;
    data.byaping = false;
    tintBackground(undimmed);
}
