// The background layer templates: the picture stretched over the screen and, per theme, ambient
// particles that keep it alive (pollen over the meadow, bubbles in the lagoon, snow on the glacier,
// ...). Particles are soft dots drawn in canvas units, the system's origin at the screen's centre.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "themes/EffectLayerHepler.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeData.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;
namespace {

// One stream of ambient particles.
struct Ambient {
    // Both are hex strings that AddAmbient parses with Hex; they become the two ends of the start
    // colour range.
    const char* colorA;
    const char* colorB;
    // Lifetime and rate together set the density: 6 per second living 6 to 9 seconds keeps roughly
    // 36 to 54 dots alive.
    float rate;            // per second
    MinMaxFloat lifetime;  // seconds
    MinMaxFloat size;      // canvas units
    // Added to the speed along `direction`. Positive y is up, so falling streams such as snow use
    // a negative y; {0, 0} leaves the drift switched off.
    Vec2 velocity;         // the drift, units per second
    MinMaxFloat speed;     // plus this much along `direction`
    Vec2 direction;
    float spread;  // 0: along direction, 1: any way
    // Where particles are born, not where they must stay. The snow box is 80 high around y 1000,
    // so it spans 960 to 1040, just above the top edge (960) of the 1920-high rect, and flakes
    // drift in from outside it.
    Vec2 area;     // box size, centred at `at`
    Vec2 at;
    // The highest opacity a particle reaches in the middle of its life; AddAmbient fades it in and
    // out around that.
    float peakAlpha;
};

// Soft pollen and petals drifting across the meadow.
const std::vector<Ambient> kMeadow = {{"#FFFFFF",
                                       "#FFF3A6",
                                       6,
                                       {6, 9},
                                       {10, 18},
                                       {30, 8},
                                       {10, 30},
                                       {0, 1},
                                       0.8f,
                                       {1300, 1500},
                                       {-100, -100},
                                       0.9f},
                                      {"#FFB3CF",
                                       "#FFFFFF",
                                       2,
                                       {7, 10},
                                       {16, 24},
                                       {45, -20},
                                       {10, 20},
                                       {0, -1},
                                       0.5f,
                                       {1300, 1600},
                                       {-100, 0},
                                       0.85f}};
// Bubbles rising through the water.
const std::vector<Ambient> kLagoon = {{"#FFFFFF",
                                       "#CFF6FF",
                                       7,
                                       {4, 6},
                                       {12, 30},
                                       {0, 0},
                                       {90, 160},
                                       {0, 1},
                                       0.15f,
                                       {1080, 80},
                                       {0, -980},
                                       0.7f}};
// Sand specks on the evening wind.
const std::vector<Ambient> kDunes = {
    {"#FFE2A8",
     "#FFC27A",
     14,
     {5, 7},
     {6, 12},
     {-140, 6},
     {10, 30},
     {0, 1},
     1,
     {1600, 900},
     {300, -450},
     0.85f},
    {"#FFF6C9", "#FFD34E", 3, {3, 5}, {8, 14}, {0, 0}, {5, 15}, {0, 1}, 1, {1080, 500}, {0, 650}, 0.7f}};
// Stars twinkling in place over the lake.
const std::vector<Ambient> kStarlight = {
    {"#FFF6D6", "#C9C6FF", 14, {1.5f, 3}, {10, 22}, {0, 0}, {0, 4}, {0, 1}, 1, {1080, 1000}, {0, 420}, 1},
    {"#FFE8A3", "#FFFFFF", 4, {2, 3}, {8, 14}, {0, 0}, {0, 6}, {1, 0}, 0.3f, {700, 500}, {180, -500}, 0.8f}};
// Motes of light in the sunbeams among the pines.
const std::vector<Ambient> kForest = {
    {"#FFFBE0", "#DFF7B0", 8, {5, 8}, {8, 16}, {12, 20}, {5, 20}, {0, 1}, 1, {1100, 1400}, {0, -100}, 0.85f}};
// Cherry petals falling.
const std::vector<Ambient> kBlossom = {{"#FFC1D9",
                                        "#FF8FB8",
                                        9,
                                        {6, 9},
                                        {14, 26},
                                        {50, -110},
                                        {10, 30},
                                        {1, 0},
                                        1,
                                        {1400, 80},
                                        {-150, 1000},
                                        0.95f}};
// Snow falling on the mountains.
const std::vector<Ambient> kGlacier = {
    {"#FFFFFF", "#E6F4FF", 22, {7, 10}, {8, 20}, {-20, -190}, {5, 30}, {1, 0}, 1, {1400, 80}, {0, 1000}, 1}};
// Leaves tumbling down in red, orange and gold.
const std::vector<Ambient> kAutumn = {{"#FF7A3D",
                                       "#FFC24A",
                                       8,
                                       {7, 10},
                                       {18, 30},
                                       {60, -150},
                                       {10, 40},
                                       {1, 0},
                                       1,
                                       {1400, 80},
                                       {-150, 1000},
                                       0.95f},
                                      {"#D9432F",
                                       "#FF9A3D",
                                       4,
                                       {7, 10},
                                       {16, 26},
                                       {40, -170},
                                       {10, 40},
                                       {1, 0},
                                       1,
                                       {1400, 80},
                                       {-100, 1000},
                                       0.9f}};
// Green and violet sparkles drifting along the lights.
const std::vector<Ambient> kAurora = {
    {"#7DFFD0", "#B98CFF", 12, {3, 6}, {8, 18}, {40, 10}, {5, 20}, {0, 1}, 1, {1300, 700}, {0, 450}, 0.9f},
    {"#FFFFFF", "#D6F7FF", 6, {1.5f, 3}, {6, 12}, {0, 0}, {0, 4}, {0, 1}, 1, {1080, 1000}, {0, 400}, 1}};
// Deep-space twinkles and slow stardust.
const std::vector<Ambient> kCosmos = {
    {"#FFFFFF", "#FFE3FF", 18, {1.5f, 3.5f}, {8, 20}, {0, 0}, {0, 4}, {0, 1}, 1, {1080, 1920}, {0, 0}, 1},
    {"#B98CFF",
     "#7BD0FF",
     5,
     {6, 10},
     {10, 18},
     {25, 15},
     {5, 20},
     {0, 1},
     1,
     {1400, 1900},
     {-100, 0},
     0.7f}};
// The home: sparkles rising over the letter tiles.
const std::vector<Ambient> kHome = {
    {"#FFFFFF", "#FFE7C2", 10, {4, 7}, {8, 20}, {0, 45}, {10, 30}, {0, 1}, 1, {1080, 1200}, {0, -200}, 0.95f},
    {"#FFD6F0", "#D9C9FF", 3, {5, 8}, {14, 24}, {20, 30}, {5, 20}, {0, 1}, 1, {1200, 900}, {0, 300}, 0.7f}};

// Finds the particle streams for a layer id by an exact, case-sensitive match. An id that is not
// in the table gets an empty list, so its layer shows the picture alone; a new theme needs a row
// here to have particles.
const std::vector<Ambient>& AmbientFor(const std::string& id) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<Ambient> none;
    struct Entry {
        const char* id;
        // Points at the lists above instead of copying them, so the reference handed back is to
        // the list itself.
        const std::vector<Ambient>* ambient;
    };
    static const Entry kTable[] = {
        {"meadow", &kMeadow}, {"lagoon", &kLagoon},   {"dunes", &kDunes},       {"starlight", &kStarlight},
        {"forest", &kForest}, {"blossom", &kBlossom}, {"glacier", &kGlacier},   {"autumn", &kAutumn},
        {"aurora", &kAurora}, {"cosmos", &kCosmos},   {"home_lexivane", &kHome}};
    for (const Entry& e : kTable)
        if (id == e.id) return *e.ambient;
    return none;
}

// Turns one Ambient entry into a child of the layer with its own particle system. The entry
// supplies the look and motion; looping, the particle cap and the fade and size curves are the
// same for all streams. `index` only tells the children's names apart.
void AddAmbient(GameObject* layer, const Ambient& a, int index) {
    // Centred in the layer, so `at` counts from the middle: y 960 is the top edge of this rect and
    // -960 the bottom.
    GameObject* go = MakeRect("Ambient" + std::to_string(index), layer, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    auto* ps = go->AddComponent<ParticleSystem>();
    // The particles are decoration spread over the screen and must not take touches meant for the
    // controls.
    ps->SetRaycastTarget(false);
    // Needed for more than endless emission: EffectLayerHepler pre-runs only looping systems, so
    // without it the stream would start empty.
    ps->main.looping = true;
    ps->main.duration = 5;
    ps->main.startLifetime = a.lifetime;
    ps->main.startSpeed = a.speed;
    ps->main.startSize = a.size;
    ps->main.startColor = MinMaxColor(Hex(a.colorA), Hex(a.colorB));
    // Must stay above rate times longest lifetime, or the cap would thin the stream. The densest
    // list entry, snow, needs about 22 * 10 = 220.
    ps->main.maxParticles = 400;
    ps->emission.rateOverTime = a.rate;
    ps->shape.type = ParticleShapeType::Box;
    ps->shape.position = a.at;
    ps->shape.boxSize = a.area;
    ps->shape.direction = a.direction;
    ps->shape.randomDirectionAmount = a.spread;
    // Streams without drift, such as the lagoon's bubbles, move by their start speed alone.
    ps->velocityOverLifetime.enabled = a.velocity.x != 0 || a.velocity.y != 0;
    ps->velocityOverLifetime.linear = a.velocity;
    ps->colorOverLifetime.enabled = true;
    // Each key is alpha first, then the fraction of the lifetime. A bubble with peak 0.7 that
    // lives 4 seconds fades in until 0.8 s, holds 0.7 until 3 s and is gone at 4 s, so dots never
    // pop in or out.
    ps->colorOverLifetime.color.alphaKeys = {{0, 0}, {a.peakAlpha, 0.2f}, {a.peakAlpha, 0.75f}, {0, 1}};
    ps->sizeOverLifetime.enabled = true;
    // Here the order is the reverse of the alpha keys: time first, then the scale. A dot of start
    // size 20 begins at 12, reaches 20 at 30% of its life and shrinks to 16 by the end.
    ps->sizeOverLifetime.size = AnimationCurve{{{0, 0.6f}, {0.3f, 1}, {1, 0.8f}}};
}

// Returns the function that fills a layer's root object when the template is built. It captures
// both strings by value because it runs after this call's arguments may be gone.
Templates::Builder LayerBuilder(const std::string& id, const std::string& picture) {
    return [id, picture](GameObject& root) {
        auto* rect = root.TransformAs<RectTransform>();
        // Anchors on opposite corners with a zero size delta make the layer match its parent's
        // size, whatever the screen's shape.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        root.AddComponent<CanvasGroup>();
        // Has to sit on the root itself: EffectLayerHepler looks for the image on its own object
        // and puts the picture into it in Start.
        AddImage(&root, "")->SetRaycastTarget(false);
        root.AddComponent<EffectLayerHepler>()->m_Tex2DBytesPath = picture;
        const std::vector<Ambient>& ambient = AmbientFor(id);
        // The streams must be children of the root, since EffectLayerHepler searches from there
        // for the systems to pre-run.
        for (size_t i = 0; i < ambient.size(); ++i) AddAmbient(&root, ambient[i], int(i));
    };
}

// Registers one layer template under EffectLayerPath. `id` picks the particles and `picture` the
// image file, so the two can be chosen independently of the path.
void RegisterLayer(const std::string& layerPath, const std::string& id, const std::string& picture) {
    const std::string path = std::string(EffectLayerManager::EffectLayerPath) + "/" + layerPath;
    // The first registration of a path wins, which makes calling RegisterLayers again harmless.
    if (Templates::Has(path)) return;
    Templates::Register<RectTransform>(path, LayerBuilder(id, picture));
}
}  // namespace

void EffectLayerManager::RegisterLayers() {
    // The home layer is not a theme, so its path, particle id and picture are given by hand.
    RegisterLayer(HomeLayerPath, "home_lexivane", "Textures/home/home_lexivane.png");
    // The theme id is used three times and has to agree in all of them: "meadow" gives the path
    // ending "bg/meadow", the kMeadow particles and the picture "Textures/bg/meadow.png".
    for (const ThemeData& theme : ThemeData::LoadPackaged())
        RegisterLayer("bg/" + theme.ThemeId, theme.ThemeId, "Textures/bg/" + theme.ThemeId + ".png");
}

}  // namespace ws
