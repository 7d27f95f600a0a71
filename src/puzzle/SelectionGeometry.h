#pragma once
// The geometry of a drag across the grid: which of the eight directions a drag vector points in, how
// far the line may run before it leaves the grid, and how many cells it covers. Pure functions, so the
// level-play screen and its tests agree on every border case.
//
// Vectors are in layout units with x to the right and y upward on screen. Halves round to the even
// integer throughout: a drag exactly on a sector border takes the straight direction, and a drag of
// half a cell stays on the start cell.
#include <cstdint>

#include "engine/core/Math.h"
#include "puzzle/Direction.h"

namespace ws {

class SelectionGeometry {
public:
    static constexpr float kRadToDeg = 57.295776f;
    static constexpr float kSqrt2 = 1.4142135f;

    // One recomputed selection: its direction, the capsule's length beyond the start cell (capped at
    // the grid edge, not snapped to cells) and the number of whole steps it covers.
    struct Selection {
        Direction direction = Direction::E;
        float length = 0;
        int32_t steps = 0;
    };

    // Rounds to the nearest integer, halves to the even one.
    static int32_t RoundHalfEven(float value);
    // The direction that owns an angle in degrees, clockwise from screen right (screen down is +90), any
    // range. Each direction owns the 45-degree sector centred on it.
    static Direction DirectionOfAngle(float degrees);
    // The direction of a drag vector (dx right, dy up).
    static Direction DirectionOfDrag(float dx, float dy);
    // Whole steps from `start` (row, column) to the edge of a grid of `size` (rows, columns) along
    // `direction`; 0 for a start outside the grid.
    static int32_t StepsToEdge(engine::Int2 size, engine::Int2 start, Direction direction);
    // Layout units from one cell to the next along the direction: the cell side, or its diagonal.
    static float CellPitch(Direction direction, float cellSide);
    // The longest line along the direction that stays inside the grid, in layout units.
    static float GetMaxMagnitude(engine::Int2 size, engine::Int2 start, Direction direction, float cellSide);
    // The selection a drag vector makes from `start`. A diagonal measures the shorter of the two axes
    // times the square root of two; a straight direction the vector's full length.
    static Selection Compute(engine::Int2 size, engine::Int2 start, float cellSide, float dx, float dy);
};

}  // namespace ws
