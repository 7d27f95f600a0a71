// The capsule's geometry: it stands on its start cell, one cell thick, and covers the cells of its
// line in each of the eight directions.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "PartsFixture.h"
#include "engine/ui/Image.h"
#include "player/AccessibilitySettings.h"
#include "puzzle/CapsulePalette.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/LineSpace.h"
#include "puzzle/PuzzleLevel.h"
#include "widgets/UiKit.h"

namespace ws::test {
namespace {
using engine::Int2;
using engine::Vec2;

constexpr float kCell = 152;  // a 6 x 6 grid of 912 units
constexpr float kSqrt2 = 1.4142135f;

struct Bar {
    Vec2 start, end;  // middles of the bar's short ends
    float thickness;
    float Length() const { return (end - start).Length(); }
    Vec2 Centre() const { return (start + end) * 0.5f; }
    float Angle() const { return std::atan2(end.y - start.y, end.x - start.x) * engine::kRad2Deg; }
};

class LineSpaceTest : public PartsTest {
public:
    void SetUp() override {
        PartsTest::SetUp();
        m_Container = MakeRect("Lines", Canvas(), {0.5f, 0.5f}, {0, 0}, {6 * kCell, 6 * kCell});
    }
    // The drawn bar in the container's units.
    Bar Measure(LineSpace* line) {
        Step(1.0 / 60);
        const engine::RectTransform* bar = line->m_LineRect.Get();
        const engine::UIRect r = bar->Rect();
        const engine::Transform* to = m_Container->GetTransform();
        Vec2 a = LocalIn(bar, {r.x, r.y + r.height / 2}, to),
             b = LocalIn(bar, {r.XMax(), r.y + r.height / 2}, to);
        Vec2 top = LocalIn(bar, {r.x + r.width / 2, r.YMax()}, to),
             bottom = LocalIn(bar, {r.x + r.width / 2, r.y}, to);
        return {a, b, (top - bottom).Length()};
    }
    // Centre of a cell in the container (origin at its centre, y up).
    static Vec2 CellCentre(Int2 p) {
        return {-3 * kCell + (p.y + 0.5f) * kCell, 3 * kCell - (p.x + 0.5f) * kCell};
    }
    static float AngleDiff(float a, float b) { return std::fabs(std::remainder(a - b, 360.f)); }

    engine::GameObject* m_Container = nullptr;
};

TEST_F(LineSpaceTest, AnswerLineSpansItsCellsInEveryDirection) {
    struct Case {
        Direction direction;
        float angle;  // counter-clockwise on screen
    };
    const Case cases[] = {{Direction::E, 0},     {Direction::SE, -45}, {Direction::S, -90},
                          {Direction::SW, -135}, {Direction::W, 180},  {Direction::NW, 135},
                          {Direction::N, 90},    {Direction::NE, 45}};
    const Int2 start{2, 3};
    const engine::Color colour = Hex("#B553EE");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DirectionName(c.direction)));
        LineSpace* line = LineSpace::Create(m_Container);
        ASSERT_NE(line, nullptr);
        line->SetStartPos(start, colour, kCell);
        line->ShowAnswerLine(c.direction, 2);
        Step(LineSpace::kSnapSeconds);
        const Bar bar = Measure(line);
        const bool straight = int(c.direction) % 2 == 0;
        const Int2 end = start + PuzzleLevel::GetDirectionAddVector(c.direction) * 2;
        // Half a cell beyond the first and the last cell's centres, one cell thick.
        EXPECT_NEAR(bar.Length(), kCell + 2 * kCell * (straight ? 1 : kSqrt2), 0.05f);
        EXPECT_NEAR(bar.thickness, kCell, 0.05f);
        EXPECT_LT(AngleDiff(bar.Angle(), c.angle), 0.01f);
        EXPECT_NEAR(bar.Centre().x, (CellCentre(start).x + CellCentre(end).x) / 2, 0.05f);
        EXPECT_NEAR(bar.Centre().y, (CellCentre(start).y + CellCentre(end).y) / 2, 0.05f);
        EXPECT_EQ(line->m_LineImage->GetColor(), colour.WithAlpha(LineSpace::kAnswerAlpha));
        EXPECT_EQ(line->GetColor(), colour) << "the stored colour keeps its own opacity";

        // The live line follows the finger exactly, not snapped to cells.
        line->ShowLine(c.direction, 100);
        const Bar live = Measure(line);
        EXPECT_NEAR(live.Length(), kCell + 100, 0.05f);
        const Vec2 along = (live.end - live.start) / live.Length();
        EXPECT_NEAR(live.Centre().x, CellCentre(start).x + along.x * 50, 0.05f);
        EXPECT_NEAR(live.Centre().y, CellCentre(start).y + along.y * 50, 0.05f);
    }
}

TEST_F(LineSpaceTest, ShowPointReturnsToTheStartCellKeepingTheColour) {
    LineSpace* line = LineSpace::Create(m_Container);
    const engine::Color colour = Hex("#26D8E3");
    line->SetStartPos({4, 1}, colour, kCell);
    line->ShowLine(Direction::NE, 333);
    line->ShowPoint();
    const Bar bar = Measure(line);
    EXPECT_NEAR(bar.Length(), kCell, 0.05f);
    EXPECT_NEAR(bar.Angle(), 0, 0.01f);
    EXPECT_NEAR(bar.Centre().x, CellCentre({4, 1}).x, 0.05f);
    EXPECT_NEAR(bar.Centre().y, CellCentre({4, 1}).y, 0.05f);
    EXPECT_EQ(line->m_LineImage->GetColor(), colour);

    // A five-letter diagonal answer: 140 + 140 x 4 x sqrt 2 bar units.
    line->ShowAnswerLine(Direction::SE, 4);
    Step(LineSpace::kSnapSeconds + 0.02);
    EXPECT_NEAR(line->m_LineRect->SizeDelta().x, 932.0f, 0.5f);
    EXPECT_FLOAT_EQ(line->Multiple, kCell / 140);
}

// The colour-blind-safe mode: the bar is drawn in the safe counterpart while the capsule keeps the
// record's colour, and a found answer carries its colour's own mark in every gap between letters.
TEST_F(LineSpaceTest, SafeModeMarksEachGapOfAFoundAnswerWithItsColoursOwnShape) {
    AccessibilitySettings::SetColorSafe(true);
    std::set<std::string> shapes;
    for (size_t i = 0; i < LevelHistory::kColors.size(); ++i) {
        const engine::Color colour = Hex(std::string(LevelHistory::kColors[i]).c_str());
        SCOPED_TRACE(std::string(LevelHistory::kColors[i]));
        for (Direction direction : {Direction::E, Direction::SE}) {
            LineSpace* line = LineSpace::Create(m_Container);
            ASSERT_NE(line, nullptr);
            const Int2 start{1, 1};
            line->SetStartPos(start, colour, kCell);
            line->ShowAnswerLine(direction, 3);
            Step(LineSpace::kSnapSeconds);
            EXPECT_EQ(line->GetColor(), colour);
            EXPECT_EQ(line->m_LineImage->GetColor(),
                      engine::Color::FromRgb(CapsulePalette::kSafeColors[i], LineSpace::kAnswerAlpha));
            ASSERT_NE(line->Cue(), nullptr);
            ASSERT_TRUE(line->Cue()->ActiveInHierarchy());
            std::vector<engine::GameObject*> marks;
            for (size_t k = 0; k < line->Cue()->ChildCount(); ++k)
                if (line->Cue()->Child(k)->ActiveSelf()) marks.push_back(line->Cue()->Child(k));
            ASSERT_EQ(marks.size(), 3u);
            const Int2 step = PuzzleLevel::GetDirectionAddVector(direction);
            std::string shape;
            for (size_t k = 0; k < marks.size(); ++k) {
                // Midway between letter k and letter k + 1, where no letter is drawn.
                const auto* rt = RectOf(marks[k]);
                const Vec2 at = LocalIn(rt, rt->Rect().Center(), m_Container->GetTransform());
                const Vec2 want =
                    (CellCentre(start + step * int(k)) + CellCentre(start + step * int(k + 1))) * 0.5f;
                EXPECT_NEAR(at.x, want.x, 0.5f) << k;
                EXPECT_NEAR(at.y, want.y, 0.5f) << k;
                if (k == 0 && direction == Direction::E)
                    for (size_t p = 0; p < marks[k]->ChildCount(); ++p) {
                        const auto* piece = RectOf(marks[k]->Child(p));
                        shape += std::to_string(int(piece->SizeDelta().x)) + "x" +
                                 std::to_string(int(piece->SizeDelta().y)) + "@" +
                                 std::to_string(int(piece->LocalEulerAngles().z)) + "," +
                                 std::to_string(int(piece->AnchoredPosition().y)) + ";";
                    }
            }
            if (!shape.empty()) shapes.insert(shape);
            // The live selection and the disc carry no marks.
            line->ShowLine(direction, 200);
            EXPECT_FALSE(line->Cue()->ActiveSelf());
        }
    }
    EXPECT_EQ(shapes.size(), LevelHistory::kColors.size()) << "one shape per colour";

    // Without the setting the line is the game's own colour and bare.
    AccessibilitySettings::SetColorSafe(false);
    LineSpace* plain = LineSpace::Create(m_Container);
    const engine::Color colour = Hex("#EEA025");
    plain->SetStartPos({0, 0}, colour, kCell);
    plain->ShowAnswerLine(Direction::S, 2);
    EXPECT_EQ(plain->m_LineImage->GetColor(), colour.WithAlpha(LineSpace::kAnswerAlpha));
    EXPECT_TRUE(plain->Cue() == nullptr || !plain->Cue()->ActiveSelf());
}

}  // namespace
}  // namespace ws::test
