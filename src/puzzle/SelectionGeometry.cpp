/*
 * Turns a drag vector into a direction, a capped length and a step count. Compute drives the rest:
 * the angle picks the direction, the direction sets the cell pitch and the distance to the edge,
 * and the capped length divided by the pitch gives the steps. Nothing is stored between calls.
 */
#include "puzzle/SelectionGeometry.h"

#include <algorithm>
#include <cmath>

namespace ws {

int32_t SelectionGeometry::RoundHalfEven(float value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return int32_t(std::nearbyint(value));
}

Direction SelectionGeometry::DirectionOfAngle(float degrees) {
    // fmod keeps the sign of its input, so angles below -360 still come out negative and need the
    // second turn added.
    float theta = std::fmod(degrees + 360.f, 360.f);
    if (theta < 0) theta += 360.f;
    // The modulo wraps the last half sector to E: 350 / 45 is about 7.8, rounds to 8 and becomes
    // 0.
    int32_t k = RoundHalfEven(theta / 45.f) % 8;
    return Direction(k);
}

Direction SelectionGeometry::DirectionOfDrag(float dx, float dy) {
    // dy is negated because angles run clockwise while y points up: (10, -10) gives 45, SE.
    return DirectionOfAngle(std::atan2(-dy, dx) * kRadToDeg);
}

int32_t SelectionGeometry::StepsToEdge(engine::Int2 size, engine::Int2 start, Direction direction) {
    const int32_t rows = size.x, cols = size.y, row = start.x, col = start.y;
    if (row < 0 || col < 0 || row >= rows || col >= cols) return 0;
    const int32_t east = cols - 1 - col, south = rows - 1 - row, west = col, north = row;
    switch (direction) {
        case Direction::E:
            return east;
        case Direction::SE:
            // A diagonal ends at the nearer edge: with 5 east and 1 south, one step.
            return std::min(east, south);
        case Direction::S:
            return south;
        case Direction::SW:
            return std::min(west, south);
        case Direction::W:
            return west;
        case Direction::NW:
            return std::min(west, north);
        case Direction::N:
            return north;
        case Direction::NE:
            return std::min(east, north);
    }
    return east;
}

float SelectionGeometry::CellPitch(Direction direction, float cellSide) {
    // Odd direction values are the diagonals.
    return (int32_t(direction) & 1) ? kSqrt2 * cellSide : cellSide;
}

float SelectionGeometry::GetMaxMagnitude(engine::Int2 size, engine::Int2 start, Direction direction,
                                         float cellSide) {
    return CellPitch(direction, cellSide) * float(StepsToEdge(size, start, direction));
}

SelectionGeometry::Selection SelectionGeometry::Compute(engine::Int2 size, engine::Int2 start, float cellSide,
                                                        float dx, float dy) {
    Selection s;
    s.direction = DirectionOfDrag(dx, dy);
    const bool diagonal = (int32_t(s.direction) & 1) != 0;
    const float length =
        diagonal ? std::min(std::fabs(dx), std::fabs(dy)) * kSqrt2 : std::sqrt(dx * dx + dy * dy);
    const float pitch = CellPitch(s.direction, cellSide);
    s.length = std::min(length, GetMaxMagnitude(size, start, s.direction, cellSide));
    // A zero pitch would divide by zero. Length 100 at pitch 40 is 2.5, giving 2 steps.
    s.steps = pitch > 0 ? RoundHalfEven(s.length / pitch) : 0;
    return s;
}

}  // namespace ws
