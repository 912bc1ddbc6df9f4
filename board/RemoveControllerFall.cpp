// Falls of unsupported bubbles: what no longer hangs from the top row (or from
// a hang point) leaves the grid once the shot's removals are over.
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/MapMoveSpawner.h"
#include "board/RemoveController.h"
#include "engine/Log.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"

namespace {

// Falls this large get a text and the "combo2" sound; the largest no happy reaction.
constexpr int fallTextAt = 7;
constexpr int largeFallTextAt = 16;
constexpr int fallText = 9;
constexpr int largeFallText = 10;
constexpr float fallTextY = -176.0f;

bool removing(const BubbleSpawner& board) {
    const engine::Node* r = board.RemoveParent.get();
    return r && r->childCount() > 0;
}

bool removedInsteadOfFalling(const BubbleSpawner& board, Cell c) {
    return board.board().has(c) && board.board().kindAt(c).removedInsteadOfFalling();
}

}  // namespace

void RemoveController::update(float /*dt*/) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return;
    if (isFallBubbleCheck && !removing(*board)) {
        isFallBubbleCheck = false;
        checkFall(true);
    }
    // The fall also waits for the "down" bubbles the check has just removed.
    if (isFallBubble && !removing(*board)) {
        isFallBubble = false;
        FallBubble(true);
    }
}

void RemoveController::StartSettleCheck() {
    if (BubbleSpawner* board = BubbleSpawner::Instance.get()) startRoutine(board->checkMove());
}

void RemoveController::checkFallBubble(std::vector<Cell>& out) {
    out.clear();
    if (BubbleSpawner* board = BubbleSpawner::Instance.get()) support_.checkFallBubble(board->board(), out);
}

void RemoveController::checkFallBubbleGuadian(const std::vector<Cell>& unsupported, std::vector<Cell>& out) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) {
        out.clear();
        return;
    }
    support_.checkFallBubbleGuadian(board->board(), unsupported, isFallBubbleCheck, out);
}

void RemoveController::removeCell(BubbleSpawner& board, Cell cell) {
    if (BubbleObj* b = board.BubbleArray(cell)) b->RemoveBubble(false, 0, false, true);
    else board.RemoveBubble(cell);
}

void RemoveController::checkFall(bool fallBubble) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (board) {
        // The core removes the "down" kinds and marks the rest; their scene objects follow.
        fall_.removed.clear();
        support_.checkFall(board->board(), isFallBubbleCheck, fall_);
        board->PlayRemovals(fall_.removed, 0.0f, true);
    }
    isFallBubble = fallBubble;
}

void RemoveController::FallBubble(bool opendoor) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return;
    support_.unsupported(board->board(), isFallBubbleCheck, loose_);
    walk_ = loose_;
    const int n = static_cast<int>(walk_.size());
    SoundController* sound = SoundController::action.get();
    GameUI* ui = GameUI::action.get();
    PassLevel* flow = PassLevel::action.get();
    if (n >= fallTextAt) {
        if (sound) sound->playNow("combo2", false, 300);
        if (ui) ui->ShowGameText(n >= largeFallTextAt ? largeFallText : fallText, 0, fallTextY, 0, 0);
    }
    if (flow) flow->GirlAni_happy2(n < largeFallTextAt);

    for (const Cell& c : walk_) {
        if (!board->board().has(c)) continue;
        if (removedInsteadOfFalling(*board, c)) {
            removeCell(*board, c);
        } else if (BubbleObj* b = board->BubbleArray(c)) {
            b->FallBubble(false);
        } else {
            board->board().Take(c);  // a cell without a scene object has nothing to drop
        }
    }
    checkFall(false);
    board->ChangeRandom(opendoor);
    engine::Log::info("调用 MoveLevelUp 4");
    if (MapMoveSpawner* cam = MapMoveSpawner::Instance.get()) cam->MoveLevelUp();
}
