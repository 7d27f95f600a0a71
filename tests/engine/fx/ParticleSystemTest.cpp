/*
 * Checks emission, lifetime, motion, appearance and playback control of the particle system by
 * stepping a manual clock and reading the particle list or the mesh. Make() sets up a quiet
 * system, and each test then switches on just what it needs before the first frame, when automatic
 * play begins. Tests that call Emit() themselves turn playOnAwake off so that no other particles
 * mix in. Expected counts follow from rate times time plus the bursts that have come due. Random
 * choices draw on the engine's shared generator, so the seed decides whether a run can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FxFixture.h"
#include "engine/core/MotionPreference.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace fxtest {
namespace {

using engine::Color;
using engine::ParticleBurst;
using engine::ParticleShapeType;
using engine::ParticleStopAction;
using engine::ParticleSystem;

class ParticleTest : public FxTest {
protected:
    // A system that plays on its first frame; particles live long and stand still unless a test says so.
    ParticleSystem* Make(GameObject* parent = nullptr) {
        // The settings may be written after AddComponent because play starts only with the first
        // frame.
        GameObject* go = MakeRect("Particles", parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Far longer than the tests that keep it will run, so a particle count there equals the
        // number emitted.
        ps->main.startLifetime = 100;
        ps->main.startSpeed = 0;
        ps->emission.rateOverTime = 0;
        return ps;
    }
};

// One row of the emission table: the settings, how long to run and the number of particles alive
// at the end.
struct EmissionCase {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    float duration, delay;
    bool looping;
    int maxParticles;
    int frames;  // of 0.25 s
    int expected;
};

TEST_F(ParticleTest, EmitsByRateAndBurstsOverTime) {
    // At rate 8, one second gives 8 particles, and a delay of 0.5 s leaves 4. Looping with a
    // duration of 1, a burst of 4 at time 0 fires at 0, 1 and 2 s within 2.5 s, which makes 12.
    // The burst {0, 2, 3, 0.25f} releases 2 particles three times, 0.25 s apart, which makes 6.
    // The cap of 10 holds for the burst and the rate together.
    const EmissionCase cases[] = {
        {"rate 8 for 1 s", 8, {}, 5, 0, true, 1000, 4, 8},
        {"rate stops after a one-shot cycle", 8, {}, 1, 0, false, 1000, 8, 8},
        {"start delay holds emission back", 8, {}, 5, 0.5f, true, 1000, 4, 4},
        {"bursts at their times", 0, {{0, 5}, {0.5f, 3}}, 5, 0, true, 1000, 1, 5},
        {"second burst after its time", 0, {{0, 5}, {0.5f, 3}}, 5, 0, true, 1000, 3, 8},
        {"bursts repeat every looping cycle", 0, {{0, 4}}, 1, 0, true, 1000, 10, 12},
        {"burst cycles within one cycle", 0, {{0, 2, 3, 0.25f}}, 5, 0, true, 1000, 4, 6},
        {"a one-shot burst does not repeat", 0, {{0, 4}}, 1, 0, false, 1000, 10, 4},
        {"max particles caps rate and bursts", 100, {{0, 50}}, 5, 0, true, 10, 4, 10},
    };
    for (const EmissionCase& c : cases) {
        // Seeded anew so that a case does not depend on how many random numbers the earlier ones
        // used up.
        engine::Random::Seed(3);
        ParticleSystem* ps = Make();
        ps->emission.rateOverTime = c.rate;
        ps->emission.bursts = c.bursts;
        ps->main.duration = c.duration;
        ps->main.startDelay = c.delay;
        ps->main.looping = c.looping;
        ps->main.maxParticles = c.maxParticles;
        Step(0.25, c.frames);
        EXPECT_EQ(ps->ParticleCount(), c.expected) << c.name;
        // A system left over would go on emitting during the following cases.
        engine::Object::DestroyImmediate(ps->GetGameObject());
    }
}

TEST_F(ParticleTest, LifetimeEndsParticlesAndThenTheSystemStops) {
    ParticleSystem* ps = Make();
    ps->main.startLifetime = 1;
    ps->main.duration = 0.5f;
    ps->main.looping = false;
    ps->emission.bursts = {{0, 10}};
    // At 0.75 s the cycle of 0.5 s is over but the particles are not: the system has stopped
    // emitting and still counts as playing.
    Step(0.25, 3);
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    Step(0.25);  // age 1.0: gone
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    // Playing ends in the same frame in which the last particle dies.
    EXPECT_FALSE(ps->IsPlaying());
}

// A system with stop action Callback tells its object's receivers once.
class StopListener : public engine::Component, public engine::ParticleSystemStoppedReceiver {
public:
    // A counter and not a flag, so a second call would be noticed.
    int stopped = 0;
    void OnParticleSystemStopped() override { ++stopped; }
};

TEST_F(ParticleTest, StopActionRunsOnceTheLastParticleDied) {
    for (auto action :
         {ParticleStopAction::Disable, ParticleStopAction::Destroy, ParticleStopAction::Callback}) {
        ParticleSystem* ps = Make();
        GameObject* go = ps->GetGameObject();
        auto* listener = go->AddComponent<StopListener>();
        ps->main.startLifetime = 0.5f;
        ps->main.duration = 0.25f;
        ps->main.looping = false;
        ps->main.stopAction = action;
        ps->emission.bursts = {{0, 3}};
        // The Destroy case leaves go and listener dangling, so after the run the object is reached
        // through the handle.
        auto handle = go->GetHandle();
        // The emission cycle has just ended while the particles have 0.25 s to live: the stop
        // action must wait for them.
        Step(0.25);
        ASSERT_TRUE(handle && go->ActiveSelf()) << int(action);
        EXPECT_EQ(listener->stopped, 0);
        // Runs to 1 s, twice the particle lifetime, so an action that repeated on later frames
        // would be counted.
        Step(0.25, 3);
        switch (action) {
            case ParticleStopAction::Disable:
                EXPECT_FALSE(handle->ActiveSelf());
                break;
            case ParticleStopAction::Destroy:
                EXPECT_FALSE(handle);
                break;
            default:
                // The listener is read only here, where its object still exists.
                EXPECT_EQ(listener->stopped, 1);
                break;
        }
        // Needed for the cases that keep the object; the handle reads null after Destroy.
        if (handle) engine::Object::DestroyImmediate(handle.Get());
    }
}

// Reduced motion: the particles live as before (so whatever waits on them waits as long) but none
// is drawn.
TEST_F(ParticleTest, ReducedMotionSimulatesAsBeforeAndDrawsNothing) {
    ParticleSystem* ps = Make();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 2;
    // A global preference, switched back below so that other tests still draw.
    engine::MotionPreference::SetReduced(true);
    ps->Emit(3);
    // One second of a two second life, so all three particles must still be counted.
    Step(0.5, 2);
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_TRUE(ps->GetMesh().vertices.empty());
    engine::MotionPreference::SetReduced(false);
    Step(0.1, 1);
    // Drawing comes back for the particles that are already alive: three quads of four vertices.
    EXPECT_EQ(ps->GetMesh().vertices.size(), 12u);
}

TEST_F(ParticleTest, ColourAndSizeOverLifetimeAtMidLife) {
    ParticleSystem* ps = Make();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 2;
    ps->main.startSize = 10;
    ps->main.startColor = Color(1, 1, 1, 1);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.colorKeys = {{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}};
    ps->colorOverLifetime.color.alphaKeys = {{1, 0}, {0, 1}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::AnimationCurve::Linear(1, 3);
    ps->Emit(1);
    // One second of a two second life puts the particle at normalized age 0.5.
    Step(0.5, 2);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const engine::Particle& p = ps->Particles()[0];
    EXPECT_FLOAT_EQ(ParticleSystem::NormalizedAge(p), 0.5f);
    ExpectColorNear(ps->CurrentColor(p), Color(0.5f, 0, 0.5f, 0.5f), 1e-4f);
    // The curve multiplies the start size: half-way between 1 and 3 is 2, times 10 gives 20.
    EXPECT_FLOAT_EQ(ps->CurrentSize(p), 20);

    // The drawn quad carries the same colour and size.
    const engine::Mesh& mesh = ps->GetMesh();
    // One particle is one quad: four corners and two triangles.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.indices.size(), 6u);
    ExpectColorNear(mesh.vertices[0].color, Color(0.5f, 0, 0.5f, 0.5f), 1e-4f, "vertex colour");
    // Vertices 0 and 2 are opposite corners, so their difference is the full width and height.
    EXPECT_NEAR(mesh.vertices[2].pos.x - mesh.vertices[0].pos.x, 20, 1e-3f);
    EXPECT_NEAR(mesh.vertices[2].pos.y - mesh.vertices[0].pos.y, 20, 1e-3f);
    EXPECT_TRUE(mesh.texture != nullptr);  // the soft dot
}

struct TextureShapeCase {
    const char* name;
    engine::UIRect rect;  // sprite rect, texture pixels from the bottom-left
    // The packed colours that must turn up among the particles; an empty set means nothing can be
    // emitted.
    std::set<uint32_t> colours;
};

// The packed colour of a particle, to compare with the pixels it came from.
uint32_t Pack(Color c) {
    auto b = [](float v) { return uint32_t(std::lround(v * 255)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

TEST_F(ParticleTest, TextureShapeEmitsOnlyFromOpaquePixelsWithTheirColours) {
    // 4 x 4 picture: three opaque pixels, one faint one (below the threshold), the rest clear.
    auto tex = engine::Texture::Create(4, 4, "dots");
    ASSERT_TRUE(tex);
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    // Pixel rows count from the top, while the sprite rects below count from the bottom. Pixel (3,
    // 3) is therefore in the rect {2, 0, 2, 2}, and the faint pixel (2, 1) is in {2, 2, 2, 2}.
    tex->SetPixel(0, 0, red);    // top-left
    tex->SetPixel(3, 3, green);  // bottom-right
    tex->SetPixel(1, 2, blue);
    tex->SetPixel(2, 1, Color(1, 1, 1, 0.3f));
    const TextureShapeCase cases[] = {
        {"whole picture", {0, 0, 4, 4}, {Pack(red), Pack(green), Pack(blue)}},
        {"bottom-right quarter", {2, 0, 2, 2}, {Pack(green)}},
        {"top-right quarter holds only the faint pixel", {2, 2, 2, 2}, {}},
    };
    for (const TextureShapeCase& c : cases) {
        ParticleSystem* ps = Make();
        ps->main.playOnAwake = false;
        ps->shape.type = ParticleShapeType::Texture;
        ps->shape.sprite = engine::Sprite::Create(tex, c.rect);
        ps->shape.size = {c.rect.width * 10, c.rect.height * 10};  // 10 units per pixel
        // With at most three pixels to choose from, 300 particles practically ensure that each one
        // is hit.
        ps->Emit(300);
        std::set<uint32_t> seen;
        for (const engine::Particle& p : ps->Particles()) {
            seen.insert(Pack(p.color));
            // The particle sits inside its pixel: which pixel follows from the position.
            int px = int(std::floor((p.position.x + c.rect.width * 5) / 10));
            int py = int(std::floor((p.position.y + c.rect.height * 5) / 10));
            // Turns the position back into a pixel and flips the row. In the whole picture,
            // position (12, -15) gives px = 3 and py = 0, counted from the bottom, which is pixel
            // (3, 3) and must be green.
            Color pixel = tex->GetPixel(int(c.rect.x) + px, 3 - (int(c.rect.y) + py));
            EXPECT_EQ(Pack(p.color), Pack(pixel)) << c.name << " at " << p.position.x << "," << p.position.y;
        }
        EXPECT_EQ(seen, c.colours) << c.name;
        if (c.colours.empty()) {
            // With no pixel to start from, Emit adds nothing instead of falling back to another
            // spot.
            EXPECT_EQ(ps->ParticleCount(), 0) << c.name;
        }
        engine::Object::DestroyImmediate(ps->GetGameObject());
    }
    // Only the case with the faint pixel warns, and it does so once for the whole Emit call.
    EXPECT_EQ(m_Log.Take("[warning] particles: texture shape has no pixel above the alpha threshold"), 1u);
}

// A picture without holes (the background the scenery change dissolves) takes every pixel, and the
// system does not keep the picture once its sprite has gone.
TEST_F(ParticleTest, AnOpaquePictureEmitsFromEveryPixelAndIsNotKeptAlive) {
    auto tex = engine::Texture::Create(3, 2, "opaque");
    ASSERT_TRUE(tex);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) tex->SetPixel(x, y, Color(float(x) / 2, float(y), 0.5f));
    // Watches the picture without owning it.
    std::weak_ptr<engine::Texture> watch = tex;
    ParticleSystem* ps = Make();
    ps->main.playOnAwake = false;
    ps->shape.type = ParticleShapeType::Texture;
    // Moved and not copied, so that this test keeps no reference of its own and the sprite alone
    // holds the picture.
    ps->shape.sprite = engine::Sprite::Create(std::move(tex));
    ps->shape.size = {30, 20};  // 10 units per pixel
    // Has to run before the sprite is dropped: it makes the system read the pixels, which is when
    // it could take hold of the texture.
    ps->Emit(300);
    std::set<uint32_t> seen;
    for (const engine::Particle& p : ps->Particles()) {
        // Positions are centred on the emitter, so half of the 30 x 20 area is added before
        // dividing by 10 units per pixel.
        int px = int(std::floor((p.position.x + 15) / 10)), py = int(std::floor((p.position.y + 10) / 10));
        Color pixel = ps->shape.sprite->texture->GetPixel(px, 1 - py);
        EXPECT_EQ(Pack(p.color), Pack(pixel)) << p.position.x << "," << p.position.y;
        seen.insert(Pack(p.color));
    }
    // Red takes the values 0, 0.5 and 1 and green 0 and 1, so the six pixels have six different
    // colours.
    EXPECT_EQ(seen.size(), 6u);
    ps->shape.sprite = nullptr;
    EXPECT_TRUE(watch.expired());
    engine::Object::DestroyImmediate(ps->GetGameObject());
}

TEST_F(ParticleTest, StopPauseClearAndPlay) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 8;
    Step(0.25, 2);
    // 0.5 s at rate 8.
    ASSERT_EQ(ps->ParticleCount(), 4);

    ps->Pause();
    Step(0.25, 2);
    // While paused the particles stay and no new ones come.
    EXPECT_EQ(ps->ParticleCount(), 4);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();  // resumes, not restarts
    Step(0.25);
    EXPECT_EQ(ps->ParticleCount(), 6);
    // Half a second before the pause plus one frame after it; the paused frames do not count. A
    // restart would show 0.25 here.
    EXPECT_FLOAT_EQ(ps->Time(), 0.75f);

    ps->Stop();  // particles stay, emission ends
    Step(0.25);
    EXPECT_EQ(ps->ParticleCount(), 6);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());

    ps->Play();
    ps->Clear();  // emission goes on
    // Clear takes the particles away at once but leaves the system playing, so the next frame adds
    // 0.25 * 8 = 2.
    EXPECT_EQ(ps->ParticleCount(), 0);
    Step(0.25);
    EXPECT_EQ(ps->ParticleCount(), 2);

    // With true the living particles go as well, in contrast to the plain Stop above.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    Step(0.25);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, StopBeforeTheFirstFrameKeepsPlayOnAwakeFromStarting) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 8;
    // No frame has run yet, so this must cancel the start that is still pending and not just end a
    // running one.
    ps->Stop();
    Step(0.25, 2);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleTest, HidingClearsAndShowingPlaysAgain) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 8;
    Step(0.25, 2);
    ps->GetGameObject()->SetActive(false);
    // Hiding drops the particles right away, without waiting for a frame.
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->GetGameObject()->SetActive(true);
    Step(0.25);
    EXPECT_EQ(ps->ParticleCount(), 2);
    // The clock starts at zero again: a resumed system would read 0.75.
    EXPECT_FLOAT_EQ(ps->Time(), 0.25f);
}

TEST_F(ParticleTest, SimulationRepeatsUnderTheSameSeed) {
    auto run = [&] {
        // Seeded inside the lambda, so both runs draw the same sequence of random numbers.
        engine::Random::Seed(42);
        ParticleSystem* ps = Make();
        // Two values give a range from which each particle draws its own, so lifetime, speed and
        // size all depend on the random sequence.
        ps->main.startLifetime = {0.5f, 2};
        ps->main.startSpeed = {10, 50};
        ps->main.startSize = {1, 4};
        ps->main.gravityModifier = 2;
        ps->emission.rateOverTime = 30;
        ps->shape.type = ParticleShapeType::Box;
        ps->shape.boxSize = {100, 20};
        ps->shape.randomDirectionAmount = 0.5f;
        // Advances the system by itself without an engine frame and leaves it paused.
        ps->Simulate(1.5f);
        // Copied out because the system that owns the list is destroyed before the lambda returns.
        std::vector<engine::Particle> out = ps->Particles();
        EXPECT_TRUE(ps->IsPaused());
        engine::Object::DestroyImmediate(ps->GetGameObject());
        return out;
    };
    auto a = run(), b = run();
    // Guards against two empty or tiny runs, which would match without proving much.
    ASSERT_GT(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, not within a tolerance: the same seed and steps must give the same
        // bits.
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
    }
}

TEST_F(ParticleTest, MotionFollowsSpeedGravityAndDamping) {
    ParticleSystem* ps = Make();
    ps->main.playOnAwake = false;
    // A point shape with a fixed direction takes chance out of the path: 10 units per second for 1
    // s ends at x = 10.
    ps->shape.type = ParticleShapeType::Point;
    ps->shape.direction = {1, 0};
    ps->main.startSpeed = 10;
    ps->Emit(1);
    Step(0.5, 2);
    EXPECT_NEAR(ps->Particles()[0].position.x, 10, 1e-4f);

    ps->Clear();
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 1;
    ps->Emit(1);
    Step(0.5, 2);
    // Semi-implicit steps of 0.5 s: v = -g/2 then -g; y = -(g/2 + g) / 2.
    EXPECT_NEAR(ps->Particles()[0].position.y, -0.75f * ParticleSystem::kGravity, 1e-3f);

    // Damping slows particles by the same amount whatever the frame length.
    ps->main.gravityModifier = 0;
    // Gravity is off again, so damping alone changes the velocity.
    ps->main.startSpeed = 10;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.damping = 1;
    for (double dt : {0.5, 0.25, 0.1}) {
        ps->Clear();
        ps->Emit(1);
        // Rounded so that each frame length adds up to one second: 2, 4 and 10 frames.
        Step(dt, int(std::lround(1 / dt)));
        // Exponential decay with damping 1 over 1 s leaves 10 / e, about 3.68. Taking off a fixed
        // share per frame would give a different result for each dt.
        EXPECT_NEAR(ps->Particles()[0].velocity.x, 10 * std::exp(-1.f), 1e-3f) << dt;
    }
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    for (auto space : {engine::ParticleSimulationSpace::Local, engine::ParticleSimulationSpace::World}) {
        ParticleSystem* ps = Make();
        ps->main.playOnAwake = false;
        ps->main.simulationSpace = space;
        ps->shape.type = ParticleShapeType::Point;
        auto* rt = ps->GetGameObject()->TransformAs<RectTransform>();
        rt->SetAnchoredPosition({100, 0});
        // Emitted at x = 100, before the emitter moves on to 300; the order of these two calls is
        // what the test is about.
        ps->Emit(1);
        rt->SetAnchoredPosition({300, 0});
        Step(0.25);
        const engine::Mesh& mesh = ps->GetMesh();
        ASSERT_EQ(mesh.vertices.size(), 4u);
        float centreX =
            (mesh.vertices[0].pos.x + mesh.vertices[2].pos.x) / 2;  // in the emitter's local space
        bool world = space == engine::ParticleSimulationSpace::World;
        // A world space particle stays at 100, which is 100 - 300 = -200 as seen from the emitter.
        // A local one moves along and stays at 0.
        EXPECT_NEAR(centreX, world ? -200 : 0, 1e-3f) << (world ? "world" : "local");
        engine::Object::DestroyImmediate(ps->GetGameObject());
    }
}

TEST_F(ParticleTest, SortingLayerGivesTheSystemItsOwnCanvasInsideACanvas) {
    GameObject* root = MakeRect("Canvas");
    // Needed above the system: only inside a canvas does a sorting layer lead to a nested one.
    root->AddComponent<engine::Canvas>();
    ParticleSystem* inside = Make(root);
    inside->SetSortingLayerName("UpUI");
    inside->SetSortingOrder(3);
    // An unknown name is logged and leaves the layer set before, as the checks for UpUI below
    // confirm.
    inside->SetSortingLayerName("NoSuchLayer");  // ignored
    auto* canvas = inside->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    // Without the override the nested canvas would not sort by its own layer and order.
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->GetSortingLayer(), engine::SortingLayer::UpUI);
    EXPECT_EQ(canvas->SortingOrder(), 3);
    EXPECT_EQ(inside->SortingLayerName(), "UpUI");

    ParticleSystem* alone = Make();  // no canvas above: it must not become a screen-filling root
    alone->SetSortingLayer(engine::SortingLayer::Dialog);
    EXPECT_FALSE(alone->GetComponent<engine::Canvas>());
    // The layer is remembered even though no canvas was added to carry it.
    EXPECT_EQ(alone->GetSortingLayer(), engine::SortingLayer::Dialog);
    EXPECT_EQ(m_Log.Take("[warning] particles: unknown sorting layer \"NoSuchLayer\""), 1u);
}

}  // namespace
}  // namespace fxtest
