// 2000 live particles stepped and turned into a mesh, once per simulated frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::ParticleSystem* MakeSystem(engine::ParticleSimulationSpace space) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("Particles");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // The cap equals rate times lifetime, 200 per second x 10 s = 2000, so a change to one of the
    // three needs the others to match.
    ps->main.maxParticles = 2000;
    ps->main.startLifetime = 10;
    ps->main.startSpeed = {20, 80};
    ps->main.startSize = {4, 12};
    ps->main.startRotation = {0, 360};
    ps->main.gravityModifier = 3;
    ps->main.simulationSpace = space;
    ps->emission.rateOverTime = 200;  // 2000 alive in the steady state
    ps->shape.type = engine::ParticleShapeType::Circle;
    ps->shape.radius = 50;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.alphaKeys = {{1, 0}, {0, 1}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::AnimationCurve::Linear(1, 0.2f);
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = {-90, 90};
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.damping = 0.3f;
    // Twelve seconds is longer than the 10 s lifetime, so the earliest particles have already
    // expired and births balance deaths before timing starts.
    ps->Simulate(12);
    ps->Play();
    return ps;
}

void StepAndMesh(benchmark::State& state, engine::ParticleSimulationSpace space) {
    engine::Log::SetQuiet(true);
    // Seeded before MakeSystem, which already emits particles while it simulates, so the local and
    // world runs start from the same random sequence.
    engine::Random::Seed(1);
    engine::Engine engine;
    engine::ParticleSystem* ps = MakeSystem(space);
    for (auto _ : state) {
        // The system is stepped directly instead of through engine.Step, which keeps the rest of
        // the frame loop out of the figure.
        ps->Step(1.f / 60);
        // Fetched after every step, so bringing the mesh up to date is timed along with the
        // movement.
        const engine::Mesh& mesh = ps->GetMesh();
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["particles"] = double(ps->ParticleCount());
    // The count after the last step stands for all iterations, which holds only while the system
    // stays in its steady state.
    state.SetItemsProcessed(state.iterations() * ps->ParticleCount());
}

void BM_Particles2000Local(benchmark::State& state) {
    StepAndMesh(state, engine::ParticleSimulationSpace::Local);
}
void BM_Particles2000World(benchmark::State& state) {
    StepAndMesh(state, engine::ParticleSimulationSpace::World);
}
BENCHMARK(BM_Particles2000Local);
BENCHMARK(BM_Particles2000World);

}  // namespace
