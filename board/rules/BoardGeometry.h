#pragma once
// The board's measures in one place, for the grid and the landing prediction.
// The layout was drawn in pixels; the board's frame has 100 of them to a unit.
// Each value is written as the game wrote it, so that every computed centre,
// fold and touch keeps its single-precision result.
namespace BoardGeometry {

inline constexpr int bubbleRadiusPx = 32;    // a cell is two radii wide
inline constexpr int leftEdgePx = 352;       // from the centre line out to column 0's left edge
inline constexpr float topEdgePx = 640.0f;   // from the centre line up to row 0's top edge
inline constexpr float pixelsPerUnit = 100.0f;
// Not sqrt(3)/2: the row spacing the game was laid out with, in single precision.
inline constexpr float rowFactor = 0.86575985f;

inline constexpr float cellWidth = 0.64f;        // two radii, in units
inline constexpr float halfCellWidth = 0.32f;    // an odd row's shift
inline constexpr float wallX = 3.6f;             // the side walls stand at +-wallX
inline constexpr double wallXWide = 3.6;         // the same, where the game tests in double precision
inline constexpr float foldInset = 0.32f;        // the wall-fold lines' inset from the walls
inline constexpr float outerCentreX = 3.2f;      // an even row's outer centres stand at +-outerCentreX

}  // namespace BoardGeometry
