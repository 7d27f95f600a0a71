// Cost of building a form body like the game server's balance report.
#include <benchmark/benchmark.h>

#include "engine/net/HttpRequest.h"

static void BM_EncodeForm(benchmark::State& state) {
    engine::FormFields fields;
    fields.Set("device_id", "3f2a9c0d5e6b7a8190fedcba98765432");
    fields.Set("balance", "12.35");
    fields.Set("email", "player+cash@example.org");
    fields.Set("note", "Grüße & thanks = 100%");
    for (auto _ : state) benchmark::DoNotOptimize(engine::HttpRequest::EncodeForm(fields));
}
BENCHMARK(BM_EncodeForm);
