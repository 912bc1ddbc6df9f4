// The selection marker a bubble shows while the aim line would join it to the
// shot, or while a magic-elf shot takes it: one pooled marker a bubble.
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/GameSceneLeanpoolManager.h"

void BubbleObj::fx_mofa_elf_selectFunc() {
    if (fx_mofa_elf_selectObj) return;
    GameSceneLeanpoolManager* pool = GameSceneLeanpoolManager::THIS.get();
    engine::Node* marker = pool ? pool->ShowFxMofaElfSelect() : nullptr;
    if (!marker) return;
    const engine::Vec3 at = node().position();
    marker->setPosition({at.x, at.y, BubbleSpawner::frontZ});
    marker->setLocalScale({selectMarkerScale, selectMarkerScale, 1});
    fx_mofa_elf_selectObj = marker;
}

void BubbleObj::Delete_fx_mofa_elf_selectFunc() {
    engine::Node* marker = fx_mofa_elf_selectObj.get();
    fx_mofa_elf_selectObj = nullptr;
    if (!marker) return;
    if (GameSceneLeanpoolManager* pool = GameSceneLeanpoolManager::THIS.get()) pool->DestroyFxMofaElfSelect(marker);
}
