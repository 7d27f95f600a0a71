// Drag vector to selection: sector borders, lengths, caps at the grid edge and half-way rounding.
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle/DragCases.h"
#include "puzzle/SelectionGeometry.h"

namespace ws {
namespace {

using G = SelectionGeometry;

TEST(SelectionGeometryTest, HalvesRoundToEven) {
    const struct {
        float in;
        int32_t out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {0.51f, 1}};
    for (const auto& c : cases) EXPECT_EQ(G::RoundHalfEven(c.in), c.out) << c.in;
}

// Angles run clockwise on screen from east, so 90 is south. Sectors are 45 degrees wide and a
// straight direction owns both of its borders: 67.5 is still S, and SE covers only what lies
// strictly between 22.5 and 67.5. Negative angles wrap, so -23 equals 337 and is NE.
TEST(SelectionGeometryTest, SectorBordersTakeTheStraightDirection) {
    const struct {
        float degrees;
        Direction dir;
    } cases[] = {{0, Direction::E},      {22.5f, Direction::E},  {23, Direction::SE},
                 {45, Direction::SE},    {67.5f, Direction::S},  {112.5f, Direction::S},
                 {135, Direction::SW},   {157.5f, Direction::W}, {202.5f, Direction::W},
                 {247.5f, Direction::N}, {292.5f, Direction::N}, {315, Direction::NE},
                 {337.5f, Direction::E}, {-22.5f, Direction::E}, {-23, Direction::NE},
                 {-90, Direction::N},    {359.9f, Direction::E}, {-180, Direction::W}};
    for (const auto& c : cases) EXPECT_EQ(G::DirectionOfAngle(c.degrees), c.dir) << c.degrees;
}

// A diagonal stops at whichever edge comes first: from (1,2), SE has 2 rows below and 3 columns to
// the right, hence 2 steps.
TEST(SelectionGeometryTest, StepsToEdgeInEveryDirection) {
    const engine::Int2 size{4, 6};  // 4 rows, 6 columns
    const engine::Int2 start{1, 2};
    const struct {
        Direction dir;
        int32_t steps;
    } cases[] = {{Direction::E, 3}, {Direction::SE, 2}, {Direction::S, 2}, {Direction::SW, 2},
                 {Direction::W, 2}, {Direction::NW, 1}, {Direction::N, 1}, {Direction::NE, 1}};
    for (const auto& c : cases) EXPECT_EQ(G::StepsToEdge(size, start, c.dir), c.steps) << int(c.dir);
    EXPECT_EQ(G::StepsToEdge(size, {4, 0}, Direction::E), 0);  // outside the grid
    // A diagonal step is the side times the square root of two, so two steps at side 100 reach
    // 282.84, while three straight ones reach 300.
    EXPECT_FLOAT_EQ(G::GetMaxMagnitude(size, start, Direction::SE, 100), 2 * 141.42135f);
    EXPECT_FLOAT_EQ(G::GetMaxMagnitude(size, start, Direction::E, 100), 300);
}

// Drags in cell sides (dx right, dy up on screen) from the middle of a 10 x 10 grid, cell side 100.
TEST(SelectionGeometryTest, DragsBecomeSelections) {
    const float side = 100;
    const engine::Int2 size{10, 10};
    for (const DragCase& c : kDragCases) {
        G::Selection s = G::Compute(size, c.start, side, c.dx * side, c.dy * side);
        EXPECT_EQ(s.direction, c.dir) << c.what;
        EXPECT_EQ(s.steps, c.steps) << c.what;
        // A negative length in the table marks a case where only direction and steps are checked.
        if (c.length >= 0) {
            EXPECT_NEAR(s.length, c.length * side, 0.01f) << c.what;
        }
    }
}

}  // namespace
}  // namespace ws
