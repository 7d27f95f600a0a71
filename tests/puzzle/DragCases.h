#pragma once
// Drag vectors and the selections they make on a 10 x 10 grid with cell side 100: the geometry test
// checks them against SelectionGeometry, the scenario tests play them on the level screen by drag,
// by two taps and by the keyboard and compare what each selects.
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "puzzle/Direction.h"
#include "puzzle/SelectionGeometry.h"

namespace ws {

struct DragCase {
    const char* what;
    engine::Int2 start;  // (row, column); kDragMiddle stands for the middle of whatever grid plays it
    float dx, dy;        // in cell sides, x right, y up on screen
    Direction dir;
    int32_t steps;
    float length;  // in cell sides, < 0: not checked
};

inline constexpr engine::Int2 kDragMiddle{5, 5};

inline const DragCase kDragCases[] = {
    {"no movement selects the start cell", kDragMiddle, 0, 0, Direction::E, 0, 0},
    {"half a cell rounds down to the start", kDragMiddle, 0.5f, 0, Direction::E, 0, 0.5f},
    {"one and a half cells round to two", kDragMiddle, 1.5f, 0, Direction::E, 2, 1.5f},
    {"two and a half cells round to two", kDragMiddle, 2.5f, 0, Direction::E, 2, 2.5f},
    {"3 right 1 down is east over the full length", kDragMiddle, 3, -1, Direction::E, 3, std::sqrt(10.f)},
    {"2 right 3 down is south-east over the shorter axis", kDragMiddle, 2, -3, Direction::SE, 2,
     2 * SelectionGeometry::kSqrt2},
    {"just past 22.5 degrees below is south-east", kDragMiddle, 1,
     -std::tan(23.f / SelectionGeometry::kRadToDeg), Direction::SE, 0, -1},
    {"22.5 degrees below stays east", kDragMiddle, 1,
     -std::tan(22.5f / SelectionGeometry::kRadToDeg) * 0.999f, Direction::E, 1, -1},
    {"far beyond the east edge stops at the edge", kDragMiddle, 40, 0, Direction::E, 4, 4},
    {"far up-left stops at the corner", {2, 3}, -9, 9, Direction::NW, 2, 2 * SelectionGeometry::kSqrt2},
    {"straight up", kDragMiddle, 0, 2.2f, Direction::N, 2, 2.2f},
    {"straight left from the left edge stays", {3, 0}, -3, 0, Direction::W, 0, 0},
    {"down-left", kDragMiddle, -3.4f, -3.6f, Direction::SW, 3, 3.4f * SelectionGeometry::kSqrt2},
};

}  // namespace ws
