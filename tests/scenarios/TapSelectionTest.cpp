// Selecting without a drag: two taps and the keyboard select exactly what a drag between the same
// cells selects, over the drag table of the geometry test and the level's own answers; and the rules
// that cancel a selection waiting for its second tap.
#include <cmath>

#include "engine/ui/EventSystem.h"
#include "puzzle/DragCases.h"
#include "puzzle/LetterCell.h"
#include "scenarios/GameFixture.h"

namespace scenario {
namespace {

using ws::GameScene;
using CheckResult = GameScene::CheckResult;

enum class Way { Drag, Taps, Keys };

// What one selection did: the word it spelled, how it was taken, the sound last asked for and the
// answers found so far.
struct Outcome {
    std::string word;
    CheckResult result = CheckResult::None;
    std::string sound;
    size_t found = 0;
    bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "{" << o.word << ", " << int(o.result) << ", " << o.sound << ", " << o.found << "}";
}

class TapSelectionTest : public GameTest {
public:
    // A new install on a new data folder: the same first level, from the same seed.
    void Fresh() {
        Stop();
        fs::remove_all(m_Dir / "data");
        Start();
    }
    Outcome Seen() {
        return {Scene().DragString(), Scene().LastCheckResult(), Scene().LastSound(),
                Scene().FoundAnswers().size()};
    }
    engine::Int2 Middle() { return {Scene().Level().Size.x / 2, Scene().Level().Size.y / 2}; }
    // Layout units per screen pixel, as the level screen measures drags.
    float Mul() {
        const float w = float(Backend().ScreenWidth()), h = float(Backend().ScreenHeight());
        return 1080.f / std::min(w, h);
    }
    // One selection from `start` along a drag of (dx, dy) layout units: dragged, or tapped from
    // `start` to the cell the same drag ends on.
    void Select(Way way, engine::Int2 start, float dx, float dy) {
        ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 5));
        if (way == Way::Drag) {
            auto a = ws::AutoPlayer::CellCentre(start);
            ASSERT_TRUE(a.has_value());
            Player().Drag(*a, *a + engine::Vec2{dx / Mul(), -dy / Mul()});
            return;
        }
        const ws::SelectionGeometry::Selection sel =
            ws::SelectionGeometry::Compute(Scene().Level().Size, start, Scene().CellSide(), dx, dy);
        const engine::Int2 end = start + ws::PuzzleLevel::GetDirectionAddVector(sel.direction) * sel.steps;
        if (way == Way::Taps) {
            ASSERT_TRUE(Player().TapCells(start, end));
        } else {
            ASSERT_TRUE(Player().KeyCells(start, end));
        }
    }
    // The geometry table from the grid's middle (or its own start), then every answer but the last
    // from its first cell to its last, the first answer again and the first answer backwards.
    std::vector<Outcome> PlayAll(Way way) {
        std::vector<Outcome> out;
        const float side = Scene().CellSide();
        for (const ws::DragCase& c : ws::kDragCases) {
            const engine::Int2 start = c.start == ws::kDragMiddle ? Middle() : c.start;
            if (c.dx == 0 && c.dy == 0) continue;  // no movement is a tap, not a drag: see below
            Select(way, start, c.dx * side, c.dy * side);
            out.push_back(Seen());
            EXPECT_FALSE(Scene().IsAnchored()) << c.what;
        }
        const std::vector<std::string> answers = Answers();
        std::vector<std::pair<engine::Int2, engine::Int2>> lines;
        for (size_t i = 0; i + 1 < answers.size(); ++i) lines.push_back(Ends(answers[i]));
        lines.push_back(Ends(answers[0]));
        lines.push_back({Ends(answers[0]).second, Ends(answers[0]).first});
        for (auto [from, to] : lines) {
            const engine::Vec2 d{float(to.y - from.y) * side, -float(to.x - from.x) * side};
            Select(way, from, d.x, d.y);
            out.push_back(Seen());
        }
        return out;
    }
};

TEST_F(TapSelectionTest, TwoTapsAndTheKeyboardSelectWhatADragBetweenTheSameCellsSelects) {
    const std::vector<Outcome> dragged = PlayAll(Way::Drag);
    // The answers were found, then one again, then a backwards line rejected.
    ASSERT_GE(dragged.size(), 3u);
    EXPECT_EQ(dragged[dragged.size() - 3].found, Answers().size() - 1);
    EXPECT_EQ(dragged[dragged.size() - 2].result, CheckResult::AnswerAgain);
    EXPECT_NE(dragged.back().result, CheckResult::NewAnswer);
    for (Way way : {Way::Taps, Way::Keys}) {
        const char* name = way == Way::Taps ? "taps: " : "keys: ";
        Fresh();
        const std::vector<Outcome> other = PlayAll(way);
        ASSERT_EQ(other.size(), dragged.size()) << name;
        size_t i = 0;
        for (const ws::DragCase& c : ws::kDragCases) {
            if (c.dx == 0 && c.dy == 0) continue;
            if (c.steps > 0) {
                EXPECT_EQ(other[i], dragged[i]) << name << c.what;
            } else {
                // One letter: the drag checks it and rejects it; ending on the first letter cancels
                // without a check. Neither finds anything.
                EXPECT_EQ(dragged[i].result, CheckResult::Invalid) << c.what;
                EXPECT_EQ(other[i].sound, "letter_deselect_1") << name << c.what;
                EXPECT_EQ(other[i].found, dragged[i].found) << name << c.what;
            }
            ++i;
        }
        for (; i < dragged.size(); ++i) EXPECT_EQ(other[i], dragged[i]) << name << "answer line " << i;
    }
}

TEST_F(TapSelectionTest, AFirstTapAnchorsAndTheCancelRules) {
    const engine::Int2 start = Middle();
    auto a = ws::AutoPlayer::CellCentre(start);
    ASSERT_TRUE(a.has_value());
    const size_t found = Scene().FoundAnswers().size();
    auto anchor = [&] {
        ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 5));
        Player().TapPixel(*a);
        ASSERT_TRUE(Scene().IsAnchored());
        // The capsule stands on the anchor, its letter is lit, the word shows one letter.
        ASSERT_NE(Scene().CurrentLineSpace(), nullptr);
        EXPECT_TRUE(Scene().CurrentLineSpace()->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(Scene().SelectedCells(), std::vector<engine::Int2>{start});
        EXPECT_TRUE(Scene().CellAt(start)->m_IsChecked);
        EXPECT_EQ(Scene().DragString().size(), 1u);
    };
    auto cancelled = [&](const char* what) {
        EXPECT_FALSE(Scene().IsAnchored()) << what;
        EXPECT_EQ(Scene().LastSound(), "letter_deselect_1") << what;
        EXPECT_FALSE(Scene().CellAt(start)->m_IsChecked) << what;
        EXPECT_FALSE(Scene().CurrentLineSpace() &&
                     Scene().CurrentLineSpace()->GetGameObject()->ActiveInHierarchy())
            << what;
        EXPECT_EQ(Scene().FoundAnswers().size(), found) << what;
        EXPECT_EQ(Scene().LastCheckResult(), CheckResult::None) << what;
    };

    // A press that moves a little less than the drag threshold and lets go is still a tap.
    ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 5));
    const float nudge = float(engine::EventSystem::Instance().PixelDragThreshold()) - 2;
    Player().Drag(*a, *a + engine::Vec2{nudge, 0}, 2);
    EXPECT_TRUE(Scene().IsAnchored());
    Player().TapPixel(*a);
    cancelled("a second tap on the first letter");

    anchor();
    const engine::Int2 knight{start.x + (start.x > 0 ? -1 : 1), start.y + (start.y > 1 ? -2 : 2)};
    auto k = ws::AutoPlayer::CellCentre(knight);
    ASSERT_TRUE(k.has_value());
    Player().TapPixel(*k);
    cancelled("a tap on a cell off the anchor's lines");

    anchor();
    Player().TapPixel({4, float(Backend().ScreenHeight()) * 0.5f});  // beside the grid, no button there
    cancelled("a tap outside the grid");

    // The back key drops the anchored selection and stays; pressed again it leaves the level.
    anchor();
    Player().PressBack();
    Player().StepFrame();
    cancelled("the back key");
    EXPECT_EQ(Scene().State(), GameScene::GameState::Start);
    Player().PressBack();
    Player().StepFrame();
    EXPECT_TRUE(!GameScene::Instance() || Scene().State() == GameScene::GameState::Close);
}

}  // namespace
}  // namespace scenario
