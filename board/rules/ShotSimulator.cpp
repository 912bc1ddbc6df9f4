/*
 * Plays a whole shot in one call, each stage working on the grid the stage before left:
 * prediction, clearing the landing cell, placing the bubble, resolving its group, the fall, the
 * colour refresh. The stages write into one report member, which Shoot returns by reference, so a
 * caller that needs two results must copy the first before shooting again. Describe turns such a
 * report into text and touches no board.
 */
#include "board/rules/ShotSimulator.h"

#include <cmath>
#include <numbers>

#include "board/rules/BubbleColourChoice.h"
#include "engine/Log.h"

engine::Vec2 ShotSimulator::DirectionFromAngle(float degrees) {
    const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad))};
}

const ShotReport& ShotSimulator::Shoot(engine::Vec2 start, engine::Vec2 direction, std::string_view key) {
    report_ = ShotReport{};
    ShotReport& r = report_;
    const int kind = board_.kinds().find(key);
    if (kind == BubbleKindTable::npos) {
        engine::Log::error("ShotSimulator: no bubble kind \"", key, "\" to shoot");
        return r;
    }
    r.combo = board_.Combo;
    r.noKill = board_.NoKill;
    // The direction's upward part must reach 0.3: from DirectionFromAngle, 17 degrees gives about
    // 0.292 and is refused, 18 gives about 0.309 and fires.
    if (!LandingPredictor::Fires(direction)) return r;
    r.fired = true;
    const bool sword = board_.kinds().kind(kind).attributes == BubbleAttr::Sword;
    LandingPredictor::Predict(board_, start, direction, sword, r.prediction);
    if (sword) return r;
    const Cell cell = r.prediction.landing;
    // A negative row is the prediction's mark for no landing cell; swords, which carry it too,
    // have already returned.
    if (cell.row < 0) {
        engine::Log::error("ShotSimulator: the board has no free cell for the shot");
        return r;
    }
    if (r.prediction.replaces) {
        // The record is pushed before Take empties the cell, because it copies the occupant. Its
        // score of 0 also keeps it out of the rescoring below.
        if (board_.RemoveBubble(cell, r.replaced) != BubbleBoard::Removal::Removed && board_.has(cell)) {
            // A chain may hold the occupant against a plain hit; the shot takes the cell all the same.
            r.replaced.push_back({cell, board_.at(cell), 0});
            board_.Take(cell);
        }
    }
    BubbleObjData* shot = board_.Place({std::string(key), cell.row, cell.col, 0, 0}, kind);
    if (!shot) return r;
    r.landed = cell;

    ClusterResolution::ShotFlags flags;
    flags.handled = shot->elementCount() > 0 || shot->skillzhadan || shot->skillbbb;
    ClusterResolution::Resolve(board_, search_, cell, flags, r.cluster);
    // The frame update clears the pending check before it runs it, so hang points hold.
    support_.checkFall(board_, false, r.fall);
    // Both support calls append to r.fall, so the score loop below covers "down" kinds removed by
    // either.
    support_.FallBubble(board_, false, r.fall);
    // Runs after the fall, so lowestRow() is read from the grid that remains.
    BubbleColourChoice::ChangeRandom(board_, random_, true, {}, board_.lowestRow());

    r.score = r.cluster.score();
    // The occupant's removal runs after the shot has counted in the combo, and scores by it.
    for (RemovalRecord& rec : r.replaced) {
        if (rec.score > 0) rec.score = board_.ScoreOf(rec.bubble);
        r.score += rec.score;
    }
    // Only removals score here; the cells in r.fall.fallen add nothing to this total.
    for (const RemovalRecord& rec : r.fall.removed) r.score += rec.score;
    r.combo = board_.Combo;
    r.noKill = board_.NoKill;
    return r;
}

std::string ShotSimulator::Describe(const ShotReport& report) {
    auto cellText = [](Cell c) { return "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")"; };
    if (!report.fired) return "not fired: the aim is too flat\n";
    const LandingPrediction& p = report.prediction;
    std::string out = "landing " + cellText(report.landed) + " hit " + cellText(p.hit) + " after " +
                      std::to_string(p.steps) + " steps\n";
    out += "removed:";
    for (const RemovalRecord& r : report.replaced) out += " " + cellText(r.cell) + "=replaced";
    for (const RemovalRecord& r : report.cluster.removed) {
        out += " " + cellText(r.cell) + "@" + std::to_string(r.bubble.iRemoveIndex);
    }
    for (const RemovalRecord& r : report.fall.removed) out += " " + cellText(r.cell) + "=down";
    out += "\nfallen:";
    for (const Cell& c : report.fall.fallen) out += " " + cellText(c);
    out += "\nscore " + std::to_string(report.score) + " combo " + std::to_string(report.combo) + " miss " +
           std::to_string(report.noKill) + "\n";
    return out;
}
