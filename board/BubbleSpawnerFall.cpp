// The end of a shot on the board: the colour refresh after a fall, and the
// settle check that tells when the board has come to rest.
#include <array>

#include "board/rules/BubbleColourChoice.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"

namespace {

// One poll: a wait, a look at what still moves, a second wait.
constexpr double settleFirstWait = 0.1;
constexpr double settleSecondWait = 0.08;

bool holdsAny(const engine::Weak<engine::Node>& container) {
    const engine::Node* n = container.get();
    return n && n->childCount() > 0;
}

}  // namespace

void BubbleSpawner::ChangeRandom(bool opendoor) {
    if (!board_) return;
    std::array<std::int16_t, BoardGrid::cellCount> before{};
    for (int i = 0; i < BoardGrid::cellCount; ++i) before[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(board_->kindIndexAt(i));
    // The doors move here, one clip each, rather than in the rules' walk.
    BubbleColourChoice::ChangeRandom(*board_, engine().random(), false, {}, lowrow());
    for (int i = 0; i < BoardGrid::cellCount; ++i) {
        const int k = board_->kindIndexAt(i);
        if (k < 0) continue;
        const Cell c = BoardGrid::CellOf(i);
        BubbleObj* b = BubbleArray(c);
        if (!b) continue;
        if (k != before[static_cast<std::size_t>(i)]) {
            b->InitOnGrid(c);  // shows its new colour
            b->ChangeToRandom();
        }
        if (opendoor && board_->at(c).door) b->SubDoor(false, false);
        b->tianchongRandom();
    }
    // The queue's colours are checked against the board as it now stands.
    for (engine::Weak<BubbleObj>* slot : {&ready_1, &ready_2, &ready_3}) {
        BubbleObj* b = slot->get();
        if (!b) continue;
        bool present = false;
        for (const BubbleShow& shown : board_->gameBubbleShow) present = present || shown.key == b->key();
        if (!present) b->ReadyBubbleChange();
    }
}

engine::Routine BubbleSpawner::checkMove() {
    if (!isCheckMove) co_return;
    const std::uint32_t run = ++settleRun_;
    // The check runs on the resolver's object; the board may go first.
    const engine::Weak<BubbleSpawner> self = this;
    while (true) {
        int moving = 0;
        co_await engine::wait(settleFirstWait);
        if (!self || settleRun_ != run) co_return;
        if (holdsAny(RemoveParent)) ++moving;
        if (PassLevel* flow = PassLevel::action.get(); flow && holdsAny(flow->AddAndCutObj)) ++moving;
        co_await engine::wait(settleSecondWait);
        if (!self || settleRun_ != run) co_return;
        if (moving == 0) {
            isCheckMove = false;
            // Any count at or below zero means no shot is left.
            if (LevelManager::Instance().iBubbleCount <= 0)
                if (GameUI* ui = GameUI::action.get()) startRoutine(ui->OpenBuyBubbleUI());
        }
        if (!isCheckMove) co_return;
    }
}
