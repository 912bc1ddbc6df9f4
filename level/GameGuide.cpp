/*
 * Runs the level tutorial as a small state machine: the current level and iGuideStep pick one row
 * of a constant table, and the row's operations run in order on the hints, buckets, guide panels
 * and shooting flag. initGuide resets the state and runs step 1. After that the game event
 * handlers change iGuideStep first and call nextGuide second, because the row is looked up by the
 * new number. Some handlers only count a step without running a row.
 */
#include "level/GameGuide.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "level/GuideMinUIPanel.h"
#include "level/MuTong.h"
#include "level/SceneFurniture.h"
#include "presentation/panels/UI.h"

namespace {

using Op = GameGuide::Op;
using Body = GameGuide::StepBody;

// These builders fill Op by position (kind, at, turned, buckets, step), so a new or moved field in
// Op has to be matched here.
Op arrowAt(float x, float y) { return {Op::ShowArrow, {x, y}}; }
Op arrowTurnedAt(float x, float y) { return {Op::ShowArrow, {x, y}, true}; }
Op simply(Op::Kind kind) { return {kind}; }
Op fingersOf(Op::Kind kind, std::vector<int> buckets) { return {kind, {}, false, std::move(buckets)}; }
Op stepTo(int step) { return {Op::StepTo, {}, false, {}, step}; }

const Op hideArrow = simply(Op::HideArrow);
const Op allow = simply(Op::AllowShooting);
const Op block = simply(Op::BlockShooting);
const Op openBig = simply(Op::OpenBigPanel);
const Op openSmall = simply(Op::OpenSmallPanel);
const Op closeSmall = simply(Op::CloseSmallPanel);

// The level's tutorial, step by step. The events that move a step on are in
// the handlers below the table.
const std::vector<Body>& table() {
    // A step may have no row: level 14 has rows for 1 and 3, level 27 for 1 and 4, level 44 for 1
    // and 5. The steps between only count booster uses and leave the hints as they are.
    static const std::vector<Body> rows = {
        {{1}, 1, {hideArrow, allow, openBig}},
        // Level 2 tells the goal, 8, 18 and 28 how to aim, drop and choose; every other level here brings
        // a kind of bubble or overlay and explains it (the map levels' kinds table sets these levels).
        {{2, 8, 16, 18, 28, 36, 51, 66, 81, 101, 116, 131, 151, 171, 191, 211, 231, 251, 271, 291, 311, 331, 351,
          371, 391, 411, 431},
         1,
         {openBig}},
        {{3}, 1, {simply(Op::ShowFinger), block, openSmall}},
        {{3}, 2, {allow, simply(Op::HideFinger)}},
        {{4}, 1, {openSmall, arrowAt(-2, 1), simply(Op::AnimateArrow)}},
        {{4}, 2, {hideArrow}},
        {{5}, 1, {openSmall, arrowAt(0, -1)}},
        {{5}, 2, {block, openSmall, fingersOf(Op::ShowBucketFingers, {2})}},
        {{5}, 3, {closeSmall, openBig, fingersOf(Op::ShowBucketFingers, {2})}},
        {{6, 12}, 1, {openSmall}},
        {{6, 12}, 2, {closeSmall}},
        {{11}, 1, {openSmall, arrowAt(0, -1)}},
        {{11}, 2, {openBig, fingersOf(Op::ShowBucketFingers, {4})}},
        {{14}, 1, {block, openSmall, fingersOf(Op::ShowBucketFingers, {2, 4}), fingersOf(Op::ChargeBuckets, {2, 4})}},
        {{14}, 3, {fingersOf(Op::HideBucketFingers, {2, 4}), allow, closeSmall}},
        {{21, 46, 56}, 1, {simply(Op::RunAgainOnBigClose), stepTo(2), openBig}},
        {{21}, 2, {arrowTurnedAt(-1.89f, -4.22f)}},
        {{46}, 2, {arrowTurnedAt(-0.23f, -4.22f)}},
        {{56}, 2, {arrowTurnedAt(1.38f, -4.22f)}},
        {{21, 46, 56}, 3, {hideArrow}},
        {{24}, 1, {arrowAt(0, -0.8f), openSmall}},
        {{24}, 2, {hideArrow, openBig, simply(Op::RunAgainOnBigClose)}},
        {{24}, 3, {fingersOf(Op::ShowBucketFingers, {1})}},
        {{24}, 4, {arrowAt(0.4f, 3.36f)}},
        {{24}, 5, {hideArrow}},
        {{25}, 1, {arrowAt(-0.26f, 1.64f)}},
        {{25}, 2, {hideArrow}},
        {{27}, 1,
         {block, openSmall, fingersOf(Op::ShowBucketFingers, {1, 2, 4}), fingersOf(Op::ChargeBuckets, {1, 2, 4})}},
        {{27}, 4, {closeSmall, openBig, fingersOf(Op::HideBucketFingers, {1, 2, 4}), allow}},
        {{41}, 1, {arrowAt(0, -0.8f), openSmall}},
        {{41}, 2, {hideArrow, openBig}},
        {{44}, 1,
         {block, openSmall, fingersOf(Op::ShowBucketFingers, {1, 2, 4, 5}),
          fingersOf(Op::ChargeBuckets, {1, 2, 4, 5})}},
        {{44}, 5, {closeSmall, openBig, fingersOf(Op::HideBucketFingers, {1, 2, 4, 5})}},
    };
    return rows;
}

// The first boss level's guide: a hint that the first tap takes away.
const std::vector<Op>& bossBody() {
    static const std::vector<Op> ops = {block, openSmall};
    return ops;
}

// Without an InitGame the answer is false, and the tutorial runs as on a map level.
bool eventMode() {
    const InitGame* game = InitGame::Action.get();
    return game && game->gameSceneType == GameSceneType::fuben;
}

}  // namespace

std::span<const GameGuide::StepBody> GameGuide::StepTable() { return table(); }

// The first matching row wins, so a level may have only one row per step; a second would not run.
// The pointer refers to the static table and stays valid.
const GameGuide::StepBody* GameGuide::BodyOf(int level, int step) {
    for (const StepBody& body : table())
        if (body.step == step && std::ranges::find(body.levels, level) != body.levels.end()) return &body;
    return nullptr;
}

// A level can open the same panel in several steps (level 5 opens the small one in steps 1 and 2).
// unique drops only adjacent repeats, hence the sort first.
std::vector<int> GameGuide::LevelsOpening(Op::Kind panel) {
    std::vector<int> levels;
    for (const StepBody& body : table())
        if (std::ranges::any_of(body.ops, [panel](const Op& op) { return op.kind == panel; }))
            levels.insert(levels.end(), body.levels.begin(), body.levels.end());
    std::ranges::sort(levels);
    const auto [first, last] = std::ranges::unique(levels);
    levels.erase(first, last);
    return levels;
}

void GameGuide::start() {
    Instance = this;
    bindHints();
}

void GameGuide::bindHints() {
    scenefurniture::Bind(node(), shouzhi, "GuideShouzhi");
    scenefurniture::Bind(node(), jiantou, "GuideJiantou");
}

int GameGuide::level() const { return LevelManager::Instance().iNowSelectLevelIndex; }

// Takes the element index, not the board number that Bucket takes: index 4 is MT4, which Bucket
// knows as 3. The result is also null when that bucket is not set or no longer exists.
MuTong* GameGuide::BucketOfIndex(int mtIndex) const {
    switch (mtIndex) {
        case 1: return MT1.get();
        case 2: return MT2.get();
        case 4: return MT4.get();
        case 5: return MT5.get();
        default: return nullptr;
    }
}

void GameGuide::initGuide() {
    // A flag an earlier level's big panel left behind would run a step of this level at the wrong time.
    DataManager::Instance().bopenMaxGuide = false;
    // Both resets come before the first row runs: on level 21 that row sets bopenMaxGuide and
    // moves the step to 2, which a later reset would undo.
    iGuideStep = 1;
    nextGuide();
}

void GameGuide::nextGuide() {
    if (eventMode()) return;
    bindHints();
    const int id = level();
    runBody(id);
    // The table has no rows for boss levels, so their guide comes from bossBody alone. The key is
    // saved before the guide runs, so later calls skip it.
    if (id >= kFirstBossLevel) {
        DataManager& data = DataManager::Instance();
        if (data.GetUserDataI(kBossGuideKey) == 0) {
            data.SaveUserDate(kBossGuideKey, 1);
            for (const Op& op : bossBody()) run(op);
        }
    }
}

// The row is picked once, before its operations run, so a StepTo inside it does not switch rows.
// On level 21, step 1 sets the step to 2 and still opens the big panel; row 2 waits for the next
// nextGuide.
void GameGuide::runBody(int id) {
    const StepBody* body = BodyOf(id, iGuideStep);
    if (!body) return;
    for (const Op& op : body->ops) run(op);
}

void GameGuide::run(const Op& op) {
    UI& panels = UI::Instance();
    switch (op.kind) {
        case Op::ShowArrow:
            if (engine::Node* arrow = jiantou.get()) {
                arrow->setActive(true);
                arrow->setLocalPosition({op.at.x, op.at.y, 0});
                // A plain arrow keeps whatever rotation it has, which works because no level in
                // the table uses both a plain and a turned arrow.
                if (op.turned) arrow->setLocalRotation(180);
            }
            break;
        case Op::HideArrow:
            if (engine::Node* arrow = jiantou.get()) arrow->setActive(false);
            break;
        case Op::AnimateArrow:
            if (engine::Node* arrow = jiantou.get())
                for (engine::Node* child : arrow->children())
                    if (auto* skeleton = child->getComponent<engine::SkeletonAnimation>()) {
                        skeleton->clearTracks();
                        skeleton->setAnimation(0, "add3", true);
                    }
            break;
        case Op::ShowFinger:
        case Op::HideFinger:
            if (engine::Node* finger = shouzhi.get()) finger->setActive(op.kind == Op::ShowFinger);
            break;
        case Op::ShowBucketFingers:
        case Op::HideBucketFingers: setBucketFingers(op.buckets, op.kind == Op::ShowBucketFingers); break;
        case Op::ChargeBuckets:
            for (int index : op.buckets)
                if (MuTong* bucket = BucketOfIndex(index)) bucket->AddSkill();
            break;
        case Op::AllowShooting: isCanShoot = true; break;
        case Op::BlockShooting: isCanShoot = false; break;
        case Op::OpenBigPanel: panels.OpenPanel(UIPanelType::GuideMaxPanel); break;
        case Op::OpenSmallPanel: panels.OpenPanel(UIPanelType::GuideMinPanel); break;
        case Op::CloseSmallPanel: closeSmallPanel(); break;
        case Op::RunAgainOnBigClose: DataManager::Instance().bopenMaxGuide = true; break;
        case Op::StepTo: iGuideStep = op.step; break;
    }
}

void GameGuide::setBucketFingers(const std::vector<int>& buckets, bool shown) {
    for (int index : buckets) {
        MuTong* bucket = BucketOfIndex(index);
        // A missing bucket does not stop the rest of the list.
        if (!bucket) {
            engine::Log::error("GameGuide: no bucket ", index, " for its finger");
            continue;
        }
        if (engine::Node* finger = bucket->shouzhi.get()) finger->setActive(shown);
    }
}

void GameGuide::closeSmallPanel() {
    // Only the small panel itself: another panel on top is not the tutorial's to close.
    UI& panels = UI::Instance();
    if (GuideMinUIPanel::panel && panels.GetTopPanelType() == UIPanelType::GuideMinPanel) panels.ClosePanel(true);
}

// ---- the events

void GameGuide::shootBubble() {
    closeSmallPanel();
    const int id = level();
    // On these levels the shot itself completes step 1. Level 1 has no row for step 2, so there
    // only the number changes.
    if (iGuideStep == 1 && (id == 6 || id == 12 || id == 1 || id == 25 || id == 4)) {
        iGuideStep = 2;
        nextGuide();
    }
    // Here a shot only takes the arrow away; the step waits for the charge that SkillOk reports.
    if ((iGuideStep == 1 && (id == 5 || id == 11 || id == 41)) || (id == 24 && (iGuideStep == 1 || iGuideStep == 4)))
        run(hideArrow);
}

// On level 3 the first swap lifts the shooting ban of step 1; the step test keeps later swaps from
// running row 2 again.
void GameGuide::changeBubble() {
    closeSmallPanel();
    if (level() == 3 && iGuideStep == 1) {
        iGuideStep = 2;
        nextGuide();
    }
}

void GameGuide::SkillOk() {
    const int id = level();
    // Each test reads the step anew: on level 24 one charge at step 1 runs steps 2 and 3.
    const auto advance = [this, id](int onLevel, int from) {
        if (id == onLevel && iGuideStep == from) {
            iGuideStep = from + 1;
            nextGuide();
        }
    };
    advance(5, 1);
    advance(11, 1);
    advance(24, 1);
    advance(24, 2);
    advance(24, 4);
    advance(41, 1);
}

// Levels 14, 27 and 44 charge two, three and four buckets in step 1, and their closing rows run
// after as many uses.
void GameGuide::useSkill() {
    const int id = level();
    if (id == 5) {
        // There is no upper limit: level 5 has no rows after step 3, so further uses change only
        // the number.
        iGuideStep += 1;
        nextGuide();
    }
    if (id == 14) {
        // Step 2 is tested before step 1; the other way round, one use would go from 1 to 3 and
        // end the guide after the first bucket.
        if (iGuideStep == 2) {
            iGuideStep = 3;
            nextGuide();
        }
        if (iGuideStep == 1) iGuideStep = 2;
    }
    if (id == 27) {
        iGuideStep += 1;
        if (iGuideStep == 4) nextGuide();
    }
    if (id == 44) {
        // From the last use down, so that one use moves one step.
        if (iGuideStep == 4) {
            iGuideStep = 5;
            nextGuide();
        }
        if (iGuideStep == 3) iGuideStep = 4;
        if (iGuideStep == 2) iGuideStep = 3;
        if (iGuideStep == 1) iGuideStep = 2;
    }
    if (id == 24 && iGuideStep == 3) {
        iGuideStep = 4;
        nextGuide();
    }
}

void GameGuide::usedownSkill() {
    const int id = level();
    if ((id == 56 || id == 46 || id == 21) && iGuideStep == 2) {
        iGuideStep = 3;
        nextGuide();
    }
}

// The step and its other hints stay, so the tutorial continues from where it was.
void GameGuide::OpenSkillUI() { closeSmallPanel(); }
