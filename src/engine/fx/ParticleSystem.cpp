/*
 * Simulates 2D particles and draws them as textured quads. LateUpdate drives it: after pending
 * sorting and a pending start, Step ages the live particles, drops the dead ones and passes the
 * emitting time to EmitSpan, which calls Spawn for each birth. Each newborn is advanced by the
 * part of the step left after its birth, so emission does not bunch up at frame ends.
 * OnPopulateMesh turns the list into a mesh, and CheckStopped runs the stop action once emission
 * has ended and the list is empty.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MotionPreference.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kMinDuration = 0.05f;  // a looping cycle of no length would never end a step
// With a lifetime of 0, a particle of age 0 would already count as dead and never be added.
constexpr float kMinLifetime = 1e-4f;
constexpr float kSimulateChunk = 1.f / 30;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vec2 Normalized(Vec2 v) {
    float len = v.Length();
    // A zero vector stays zero instead of dividing by 0; as a shape direction it gives particles
    // no starting speed unless the direction is randomised.
    return len > 0 ? v / len : Vec2{};
}

Vec2 RandomUnit() {
    float a = Random::Range(0.f, 360.f) * kDeg2Rad;
    return {std::cos(a), std::sin(a)};
}
}  // namespace

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::Awake() {
    // Particles decorate; they never catch the pointer.
    SetRaycastTarget(false);
}

void ParticleSystem::OnUIEnable() {
    Graphic::OnUIEnable();
    // Only notes the wish to play; LateUpdate acts on it, so settings filled in after enabling but
    // before then still count.
    m_PlayOnEnable = true;
}

void ParticleSystem::OnUIDisable() {
    // A hidden system starts afresh when shown again; hiding is not a stop the stop action answers.
    m_StopPending = false;
    m_PlayOnEnable = false;
    m_Playing = m_Emitting = m_Paused = false;
    m_Particles.clear();
}

void ParticleSystem::LateUpdate() {
    // Sorting set before the object was under a canvas is tried again each frame until it can be
    // applied.
    if (m_SortingSet && !m_SortingApplied) ApplySorting();
    if (m_PlayOnEnable) {
        m_PlayOnEnable = false;
        if (main.playOnAwake) Play();
    }
    Step(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Resets the emission clock but keeps live particles, so a new run can overlap the tail of the
// last one. It also arms the stop action for one use.
void ParticleSystem::Restart() {
    m_Time = 0;
    m_DelayLeft = std::max(0.f, main.startDelay);
    m_RateCarry = 0;
    m_BurstsDone.assign(emission.bursts.size(), 0);
    m_Playing = m_Emitting = true;
    m_StopPending = true;
}

void ParticleSystem::Play() {
    m_PlayOnEnable = false;
    m_Paused = false;
    // Playing lasts until the final particle dies, so a call during that tail, or on a paused
    // system, only lifts the pause.
    if (m_Playing) return;
    Restart();
}

void ParticleSystem::Stop(bool clear) {
    m_PlayOnEnable = false;
    // Particles that are not cleared live on, as Step checks only the pause; lifting the pause
    // lets them age out and the stop action follow the last one.
    m_Playing = m_Emitting = m_Paused = false;
    if (clear) m_Particles.clear();
    SetVerticesDirty();
    CheckStopped();
}

void ParticleSystem::Pause() {
    m_PlayOnEnable = false;
    m_Paused = true;
}

void ParticleSystem::Clear() {
    m_Particles.clear();
    SetVerticesDirty();
    CheckStopped();
}

void ParticleSystem::Emit(int count) {
    // Works whether or not the system is playing, and the particle limit still applies. It does
    // not arm the stop action.
    for (int i = 0; i < count; ++i) Spawn(0);
    SetVerticesDirty();
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    m_PlayOnEnable = false;
    if (restart) {
        m_Particles.clear();
        Restart();
    }
    m_Paused = false;
    // Small steps keep damping and emission times close to what frame-by-frame play gives.
    for (float left = std::max(0.f, seconds); left > 0; left -= kSimulateChunk)
        Step(std::min(left, kSimulateChunk));
    // Leaves the result frozen on screen; Play continues from here if the run has not ended.
    m_Paused = true;
}

void ParticleSystem::Step(float dt) {
    if (m_Paused || dt <= 0) return;
    // The simulation speed scales ages, motion and emission alike; a negative speed counts as 0
    // and freezes the system.
    dt *= std::max(0.f, main.simulationSpeed);
    if (dt <= 0) return;
    // Remembered so that the mesh is also rebuilt in the step where the last particle dies;
    // otherwise its quad would stay on screen.
    bool had = !m_Particles.empty();
    // Must come before emission: Spawn advances newborns itself, so ageing the list afterwards
    // would move them twice.
    for (Particle& p : m_Particles) Integrate(p, dt);
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (m_Emitting) {
        double left = dt;
        // The delay uses up only its own part of the step: with 0.02 s left and a step of 0.05 s,
        // 0.03 s go to emission.
        if (m_DelayLeft > 0) {
            double wait = std::min(m_DelayLeft, left);
            m_DelayLeft -= wait;
            left -= wait;
        }
        while (left > 0 && m_Emitting) left = EmitSpan(left);
    }
    if (had || !m_Particles.empty()) SetVerticesDirty();
    // Kept last because the stop action may disable or destroy the object.
    CheckStopped();
}

// Emits for the part of `left` that fits in the current cycle and returns the rest, so Step can
// run several short cycles in one long step.
double ParticleSystem::EmitSpan(double left) {
    const double duration = std::max(kMinDuration, main.duration);
    double end = m_Time + left;
    bool cycleEnds = end >= duration;
    if (cycleEnds) end = duration;
    const double used = end - m_Time;
    if (emission.enabled) {
        if (emission.rateOverTime > 0) {
            const double rate = emission.rateOverTime;
            double owed = m_RateCarry + rate * used;
            int n = int(std::floor(owed));
            for (int k = 0; k < n; ++k) {
                // Births fall where the running total reaches a whole number. At rate 10 with a
                // carry of 0.4, a span of 0.2 s owes 2.4: two births, 0.06 and 0.16 s in, and 0.4
                // carried on.
                double born = m_Time + (k + 1 - m_RateCarry) / rate;
                // Measured against the whole of `left`, so a birth before a cycle end also lives
                // through the time after it.
                Spawn(left - (born - m_Time));
            }
            // The fraction also survives the end of a cycle, which keeps the rate even across
            // loops.
            m_RateCarry = owed - n;
        }
        // The burst list may change during play; entries added at the end start with no repeats
        // done.
        if (m_BurstsDone.size() != emission.bursts.size()) m_BurstsDone.resize(emission.bursts.size(), 0);
        for (size_t i = 0; i < emission.bursts.size(); ++i) {
            const ParticleBurst& b = emission.bursts[i];
            for (int& done = m_BurstsDone[i]; done < b.cycles; ++done) {
                // Time 1 with 3 cycles and interval 0.5 fires at 1, 1.5 and 2. The done count
                // keeps a repeat from firing twice in a cycle.
                double at = b.time + double(done) * std::max(0.f, b.interval);
                // The end of the span is excluded, so a burst exactly on it waits for the next
                // span.
                if (at >= end) break;
                // A burst whose time has already passed is born at the start of this span, not
                // before it.
                for (int c = 0; c < b.count; ++c) Spawn(left - std::max(0.0, at - m_Time));
            }
        }
    }
    m_Time = end;
    left -= used;
    if (cycleEnds) {
        if (main.looping) {
            m_Time = 0;
            std::fill(m_BurstsDone.begin(), m_BurstsDone.end(), 0);
        } else {
            // Ends emission only; the system stays playing until CheckStopped sees the last
            // particle gone.
            m_Emitting = false;
        }
    }
    return left;
}

void ParticleSystem::Spawn(double leftover) {
    // Births above the limit are dropped, not saved for later.
    if (int(m_Particles.size()) >= main.maxParticles) return;
    Vec2 pos, dir;
    Color shapeColor = Color::White();
    if (!SpawnShape(pos, dir, shapeColor)) return;
    Particle p;
    float speed = main.startSpeed.Evaluate();
    p.lifetime = std::max(kMinLifetime, main.startLifetime.Evaluate());
    p.size = main.startSize.Evaluate();
    p.rotation = main.startRotation.Evaluate();
    p.color = Multiply(main.startColor.Evaluate(), shapeColor);
    p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Evaluate() : 0;
    p.position = pos;
    p.velocity = dir * speed;
    // World particles take the object's position, turn and scale once, at birth; later moves of
    // the object leave them behind.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
        p.position = m.MultiplyPoint(Vec3(pos)).xy();
        p.velocity = m.MultiplyVector(Vec3(p.velocity)).xy();
    }
    // Born part-way through the step: live only the rest of it.
    Integrate(p, float(std::max(0.0, leftover)));
    // A particle whose whole life fits in the rest of the step is never stored.
    if (p.age < p.lifetime) m_Particles.push_back(p);
}

void ParticleSystem::Integrate(Particle& p, float dt) const {
    if (dt <= 0) return;
    p.age += dt;
    // Gravity acts along -y of the space the particles live in: the object's own for Local, the
    // world's for World.
    p.velocity.y -= kGravity * main.gravityModifier * dt;
    Vec2 v = p.velocity;
    if (velocityOverLifetime.enabled) {
        // Exponential decay makes step size irrelevant to the drag: two steps of 0.1 s slow a
        // particle as much as one of 0.2 s.
        p.velocity *= std::exp(-std::max(0.f, velocityOverLifetime.damping) * dt);
        // The linear part moves the particle but is not stored in its velocity, so it neither
        // builds up nor gets damped.
        v = p.velocity + velocityOverLifetime.linear;
    }
    p.position += v * dt;
    p.rotation += p.angularVelocity * dt;
}

// Picks a birth point, direction and tint in local space. False means that a texture shape has no
// usable pixel and nothing should be born.
bool ParticleSystem::SpawnShape(Vec2& pos, Vec2& dir, Color& color) {
    const ParticleShapeModule& s = shape;
    pos = s.position;
    dir = Normalized(s.direction);
    if (!s.enabled) return true;
    switch (s.type) {
        case ParticleShapeType::Point:
            break;
        case ParticleShapeType::Box:
            pos += Vec2{(Random::Value() - 0.5f) * s.boxSize.x, (Random::Value() - 0.5f) * s.boxSize.y};
            break;
        case ParticleShapeType::Circle: {
            float a = Random::Range(0.f, std::clamp(s.arc, 0.f, 360.f)) * kDeg2Rad;
            // The square root spreads births evenly over the area: a quarter of the draws land
            // within half the radius, which is a quarter of the disc.
            float r = s.emitFromEdge ? s.radius : s.radius * std::sqrt(Random::Value());
            Vec2 out{std::cos(a), std::sin(a)};
            pos += out * r;
            dir = out;
            break;
        }
        case ParticleShapeType::Texture: {
            if (!PrepareTextureShape()) return false;
            const Sprite& sp = *s.sprite;
            // Draws among the pixels above the threshold only, each equally likely, so no draw is
            // wasted on a hole.
            Int2 at = ShapePixel(uint32_t(Random::Range(0, int32_t(m_ShapeRowEnds.back()))));
            int px = at.x, py = at.y;
            Vec2 pixels{float(m_CropW), float(m_CropH)};
            // Both sizes must be positive, or the cropped pixel size is used for both axes.
            Vec2 size = (s.size.x > 0 && s.size.y > 0) ? s.size : pixels;
            // Anywhere inside the pixel, so a dense picture does not show its grid.
            float u = (float(px) + Random::Value()) / pixels.x, v = (float(py) + Random::Value()) / pixels.y;
            pos += Vec2{(u - sp.pivot.x) * size.x, (v - sp.pivot.y) * size.y};
            if (s.useTextureColor) {
                int tx = m_CropX + px;
                // Crop rows count from the bottom and GetPixel's from the other end: in a texture
                // 64 high, row 0 is read as 63.
                int ty = sp.texture->Height() - 1 - (m_CropY + py);
                color = sp.texture->GetPixel(tx, ty);
            }
            break;
        }
    }
    if (s.randomDirectionAmount > 0) {
        Vec2 mixed = Lerp(dir, RandomUnit(), Clamp01(s.randomDirectionAmount));
        // Opposite directions can cancel out: (0, 1) and (0, -1) mixed half and half give zero,
        // which has no direction, so a random one is used.
        dir = mixed.Length() > 1e-4f ? Normalized(mixed) : RandomUnit();
    }
    return true;
}

// Builds the table that ShapePixel searches and reuses it while sprite, texture, rect and
// threshold stay the same. Pixels edited in place are not part of that key.
bool ParticleSystem::PrepareTextureShape() {
    const Sprite* sp = shape.sprite.get();
    if (!sp || !sp->texture) {
        if (!m_ShapeWarned) Log::Warning("particles", "texture shape without a sprite: nothing is emitted");
        // Keeps the warning to one until the table is next rebuilt, as this runs for every birth.
        m_ShapeWarned = true;
        return false;
    }
    if (sp == m_ShapeSprite && sp->texture == m_ShapeTexture.lock() && sp->rect == m_ShapeKey &&
        shape.alphaThreshold == m_ShapeThreshold)
        return !m_ShapeRowEnds.empty() && m_ShapeRowEnds.back() > 0;
    m_ShapeSprite = sp;
    // Held weakly, so the cache does not keep the texture alive; once it is freed, the lock gives
    // null and cannot match a new one.
    m_ShapeTexture = sp->texture;
    m_ShapeKey = sp->rect;
    m_ShapeThreshold = shape.alphaThreshold;
    m_ShapeWarned = false;
    m_ShapeRowEnds.clear();
    // Whole pixels of the sprite rect that lie on the texture (rows counted from the bottom).
    const Texture& tex = *sp->texture;
    int x0 = std::max(0, int(std::lround(sp->rect.x))), y0 = std::max(0, int(std::lround(sp->rect.y)));
    int x1 = std::min(tex.Width(), int(std::lround(sp->rect.XMax())));
    int y1 = std::min(tex.Height(), int(std::lround(sp->rect.YMax())));
    m_CropX = x0;
    m_CropY = y0;
    m_CropW = std::max(0, x1 - x0);
    m_CropH = std::max(0, y1 - y0);
    m_ShapeRowEnds.reserve(size_t(m_CropH));
    uint32_t count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            if (tex.GetPixel(x, tex.Height() - 1 - y).a > m_ShapeThreshold) ++count;
        // Running totals: rows with 3, 0 and 2 usable pixels store 3, 3, 5.
        m_ShapeRowEnds.push_back(count);
    }
    if (count == 0) {
        Log::Warning("particles", "texture shape has no pixel above the alpha threshold: nothing is emitted");
        m_ShapeWarned = true;
    }
    return count > 0;
}

// Finds the n-th usable pixel in crop coordinates; n must be below the last total, or there is no
// row to find.
Int2 ParticleSystem::ShapePixel(uint32_t n) const {
    // The first total above n marks the row and skips empty ones: with totals 3, 3, 5, n = 3 gives
    // row 2 and k = 0, its first usable pixel.
    auto row = std::upper_bound(m_ShapeRowEnds.begin(), m_ShapeRowEnds.end(), n);
    int y = int(row - m_ShapeRowEnds.begin());
    uint32_t before = y > 0 ? m_ShapeRowEnds[size_t(y - 1)] : 0;
    uint32_t k = n - before;
    if (*row - before == uint32_t(m_CropW)) return {int32_t(k), y};  // a row without holes
    const Texture& tex = *m_ShapeSprite->texture;
    int ty = tex.Height() - 1 - (m_CropY + y);
    // k drops only on usable pixels, because the threshold test comes first.
    for (int x = 0; x < m_CropW; ++x)
        if (tex.GetPixel(m_CropX + x, ty).a > m_ShapeThreshold && k-- == 0) return {x, y};
    // Reached only if the row now has fewer usable pixels than were counted.
    return {0, y};
}

void ParticleSystem::CheckStopped() {
    if (!m_StopPending || m_Emitting || !m_Particles.empty()) return;
    // Cleared before the action, which may call back in: hiding the object resets the system, and
    // a receiver may call Play, which arms it again.
    m_StopPending = false;
    m_Playing = false;
    GameObject* go = GetGameObject();
    if (!go) return;
    switch (main.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            go->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Object::Destroy(go);
            break;
        case ParticleStopAction::Callback:
            // The count is read again on each pass, since a receiver may add components.
            for (size_t i = 0; i < go->ComponentCount(); ++i) {
                Component* c = go->ComponentAt(i);
                if (auto* r = dynamic_cast<ParticleSystemStoppedReceiver*>(c); r && c->IsActiveAndEnabled())
                    r->OnParticleSystemStopped();
            }
            break;
    }
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float s = p.size;
    if (sizeOverLifetime.enabled) s *= sizeOverLifetime.size.Evaluate(NormalizedAge(p));
    return s;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.color;
    if (colorOverLifetime.enabled) c = Multiply(c, colorOverLifetime.color.Evaluate(NormalizedAge(p)));
    return c;
}

void ParticleSystem::SetSortingLayer(SortingLayer layer) {
    m_SortingLayer = layer;
    m_SortingSet = true;
    ApplySorting();
}

void ParticleSystem::SetSortingLayerName(const std::string& name) {
    SortingLayer layer;
    if (!SortingLayerFromName(name, layer)) {
        Log::Warning("particles", "unknown sorting layer \"" + name + "\"");
        // An unknown name leaves the current layer as it was.
        return;
    }
    SetSortingLayer(layer);
}

void ParticleSystem::SetSortingOrder(int32_t order) {
    m_SortingOrder = order;
    m_SortingSet = true;
    ApplySorting();
}

void ParticleSystem::ApplySorting() {
    // Stays false on the early returns below, which is what makes LateUpdate try again.
    m_SortingApplied = false;
    GameObject* go = GetGameObject();
    if (!go || !go->TransformAs<RectTransform>()) return;
    auto* canvas = go->GetComponent<Canvas>();
    if (!canvas) {
        // Only inside a canvas: on its own the new canvas would be a root and fill the screen.
        GameObject* parent = go->Parent();
        if (!parent || !parent->GetComponentInParent<Canvas>()) return;
        canvas = go->AddComponent<Canvas>();
        if (!canvas) return;
    }
    // A canvas already on the object is reused and its sorting overwritten.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(m_SortingLayer);
    canvas->SetSortingOrder(m_SortingOrder);
    m_SortingApplied = true;
}

std::shared_ptr<Texture> ParticleSystem::DefaultTexture() {
    // Never freed: a destructor at exit could run after the renderer that holds its GPU copy is gone.
    static const auto* dot = new std::shared_ptr<Texture>([] {
        constexpr int kSize = 32;
        auto t = Texture::Create(kSize, kSize, "particle-dot");
        if (!t) return t;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Maps pixel centres to the range -1 to 1: x = 0 becomes -0.96875.
                float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
                float a = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                // The smoothstep curve flattens the fade at the centre and the rim: 0.25 becomes
                // about 0.16, while 0.5 stays 0.5.
                t->SetPixel(x, y, Color::White().WithAlpha(a * a * (3 - 2 * a)));
            }
        t->MarkDirty();
        return t;
    }());
    return *dot;
}

const Texture* ParticleSystem::MainTexture() const {
    // The raw pointer outlives this call because the renderer settings or the static default own
    // the texture.
    return renderer.texture ? renderer.texture.get() : DefaultTexture().get();
}

void ParticleSystem::OnPopulateMesh(Mesh& mesh, const UIRect& /*rect*/) {
    mesh.texture = renderer.texture ? renderer.texture : DefaultTexture();
    // Reduced motion hides the particles but does not stop the simulation, so stop actions still
    // arrive.
    if (m_Particles.empty() || MotionPreference::Reduced()) return;
    const bool world = main.simulationSpace == ParticleSimulationSpace::World;
    // The mesh is in the object's local space, so world particles are brought back through the
    // inverse matrix.
    Matrix4x4 toLocal = world ? GetTransform()->WorldToLocalMatrix() : Matrix4x4::Identity();
    const Color tint = GetColor();
    const UIRect& uv = renderer.uv;
    const Vec2 uvs[4] = {
        {uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
    const Vec2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    // Sized once and written in place: this runs for every particle every frame.
    mesh.vertices.resize(m_Particles.size() * 4);
    mesh.indices.resize(m_Particles.size() * 6);
    Vertex* vert = mesh.vertices.data();
    int* idx = mesh.indices.data();
    int base = 0;
    for (const Particle& p : m_Particles) {
        Color c = Multiply(CurrentColor(p), tint);
        // Invisible particles take no quad, so `base` counts only what was written.
        if (c.a <= 0) continue;
        float size = CurrentSize(p);
        // Size is folded into the sine and cosine, and an unrotated particle skips the
        // trigonometry.
        float cs = size, sn = 0;
        if (p.rotation != 0) {
            float rad = p.rotation * kDeg2Rad;
            cs = std::cos(rad) * size;
            sn = std::sin(rad) * size;
        }
        for (int i = 0; i < 4; ++i) {
            Vec2 k = corners[i];
            Vec3 v{p.position.x + k.x * cs - k.y * sn, p.position.y + k.x * sn + k.y * cs, 0};
            if (world) v = toLocal.MultiplyPoint(v);
            *vert++ = {v, c, uvs[i]};
        }
        // Two triangles share the diagonal from corner 0 to corner 2.
        for (int i : {0, 1, 2, 2, 3, 0}) *idx++ = base + i;
        base += 4;
    }
    // Cuts off the room of skipped particles: with 3 of 5 drawn, 20 vertices shrink to 12 and 30
    // indices to 18.
    mesh.vertices.resize(size_t(base));
    mesh.indices.resize(size_t(base / 4 * 6));
}

}  // namespace engine
