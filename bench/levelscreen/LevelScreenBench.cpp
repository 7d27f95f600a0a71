// What the level screen's parts cost when a level loads: the answer board of a full-size level (15
// answers, a coin reward) and the 120 cells of a 10 x 12 grid, each rebuilt and laid out in a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "puzzle/AnswerRegion.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/PuzzleLevel.h"
#include "widgets/UiKit.h"

namespace {

using namespace engine;

// Parts are separated by '#': a heading, the answers, then the letter rows joined by '-'. An
// answer gives its word, the zero-based row and column of its first letter, and a compass
// direction. TIGER|0,5|E starts at the sixth letter of the first row, IITSATIGERRI, and reads to
// the right.
const std::string kLevel =
    "12#Zoo "
    "Animals#ELEPHANT|7,2|N-GIRAFFE|8,4|N-ZEBRA|6,9|N-LION|8,8|W-TIGER|0,5|E-MONKEY|9,10|N-PANDA|7,3|N-"
    "KOALA|7,1|N-OTTER|9,4|E-RABBIT|6,11|N-HORSE|2,5|S-CAMEL|1,8|W-SHEEP|5,5|NE-WOLF|7,5|NE-BEAR|3,10|N#"
    "IITSATIGERRI-MWNSLEMACPAT-KWAJEHZWEAEI-ZAHAFODEFRBB-QLPDFRHYFBYB-GAENASFLWEEA-YOLAREOMVZKR-RKEPIWEUFTNZ-"
    "GRCRGNOILXOC-ZJACOTTERQMO";

struct Screen {
    Engine engine;
    GameObject* canvas = nullptr;
    // Parsed during member initialisation, so before the constructor body silences the log and
    // seeds the random numbers.
    ws::PuzzleLevel level{kLevel};
    ws::LevelHistory history;

    Screen() {
        Log::SetQuiet(true);
        Paths::SetAssetsDir(WS_ASSETS_DIR);
        Random::Seed(1);
        // Assigned after the seed, so any random draw made while building it repeats from run to
        // run.
        history = ws::LevelHistory(level);
        // Installed before Instance() is used on the next line and before the canvas is created.
        UISystem::Install(engine.Services());
        UISystem::Instance().SetScreenSize(1080, 1920);
        canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
};

void BM_BuildAnswerBoard(benchmark::State& state) {
    Screen s;
    ws::AnswerRegion* board = ws::AnswerRegion::Create(s.canvas);
    for (auto _ : state) {
        board->OnLoad(&s.history);
        s.engine.Step(1.0 / 60);  // lays it out and frees the previous rows
    }
    state.counters["rows"] = board->RowCount();
}
BENCHMARK(BM_BuildAnswerBoard)->Unit(benchmark::kMicrosecond);

void BM_BuildGridCells(benchmark::State& state) {
    Screen s;
    GameObject* letters = ws::MakeRect("Letters", s.canvas, {0.5f, 0.5f}, {0, 0}, {912, 1046});
    auto* grid = letters->AddComponent<GridLayoutGroup>();
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // The loops below take Size.x as rows and Size.y as columns and create the cells row by row,
    // so the column count must be Size.y. With 12 columns, row 2, column 5 is the 30th cell
    // created (2 x 12 + 5 = 29 before it).
    grid->SetConstraintCount(s.level.Size.y);
    grid->SetCellSize({87, 87});
    for (auto _ : state) {
        // Runs from the last child to the first, so removing one cannot shift those still to be
        // visited. The unsigned index stops at 1 and never wraps, and the first pass finds nothing
        // to destroy.
        for (size_t i = letters->ChildCount(); i > 0; --i) Object::Destroy(letters->Child(i - 1));
        for (int r = 0; r < s.level.Size.x; ++r)
            for (int c = 0; c < s.level.Size.y; ++c) {
                ws::LetterCell* cell = ws::LetterCell::Create(letters);
                cell->Init([](Int2) {}, {0, 0, 0});
                // Relies on the level holding a letter for every coordinate inside Size.
                cell->OnLoad(*s.level.AllLetterDataDic.Find({r, c}), false);
            }
        s.engine.Step(1.0 / 60);
    }
}
BENCHMARK(BM_BuildGridCells)->Unit(benchmark::kMicrosecond);

}  // namespace
