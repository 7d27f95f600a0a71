// Grid cells: the letter colour each sequence of states leads to, the press callback, the pulse and
// upright letters on a turned grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "PartsFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "puzzle/LetterCell.h"
#include "widgets/UiKit.h"

namespace ws::test {
namespace {
using engine::Color;
using engine::Int2;

// Cells made here report their presses into m_Presses, so a test can read back which positions
// came in and in what order. The loaded position (2, 4) has a different row and column, so
// swapping the two would show up.
class LetterCellTest : public PartsTest {
public:
    LetterCell* NewCell(engine::GameObject* parent = nullptr) {
        LetterCell* cell = LetterCell::Create(parent ? parent : Canvas());
        // The callback captures the fixture, so a cell must not be pressed once the test object is
        // gone.
        cell->Init([this](Int2 p) { m_Presses.push_back(p); }, {0, 0, 0});
        cell->OnLoad({{2, 4}, u'Q'}, false);
        return cell;
    }
    std::vector<Int2> m_Presses;
};

TEST_F(LetterCellTest, LetterColourFollowsTheStates) {
    const Color black = Color::Black(), white = Color::White(), faint{0, 0, 0, 0.1f};
    struct Case {
        const char* name;
        bool removedAtLoad;
        std::function<void(LetterCell&)> act;
        Color expected;
    };
    // The cases fix which state wins. Selection and hint both show white over the faint look, an
    // answer found through a cleared letter turns it black instead of faint again, and a hint
    // outlasts FindAnswer unless the first argument is true and the second false.
    const Case cases[] = {
        {"normal", false, [](LetterCell&) {}, black},
        {"cleared away", true, [](LetterCell&) {}, faint},
        {"selected", false, [](LetterCell& c) { c.ShowCheckedUI(true); }, white},
        {"selected while cleared away", true, [](LetterCell& c) { c.ShowCheckedUI(true); }, white},
        {"deselected while cleared away", true,
         [](LetterCell& c) {
             c.ShowCheckedUI(true);
             c.ShowCheckedUI(false);
         },
         faint},
        {"cleared away by the winnower", false, [](LetterCell& c) { c.RemoveLetter(); }, faint},
        {"hinted", false, [](LetterCell& c) { c.HintLetter(false); }, white},
        {"hinted and cleared away", true, [](LetterCell& c) { c.HintLetter(true); }, white},
        {"found through a cleared letter", true,
         [](LetterCell& c) {
             c.ShowCheckedUI(true);
             c.FindAnswer(false, false);
         },
         black},
        {"found start keeps the hint", false,
         [](LetterCell& c) {
             c.HintLetter(false);
             c.FindAnswer(true, true);
         },
         white},
        {"found start drops the hint", false,
         [](LetterCell& c) {
             c.HintLetter(false);
             c.FindAnswer(true, false);
         },
         black},
        {"found further letter leaves the hint", false,
         [](LetterCell& c) {
             c.HintLetter(false);
             c.FindAnswer(false, false);
         },
         white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh cell per case keeps one case's hint or selection from colouring the next. Init
        // is left out because none of these states needs the press callback.
        LetterCell* cell = LetterCell::Create(Canvas());
        cell->OnLoad({{0, 0}, u'W'}, c.removedAtLoad);
        c.act(*cell);
        EXPECT_EQ(cell->m_LetterText->GetColor(), c.expected);
        EXPECT_EQ(cell->m_LetterText->GetText(), "W");
    }
}

TEST_F(LetterCellTest, PressReportsThePositionAlsoWhenClearedAway) {
    LetterCell* cell = NewCell();
    engine::PointerEventData data;
    cell->OnPointerDown(data);
    cell->RemoveLetter();
    cell->OnPointerDown(data);
    EXPECT_EQ(m_Presses, (std::vector<Int2>{{2, 4}, {2, 4}}));

    // Without data nothing is reported.
    LetterCell* empty = LetterCell::Create(Canvas());
    // Init alone gives the cell a callback but no letter, so the count stays at the two presses
    // made above.
    empty->Init([this](Int2 p) { m_Presses.push_back(p); }, {0, 0, 0});
    empty->OnPointerDown(data);
    EXPECT_EQ(m_Presses.size(), 2u);
}

TEST_F(LetterCellTest, SelectingPulsesTheLetterAndRemovingDoesNot) {
    LetterCell* cell = NewCell();
    engine::RectTransform* label = cell->m_LetterRect.Get();
    ASSERT_NE(label, nullptr);
    // Removal comes first, so its lack of a pulse is seen on a label at rest, and the selection
    // after it shows that a cleared letter still pulses.
    cell->RemoveLetter();
    Step(0.1);
    EXPECT_FLOAT_EQ(label->LocalScale().x, 1);
    cell->ShowCheckedUI(true);
    float peak = 0;
    // Thirty steps of 1/60 s make half a second, by which time the pulse must be over. The peak is
    // sampled once per step and can miss the top slightly, hence the 0.02 tolerance below.
    for (int i = 0; i < 30; ++i) {
        Step(1.0 / 60);
        peak = std::max(peak, label->LocalScale().x);
    }
    EXPECT_NEAR(peak, LetterCell::kPulseScale, 0.02f);
    EXPECT_FLOAT_EQ(label->LocalScale().x, 1);
}

TEST_F(LetterCellTest, LettersStayUprightOnATurnedGridAndFitTheCell) {
    engine::GameObject* turned = MakeRect("Shuffle", Canvas(), {0.5f, 0.5f}, {0, 0}, {600, 600});
    RectOf(turned)->SetLocalEulerAngles({0, 0, 180});
    auto* grid = turned->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({87, 87});
    LetterCell* cell = NewCell(turned);
    // The text angle cancels the grid's half turn: 180 - 180 = 0.
    cell->SetTextAngle({0, 0, -180});
    Step(1.0 / 60);
    engine::RectTransform* label = cell->m_LetterRect.Get();
    // Subtracting the mapped origin leaves the direction and length of the label's own axis, free
    // of its position.
    const engine::Vec3 right = label->LocalToWorld({1, 0, 0}) - label->LocalToWorld({0, 0, 0});
    const engine::Vec3 up = label->LocalToWorld({0, 1, 0}) - label->LocalToWorld({0, 0, 0});
    EXPECT_GT(right.x, 0);
    EXPECT_NEAR(right.y, 0, 1e-4f * right.Length());
    EXPECT_GT(up.y, 0);
    // The letter, designed on a 140 cell, is scaled to the grid's 87.
    EXPECT_NEAR(right.Length() / up.Length(), 1, 1e-4f);
    // 87 / 140 is about 0.621. The fit is read from m_LetterFit and the pulse from m_LetterRect,
    // so the two scales do not overwrite each other.
    EXPECT_NEAR(cell->m_LetterFit->LocalScale().x, 87.f / LetterCell::kDesignSide, 1e-5f);
}

}  // namespace
}  // namespace ws::test
