// Level parsing and progress-record writing/reading for a full-size level (10 x 12, 15 answers).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/PuzzleLevel.h"

namespace {

// Rows count downwards, so N and NE run towards lower row numbers. WOLF|7,5|NE takes W at 7,5, O
// at 6,6, L at 5,7 and F at 4,8.
const std::string kLevel =
    "12#Zoo "
    "Animals#ELEPHANT|7,2|N-GIRAFFE|8,4|N-ZEBRA|6,9|N-LION|8,8|W-TIGER|0,5|E-MONKEY|9,10|N-PANDA|7,3|N-"
    "KOALA|7,1|N-OTTER|9,4|E-RABBIT|6,11|N-HORSE|2,5|S-CAMEL|1,8|W-SHEEP|5,5|NE-WOLF|7,5|NE-BEAR|3,10|N#"
    "IITSATIGERRI-MWNSLEMACPAT-KWAJEHZWEAEI-ZAHAFODEFRBB-QLPDFRHYFBYB-GAENASFLWEEA-YOLAREOMVZKR-RKEPIWEUFTNZ-"
    "GRCRGNOILXOC-ZJACOTTERQMO";

// A record in mid-play: some answers found or revealed, some letters cleared, a few bonus words.
ws::LevelHistory MidPlayRecord(const ws::PuzzleLevel& level) {
    // Reseeding on each call makes any random choice by the hint and the winnower repeat, so the
    // record benchmarks work on like records.
    engine::Random::Seed(1);
    ws::LevelHistory h(level);
    h.FindAnswer("TIGER");
    h.FindAnswer("ZEBRA");
    h.UsePropHintLetter();
    h.UsePropWinnower();
    // Neither this word nor the next is among the level's 15 answers.
    h.FindExtraWord("TIE");
    h.FindExtraWord("RAT");
    return h;
}

void BM_ParseLevel(benchmark::State& state) {
    for (auto _ : state) {
        // The level is built and destroyed in each iteration, so freeing it is timed too.
        ws::PuzzleLevel level(kLevel);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_ParseLevel);

void BM_RecordWrite(benchmark::State& state) {
    // The PuzzleLevel is a temporary that ends with this statement, so the record must not depend
    // on it afterwards.
    const ws::LevelHistory h = MidPlayRecord(ws::PuzzleLevel(kLevel));
    for (auto _ : state) {
        std::string s = h.ToShortString();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_RecordWrite);

void BM_RecordRead(benchmark::State& state) {
    // Written once outside the loop, so only the reading is timed.
    const std::string s = MidPlayRecord(ws::PuzzleLevel(kLevel)).ToShortString();
    for (auto _ : state) {
        ws::LevelHistory h(s);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_RecordRead);

void BM_RecordWriteThenRead(benchmark::State& state) {
    const ws::LevelHistory h = MidPlayRecord(ws::PuzzleLevel(kLevel));
    for (auto _ : state) {
        ws::LevelHistory read(h.ToShortString());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_RecordWriteThenRead);

}  // namespace
