#include "board/rules/BoardGrid.h"

#include <cmath>

Neighbours BoardGrid::GetAround(int nRow, int nCol) {
    Neighbours out;
    if (!IsValidPos(nRow, nCol)) return out;
    const int d = (nRow % 2 == 1) ? nCol + 1 : nCol - 1;
    const Cell order[6] = {
        {nRow, nCol - 1}, {nRow, nCol + 1}, {nRow - 1, nCol}, {nRow + 1, nCol}, {nRow - 1, d}, {nRow + 1, d},
    };
    for (const Cell& c : order) {
        if (IsValidPos(c.row, c.col)) out.cells[static_cast<std::size_t>(out.count++)] = c;
    }
    return out;
}

float BoardGrid::FoldOutside(float x, float offsetStep) {
    // The fold itself is single precision.
    const float b = BoardGeometry::wallX - offsetStep;
    // The first four reflections keep the game's own arithmetic.
    if (x >= b && x < 3 * b) return 2 * b - x;
    if (x > 3 * b && x < 5 * b) return x - 4 * b;
    if (x > 5 * b && x < 7 * b) return 6 * b - x;
    if (x > 7 * b && x < 9 * b) return x - 8 * b;
    if (x > -3 * b && x < -b) return -2 * b - x;
    if (x > -5 * b && x < -3 * b) return x + 4 * b;
    if (x > -7 * b && x < -5 * b) return -6 * b - x;
    if (x > -9 * b && x < -7 * b) return x + 8 * b;
    // The walls themselves and every further reflection: one period is 4b, the
    // first half of it rising from -b to b, the second falling back.
    const double period = 4.0 * b;
    double t = std::fmod(static_cast<double>(x) + b, period);
    if (t < 0) t += period;
    return static_cast<float>(t < 2.0 * b ? t - b : 3.0 * b - t);
}

int BoardGrid::ReflectionsOutside(float x, float offsetStep) {
    const float b = BoardGeometry::wallX - offsetStep;
    return static_cast<int>(std::floor((static_cast<double>(x) + b) / (2.0 * b)));
}

engine::Vec3 BoardGrid::MoveToPos(engine::Vec3 nowPos, float offsetStep) {
    return {FoldX(nowPos.x, offsetStep), nowPos.y, nowPos.z};
}

engine::Vec3 BoardGrid::GetCenterPost(engine::Vec3 Start, engine::Vec3 End, float r, bool _bOrientation) {
    const float mx = (Start.x + End.x) / 2.0f;
    const float my = (Start.y + End.y) / 2.0f;
    const float dx = mx - Start.x;
    const float dy = my - Start.y;
    if (_bOrientation) return {mx - dy / r, my + dx / r, Start.z};
    return {mx + dy / r, my - dx / r, Start.z};
}
