/*
 * Measures what publishing an event to five subscribers costs on the shared event bus, once with a
 * single value and once with a list of two. Both benchmarks empty the bus, register five local
 * counters under one key, publish in the timed loop and empty the bus again. The first clearing
 * keeps leftover subscribers out of the timing. The last is needed because the callbacks are built
 * on the addresses of local objects, which end with the function while the bus lives on.
 */
#include <benchmark/benchmark.h>

#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace {

struct Subscriber {
    int hits = 0;
    void OnEvent(const ws::EventInfo& info) { hits += info.Value.has_value() ? 1 : 2; }
};

// One publication of a long key with a small payload to five subscribers.
void BM_TriggerEventFiveSubscribers(benchmark::State& state) {
    auto& bus = ws::EventManager::Instance();
    bus.RemoveAllEvent();
    Subscriber subs[5];
    for (auto& s : subs)
        bus.RegisterEvent(ws::EventName::UI_EVENT_REFRESH_MONEY_NUM,
                          ws::EventDelegateCallback::Of(&s, &Subscriber::OnEvent));
    for (auto _ : state) bus.TriggerEvent(ws::EventName::UI_EVENT_REFRESH_MONEY_NUM, true);
    benchmark::DoNotOptimize(subs[0].hits);
    bus.RemoveAllEvent();
}
BENCHMARK(BM_TriggerEventFiveSubscribers);

// The several-values form builds one list per publication.
void BM_TriggerEventListFiveSubscribers(benchmark::State& state) {
    auto& bus = ws::EventManager::Instance();
    bus.RemoveAllEvent();
    Subscriber subs[5];
    for (auto& s : subs)
        bus.RegisterEvent(ws::EventName::NET_DRAWALBALANCE_STATE,
                          ws::EventDelegateCallback::Of(&s, &Subscriber::OnEvent));
    for (auto _ : state)
        bus.TriggerEvent(ws::EventName::NET_DRAWALBALANCE_STATE, {std::any(0), std::any(1.5)});
    benchmark::DoNotOptimize(subs[0].hits);
    bus.RemoveAllEvent();
}
BENCHMARK(BM_TriggerEventListFiveSubscribers);

}  // namespace
