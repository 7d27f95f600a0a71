// Frame-loop costs: one frame over many objects with an empty Update, and handle dereference.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// Update is empty, so the frame benchmark's time is what the engine itself spends on each
// component.
class Empty : public engine::Component {
protected:
    void Update() override {}
};

void BM_FrameEmptyUpdate(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("o")->AddComponent<Empty>();
    engine.Step(1.0 / 60);  // Start runs once, outside the measurement
    for (auto _ : state) engine.Step(1.0 / 60);
    // One item is one object in one frame, so the rates at 1000 and 10000 objects can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameEmptyUpdate)->Arg(1000)->Arg(10000);

void BM_HandleGet(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Handle<engine::GameObject>> handles;
    for (int i = 0; i < 1000; ++i) handles.push_back(engine::GameObject::Create("o")->GetHandle());
    // One iteration resolves all 1000 handles, so its time is for 1000 calls. DoNotOptimize keeps
    // the unused results from being dropped.
    for (auto _ : state)
        for (const auto& h : handles) benchmark::DoNotOptimize(h.Get());
    state.SetItemsProcessed(state.iterations() * int64_t(handles.size()));
}
BENCHMARK(BM_HandleGet);

}  // namespace
