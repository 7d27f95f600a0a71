// Cost of one frame of the tween stage: 1000 running tweens advanced once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::TweenManager;
using engine::Vec3;
namespace Tweens = engine::Tweens;

// Fills the shared TweenManager with looping tweens and times Update() alone, once for floats and
// once for Vec3 values with an OutBack ease. The manager is a singleton, so each benchmark clears
// it before and after its run. A 2 s tween would end after 120 steps of 1/60 s; looping keeps the
// load constant for any number of iterations.
void BM_UpdateFloatTweens(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    auto& m = TweenManager::Instance();
    m.KillAll();
    std::vector<float> values(size_t(state.range(0)));
    for (float& v : values)
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 100.f, 2.f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    m.Update(1.f / 60, 1.f / 60);  // start values read outside the measurement
    for (auto _ : state) m.Update(1.f / 60, 1.f / 60);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    m.KillAll();
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_UpdateVec3Tweens(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    auto& m = TweenManager::Instance();
    m.KillAll();
    std::vector<Vec3> values(size_t(state.range(0)));
    // The lambdas hold references to the vector's elements, so it must not be resized while the
    // tweens live.
    for (Vec3& v : values)
        Tweens::To([&v] { return v; }, [&v](Vec3 x) { v = x; }, Vec3{100, 50, 0}, 2.f)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    m.Update(1.f / 60, 1.f / 60);
    for (auto _ : state) m.Update(1.f / 60, 1.f / 60);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Must run before `values` goes out of scope, or the manager would keep setters pointing at
    // freed memory.
    m.KillAll();
}
BENCHMARK(BM_UpdateVec3Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
