#pragma once
// ParticleSystem: emits, simulates and draws 2D particles. It is a UI graphic: under a canvas its
// particles are drawn as one mesh of quads in its turn (a soft round dot unless the renderer module
// names a texture). Simulation runs in LateUpdate, after tweens moved the emitter, and draws from the
// engine's random numbers only, so a seeded run repeats exactly.
//
//   auto* ps = go->AddComponent<engine::ParticleSystem>();   // plays at once (playOnAwake)
//   ps->main.startLifetime = {0.5f, 1.f};
//   ps->emission.bursts.push_back({0, 30});
//   ps->colorOverLifetime.enabled = true;
//   ps->colorOverLifetime.color.alphaKeys = {{1, 0}, {0, 1}};
//
// The sorting layer and order, once set, put the system on its own override-sorting canvas (added to
// its object) so it can draw above or below the canvas it lives in.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/ParticleModules.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Implemented by components that want to hear that a system with stop action Callback stopped.
class ParticleSystemStoppedReceiver {
public:
    virtual ~ParticleSystemStoppedReceiver() = default;
    virtual void OnParticleSystemStopped() = 0;
};

struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    float size = 1;
    Color color;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Graphic {
public:
    // Acceleration of gravityModifier 1, in units per second squared.
    static constexpr float kGravity = 9.81f;

    ParticleSystem();

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleVelocityModule velocityOverLifetime;
    ParticleSizeModule sizeOverLifetime;
    ParticleColorModule colorOverLifetime;
    ParticleRotationModule rotationOverLifetime;
    ParticleRendererModule renderer;

    // Starts emitting from the beginning of a cycle; resumes a paused system; nothing if already playing.
    void Play();
    // Stops emitting; live particles fade out on their own unless `clear` removes them now.
    void Stop(bool clear = false);
    // Freezes emission and particles until Play.
    void Pause();
    // Removes every particle (emission goes on).
    void Clear();
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Advances the system by `seconds` at once (from the start of a fresh play when `restart`), then
    // leaves it paused; Play resumes from there.
    void Simulate(float seconds, bool restart = true);

    // Played and not stopped: emitting, or waiting for the last particles of a finished cycle.
    bool IsPlaying() const { return m_Playing && !m_Paused; }
    bool IsPaused() const { return m_Paused; }
    bool IsEmitting() const { return m_Emitting && !m_Paused; }
    // Emitting or any particle alive.
    bool IsAlive() const { return m_Emitting || !m_Particles.empty(); }
    int ParticleCount() const { return int(m_Particles.size()); }
    const std::vector<Particle>& Particles() const { return m_Particles; }
    // Seconds into the current cycle (after the start delay).
    float Time() const { return float(m_Time); }

    // Drawing order among canvases (see the header note).
    SortingLayer GetSortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(SortingLayer layer);
    std::string SortingLayerName() const { return engine::SortingLayerName(m_SortingLayer); }
    // Unknown names are logged and ignored.
    void SetSortingLayerName(const std::string& name);
    int32_t SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int32_t order);

    // Advances by dt seconds (what LateUpdate does each frame; tests and benchmarks call it directly).
    void Step(float dt);
    // Normalised age 0..1 of a particle.
    static float NormalizedAge(const Particle& p) { return p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1; }
    // Size and colour of a particle now, with the over-lifetime modules applied.
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    const Texture* MainTexture() const override;
    // The shared soft round dot used when no texture is set.
    static std::shared_ptr<Texture> DefaultTexture();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnUIEnable() override;
    void OnUIDisable() override;
    void OnPopulateMesh(Mesh& mesh, const UIRect& rect) override;

private:
    void Restart();
    // Emission of [m_Time, m_Time + dt) within one cycle; returns the time left over past its end.
    double EmitSpan(double left);
    void Spawn(double leftover);
    void Integrate(Particle& p, float dt) const;
    // Birth position and direction in local space and the colour the shape gives; false: no birth.
    bool SpawnShape(Vec2& pos, Vec2& dir, Color& color);
    bool PrepareTextureShape();
    // The pixel (x, y within the sprite rect) of the n-th opaque pixel of the texture shape.
    Int2 ShapePixel(uint32_t n) const;
    void ApplySorting();
    void CheckStopped();

    std::vector<Particle> m_Particles;
    double m_Time = 0;              // into the current cycle
    double m_DelayLeft = 0;         // start delay still to wait
    double m_RateCarry = 0;         // fraction of a particle owed by rate-over-time
    std::vector<int> m_BurstsDone;  // cycles fired per burst in this cycle
    bool m_Playing = false;
    bool m_Emitting = false;
    bool m_Paused = false;
    bool m_StopPending = false;  // the stop action is still owed for the current play
    bool m_PlayOnEnable =
        false;  // playOnAwake is honoured at the next LateUpdate, once a template set the fields
    bool m_SortingSet = false;
    bool m_SortingApplied = false;
    SortingLayer m_SortingLayer = SortingLayer::Default;
    int32_t m_SortingOrder = 0;

    // Opaque pixels of the texture shape, counted row by row: entry y is how many lie in rows 0..y of
    // the sprite rect (from its bottom). The n-th opaque pixel in row-major order is found from it, so
    // a full-screen picture costs a number per row instead of one per pixel. Rebuilt when the sprite or
    // the threshold changes; the texture is only watched, not kept alive.
    std::vector<uint32_t> m_ShapeRowEnds;
    const Sprite* m_ShapeSprite = nullptr;
    std::weak_ptr<Texture> m_ShapeTexture;
    UIRect m_ShapeKey;                                       // the sprite rect the pixels were taken for
    int m_CropX = 0, m_CropY = 0, m_CropW = 0, m_CropH = 0;  // that rect's whole pixels on the texture
    float m_ShapeThreshold = -1;
    bool m_ShapeWarned = false;
};

}  // namespace engine
