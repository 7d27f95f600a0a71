// The parts together as the level screen will hold them, drawn headless and written to a PNG that a
// person can look at: a 6 x 6 grid with found, revealed and live capsules, the word preview and the
// answer board.
#include <gtest/gtest.h>

#include <string>

#include "PartsFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "puzzle/AnswerRegion.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/LineSpace.h"
#include "puzzle/PuzzleLevel.h"
#include "puzzle/TextPreview.h"
#include "widgets/UiKit.h"
#include "widgets/VerticalGradient.h"

namespace ws::test {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Int2;

// Fields are split by "#": level number, theme, answers, grid rows. An answer is
// word|row,column|direction, and rows count downwards, so PLANE|0,0|SE takes (0,0), (1,1), (2,2),
// (3,3) and (4,4). A letter changed in the grid must stay in step with the answers that cross it.
constexpr const char* kLevel =
    "12#Travel#PLANE|0,0|SE-BOAT|0,5|S-CAR|4,0|N-TRAIN|5,0|E#PKMQZB-DLWXYO-RFAGHA-AJVNUT-CISOEK-TRAINM";
// Fifteen words on 12 rows of 10 letters. The pieces are joined into one string, so the "-" or "#"
// that ends a piece is the separator before the next one.
constexpr const char* kLongLevel =
    "131#Weather#LIGHTNING|2,8|SW-THUNDER|6,4|N-DRIZZLE|5,6|SW-STORMY|11,2|NE-BREEZE|11,9|N-CHILLY|5,8|N-"
    "HUMID|5,0|S-SLEET|11,2|E-SUNNY|6,1|NE-CLOUD|7,1|NE-RAIN|1,3|S-MIST|7,6|S-SNOW|0,1|S-HAIL|8,7|S-FOG|9,3|"
    "E#"
    "GSYERRGYYU-FNHREOMSLC-MOFADYHHLA-YWDINDUIIE-AWUNUUGPHO-HFUOHHDOCS-USLOTRLYHE-MCCNIRMBHZ-ITIZRRIHDE-"
    "DNZFOGSALE-GLPTSETINR-ELSLEETLOB";
// Side of a cell in canvas units. Six of them make 912, the side of the tile, line and letter
// layers; the 1012 panel leaves a border of 50 around them.
constexpr float kCell = 152;

class PartsScreenshotTest : public PartsTest {
public:
    // Boots at the scaler's reference resolution, so positions in canvas units and pixels of the
    // PNG have the same scale. It calls Boot directly, since the base SetUp would boot the smaller
    // default size.
    void SetUp() override { Boot(1080, 1920); }
};

// The screen is assembled by hand from the separate parts: the record supplies colours and
// entries, and the test passes them on to the capsules, cells, preview and boards. One second of
// frames then runs before the capture and the checks.
TEST_F(PartsScreenshotTest, GridPreviewAndBoardDrawTogether) {
    PuzzleLevel level(kLevel);
    LevelHistory history(level);
    history.m_RewardAnswer = "TRAIN-1";  // shows the coins (the random pick might choose PLANE)
    // Size is (rows, columns). The loops and the index arithmetic below use a literal 6, so a
    // level of another size has to stop here.
    ASSERT_EQ(level.Size, Int2(6, 6));

    GameObject* sky = MakeStretch("Sky", Canvas());
    AddImage(sky, "")->SetRaycastTarget(false);
    auto* gradient = sky->AddComponent<VerticalGradient>();
    gradient->top = Hex("#7466EE");
    gradient->bottom = Hex("#D3A8EC");

    // The parts below are placed relative to this rect, whose middle is 60 above the canvas
    // middle: the preview at 660 ends up 720 above it.
    GameObject* content = MakeRect("GameContent", Canvas(), {0.5f, 0.5f}, {0, 60}, {1080, 1600});
    TextPreview* preview = TextPreview::Create(content);
    ASSERT_NE(preview, nullptr);
    RectOf(preview->GetGameObject())->SetAnchoredPosition({0, 660});

    GameObject* panel = MakeRect("LetterPanel", content, {0.5f, 0.5f}, {0, 30}, {1012, 1012});
    AddImage(panel, "Textures/ui/panel_bg.png");
    // Tiles under the capsules, letters over them.
    GameObject* tiles = MakeRect("Tiles", panel, {0.5f, 0.5f}, {0, 0}, {912, 912});
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            // Anchor and pivot are the top left corner and y points up, so rows go down with
            // negative y: row 2, column 3 sits at (456, -304).
            GameObject* tile =
                MakeRect("Tile", tiles, {0, 1}, {0, 1}, {c * kCell, -r * kCell}, {kCell, kCell});
            AddImage(tile, "Textures/ui/grid_cell.png", Hex("#F1ECFF"))->SetRaycastTarget(false);
        }
    GameObject* lines = MakeRect("Lines", panel, {0.5f, 0.5f}, {0, 0}, {912, 912});
    GameObject* letters = MakeRect("Letters", panel, {0.5f, 0.5f}, {0, 0}, {912, 912});
    // The layout group places the letters by their order under the parent. Six columns of the
    // tiles' cell size put each letter on its tile, provided the cells are created row by row as
    // below.
    auto* grid = letters->AddComponent<engine::GridLayoutGroup>();
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(6);
    grid->SetCellSize({kCell, kCell});
    std::vector<LetterCell*> cells;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            LetterCell* cell = LetterCell::Create(letters);
            cell->Init([](Int2) {}, {0, 0, 0});
            cell->OnLoad(*level.AllLetterDataDic.Find({r, c}), false);
            cells.push_back(cell);
        }
    // The x of a position is the row and y the column, matching the order of creation: (4, 5) is
    // cell 4 * 6 + 5 = 29.
    auto cellAt = [&](Int2 p) { return cells[size_t(p.x * 6 + p.y)]; };

    // Found: PLANE and CAR. Revealed: BOAT. Being selected: TRA along the bottom row.
    for (const char* word : {"PLANE", "CAR"}) {
        const AnswerData& answer = *level.AllAnswerDataDic.Find(word);
        // The record is told of the find first, because the capsule takes its colour from the
        // entry this returns.
        AnswerHistory* found = history.FindAnswer(word);
        Color colour = Hex(found->m_Color.c_str());
        LineSpace* line = LineSpace::Create(lines);
        line->SetStartPos(answer.LetterDatas[0], colour, kCell);
        // The length is given in steps between cells, one less than the letters: PLANE has five
        // letters and needs 4 steps.
        line->ShowAnswerLine(answer.m_Direction, int(answer.LetterDatas.size()) - 1);
        for (size_t i = 0; i < answer.LetterDatas.size(); ++i)
            cellAt(answer.LetterDatas[i])->FindAnswer(i == 0, false);
    }
    AnswerHistory* boat = history.ExtraHintAnswer("BOAT");
    LineSpace* hint = LineSpace::Create(lines);
    // Only a start is set and no line is shown, as a hint reveals just the first letter, the B at
    // (0, 5).
    hint->SetStartPos({0, 5}, Hex(boat->m_Color.c_str()), kCell);
    cellAt({0, 5})->HintLetter(false);

    const Color live = Hex(history.GetNextColor(false).c_str());
    LineSpace* selection = LineSpace::Create(lines);
    selection->SetStartPos({5, 0}, live, kCell);
    // Unlike ShowAnswerLine, this takes a distance in canvas units: 2 * 152 = 304 reaches from the
    // middle of the T to the middle of the A.
    selection->ShowLine(Direction::E, 2 * kCell);
    for (int c = 0; c < 3; ++c) cellAt({5, c})->ShowCheckedUI(true);
    preview->StartShowText(live, "TRA");

    AnswerRegion* board = AnswerRegion::Create(content);
    ASSERT_NE(board, nullptr);
    RectOf(board->GetGameObject())->SetAnchoredPosition({0, -650});
    // The board loads the same record that the finds and the hint above went into, then is told of
    // each one separately.
    board->OnLoad(&history);
    board->HintAnswer(boat);
    board->FindAnswer("CAR");
    board->FindAnswer("PLANE");

    // A long list on a board the size of the level screen's: it wraps into small rows.
    PuzzleLevel longLevel(kLongLevel);
    LevelHistory longHistory(longLevel);
    GameObject* slot = MakeRect("LongSlot", content, {0.5f, 0.5f}, {0, -860}, {1000, 214});
    AnswerRegion* longBoard = AnswerRegion::Create(slot);
    auto* longRect = RectOf(longBoard->GetGameObject());
    // Anchors at opposite corners with a zero size delta make the board fill the slot, so it has
    // 1000 x 214 to lay out its words.
    longRect->SetAnchors({0, 0}, {1, 1});
    longRect->SetSizeDelta({0, 0});
    longBoard->OnLoad(&longHistory);
    longBoard->FindAnswer("FOG");  // not found in its record: no change
    longBoard->HintAnswer(longHistory.ExtraHintAnswer("THUNDER"));

    // No frame has run since the parts were created; this gives layout and animations sixty of
    // them before the picture is taken.
    Step(1);
    const std::string path = std::string(WS_BINARY_DIR) + "/puzzle_parts.png";
    ASSERT_TRUE(Backend().Screenshot(path));

    // Between the letters L and A of PLANE the diagonal capsule shows in its colour.
    const Color plane = Hex(history.m_AllAnswerDic.Find("PLANE")->m_Color.c_str());
    // Half a cell right and down from the middle of L at (1,1) is the corner shared with A at
    // (2,2), a spot on the capsule's axis that neither letter covers.
    engine::Vec2 between =
        cellAt({1, 1})->GetGameObject()->TransformAs<engine::RectTransform>()->LocalToScreen(
            {kCell / 2, -kCell / 2});
    Color drawn = Backend().ReadPixel(int(between.x), int(between.y));
    // Blue is compared because the tile tint #F1ECFF has it at full, so the backdrop counts as 1.
    // A capsule blue of 0.4 would give 0.4 * 0.8 + 0.2 = 0.52.
    EXPECT_NEAR(drawn.b, plane.b * 0.8f + 1.f * 0.2f, 0.12f) << "capsule at 80 % over the white panel";
    // Four short words fit on one row, while the fifteen of the long level must wrap to at least
    // three.
    EXPECT_EQ(board->RowCount(), 1);
    EXPECT_GT(longBoard->RowCount(), 2);
}

}  // namespace
}  // namespace ws::test
