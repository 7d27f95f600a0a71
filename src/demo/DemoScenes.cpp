/*
 * Builds the demo's title and gallery scenes entirely in code and registers them with the scene
 * manager. RegisterDemoScenes stores the gallery's top flag and registers the builders, which run
 * when their scene is loaded; the title's Play button leads to the gallery. BuildGallery puts a
 * GalleryScreen on the canvas first, because the section builders attach listeners to it and store
 * in it the widgets it works with. The sections are placed by fixed offsets from the top, and
 * creation order decides what is drawn over what.
 */
#include "demo/DemoScenes.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "demo/GalleryScreen.h"
#include "demo/ListsGallery.h"
#include "demo/SampleDialog.h"
#include "demo/TitleScreen.h"
#include "dialogs/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/InputFieldNoEmoji.h"
#include "widgets/UiKit.h"
#include "widgets/VerticalGradient.h"

namespace ws::demo {
using namespace engine;
namespace {
// A scene builder receives only the Scene, so the flag reaches BuildGallery through this variable;
// it has to be set before the gallery is built.
bool g_GalleryIsTop = false;

// The palette of the packaged art: lavender sky, white cards, deep violet ink, warm accents.
constexpr Color kInk = Color::FromRgb(0x3D2F73);
constexpr Color kSoftInk = Color::FromRgb(0x8A80AD);
constexpr Color kHeading = Color::FromRgb(0x6A4FC8);
constexpr Color kWell = Color::FromRgb(0xF1ECFF);
constexpr Color kGold = Color::FromRgb(0xF5A623);

constexpr float kMargin = 40;  // screen edge to card

// A white rounded card spanning the screen's width, `top` below the top of the screen.
GameObject* MakeCard(const std::string& name, GameObject* canvas, float top, float height,
                     const std::string& title) {
    GameObject* card = MakeRow(name, canvas, top, height, kMargin);
    AddImage(card, "Textures/ui/panel_bg.png");
    // The heading covers 30 to 90 of the card, so the callers place their content below that.
    GameObject* heading = MakeRow("Heading", card, 30, 60, 50);
    AddText(heading, title, 44, kHeading, TextAnchor::MiddleLeft);
    return card;
}

// A label with a soft drop shadow, for text that sits on the picture.
void ShadowedLabel(GameObject* parent, const std::string& text, int size) {
    // Created before the label so that it is drawn beneath it. The insets move its centre 2 to the
    // right and 5 down, since the right edge goes out by 4 while top and bottom both shift by 5.
    GameObject* shadow = MakeStretch("Shadow", parent, 0, -4, 5, -5);
    AddText(shadow, text, size, Color{0.23f, 0.14f, 0.45f, 0.45f});
    GameObject* label = MakeStretch("Text", parent);
    AddText(label, text, size, Color::White());
}

void BuildHeader(GameObject* canvas, GalleryScreen* screen) {
    GameObject* header = MakeRow("Header", canvas, 36, 140);
    // The centre is half the button's width inside the margin: 40 + 62 = 102, which puts the left
    // edge at 40, in line with the cards. The coin counter on the right mirrors this with 40 +
    // 125.
    GameObject* backGo = MakeButton("Back", header, "Textures/skins/theme_1/CommonCircleBtn.png", "", 0,
                                    {0, 0.5f}, {kMargin + 62, 0}, {124, 130});
    GameObject* icon = MakeRect("Icon", backGo, {0.5f, 0.5f}, {0, 6}, {64, 64});
    // The icon lies over the button, so it gives up touches and leaves them to the button.
    AddImage(icon, "Textures/icons/close.png")->SetRaycastTarget(false);
    // The listener tests the handle before calling, so it does not rely on a bare pointer to the
    // screen.
    Handle<GalleryScreen> h(screen);
    backGo->GetComponent<ButtonTouchEffect>()->AddListener([h] {
        if (h) h->GoBack();
    });

    GameObject* title = MakeRect("Title", header, {0.5f, 0.5f}, {0, 0}, {600, 100});
    ShadowedLabel(title, "Widget Gallery", 60);

    GameObject* counter = MakeRect("Coins", header, {1, 0.5f}, {-(kMargin + 125), 0}, {250, 88});
    AddImage(counter, "Textures/ui/counter_bg.png");
    GameObject* coin = MakeRect("Icon", counter, {0, 0.5f}, {22, 2}, {76, 76});
    AddImage(coin, "Textures/icons/coin.png")->SetPreserveAspect(true);
    GameObject* amount = MakeStretch("Amount", counter, 70, 22, 0, 4);
    // A fixed sample text; no balance is read here.
    AddText(amount, "1,250", 40, Color::White(), TextAnchor::MiddleCenter);
}

// Buttons: three skins, a rich-text line, and the sparkle burst.
void BuildButtons(GameObject* canvas, GalleryScreen* screen, float top) {
    GameObject* card = MakeCard("Buttons", canvas, top, 320, "Buttons");
    struct Entry {
        const char* name;
        const char* skin;
        float x;
    };
    // The offsets are centres: buttons 280 wide at a distance of 315 leave gaps of 35.
    const Entry entries[] = {{"Play", "Textures/skins/theme_1/CommonFilletBtn.png", -315},
                             {"Shop", "Textures/skins/theme_2/CommonFilletBtn.png", 0},
                             {"Sparkle", "Textures/skins/theme_4/CommonFilletBtn.png", 315}};
    Handle<GalleryScreen> h(screen);
    for (const Entry& s : entries) {
        GameObject* b = MakeButton(s.name, card, s.skin, s.name, 48, {0.5f, 1}, {s.x, -158}, {280, 122});
        auto* effect = b->GetComponent<ButtonTouchEffect>();
        // The name is wrapped in a std::string so that the characters are compared; == on two char
        // pointers would compare addresses. Renaming an entry also means changing the test here,
        // as the name chooses the action.
        if (std::string(s.name) == "Sparkle")
            effect->AddListener([h] {
                if (h) h->Burst();
            });
        else if (std::string(s.name) == "Shop")
            effect->AddListener([] { UIManager::Instance().ShowUI(SampleDialog::TemplatePath); });
    }
    GameObject* line = MakeRow("RichText", card, 226, 56, 50);
    // The size tags override the base size of 40 for the text they enclose.
    AddText(line, "Level <size=58>12</size>   <size=32>3 words left, 2 bonus</size>", 40, kSoftInk);
}

// Tweens: four tiles dropping with different eases, and a rotated badge.
void BuildTweens(GameObject* canvas, float top) {
    GameObject* card = MakeCard("Tweens", canvas, top, 340, "Tweens");
    struct Entry {
        const char* letter;
        const char* color;
        Ease ease;
    };
    const Entry entries[] = {{"W", "#8B6CF6", Ease::OutBounce},
                             {"O", "#FF7A59", Ease::OutBack},
                             {"R", "#2EC4A0", Ease::InOutSine},
                             {"D", "#FFB020", Ease::OutElastic}};
    // At rest a tile of 130 spans 147 to 277 below the card's top, just above its caption at 284.
    // Lifted by 40 it reaches up to 107, still clear of the heading that ends at 90.
    constexpr float kRest = -212, kLift = 40;
    for (int i = 0; i < 4; ++i) {
        // Centres at -330, -110, 110 and 330, so the four tiles are symmetrical about the card's
        // middle.
        float x = -330.f + 220.f * i;
        GameObject* tile =
            MakeRect(std::string("Tile") + entries[i].letter, card, {0.5f, 1}, {x, kRest}, {130, 130});
        AddImage(tile, "Textures/ui/grid_cell.png", Hex(entries[i].color))->SetRaycastTarget(false);
        GameObject* letter = MakeStretch("Letter", tile, 0, 0, 0, 8);
        AddText(letter, entries[i].letter, 72, Color::White());
        GameObject* caption = MakeRect("Ease", card, {0.5f, 1}, {x, -304}, {210, 40});
        AddText(caption, engine::Easing::Name(entries[i].ease), 28, kSoftInk);

        Handle<RectTransform> rt(RectOf(tile));
        // One round lasts 1.9 seconds: 0.4 up, 0.9 down with the ease on show, then 0.6 at rest.
        // It ends where it began, so the endless repeat has no jump. The delays of 0, 0.12, 0.24
        // and 0.36 make the tiles start one after another.
        Sequence seq = Sequence::Create();
        seq.Append(DOAnchorPosY(rt, kRest + kLift, 0.4f).SetEase(Ease::OutQuad))
            .Append(DOAnchorPosY(rt, kRest, 0.9f).SetEase(entries[i].ease))
            .AppendInterval(0.6f)
            .SetDelay(0.12f * i)
            .SetLoops(-1)
            .SetTarget(static_cast<const void*>(rt.Get()));
    }
    // A badge tilted across the card's corner; its label turns with it.
    GameObject* badge = MakeRect("RotatedBadge", card, {1, 1}, {-150, -58}, {200, 58});
    // Only the badge is turned; the label below is its child and needs no angle of its own.
    RectOf(badge)->SetLocalEulerAngles({0, 0, -12});
    AddImage(badge, "Textures/ui/highlight_capsule.png", Hex("#FF5C8A"))->SetRaycastTarget(false);
    GameObject* label = MakeStretch("Label", badge, 0, 0, 0, 4);
    AddText(label, "SMOOTH", 30, Color::White());
}

// Controls: an input field, a slider and the progress bar it drives.
void BuildControls(GameObject* canvas, GalleryScreen* screen, float top) {
    GameObject* card = MakeCard("Controls", canvas, top, 440, "Controls");

    GameObject* field = MakeRow("Input", card, 106, 112, 50);
    AddImage(field, "Textures/ui/panel_bg.png", kWell)->SetPixelsPerUnitMultiplier(0.5f);
    GameObject* textArea = MakeStretch("TextArea", field, 30, 30, 0, 4);
    // Clips typed text that is wider than the field. The placeholder hangs on the field itself,
    // outside this mask.
    textArea->AddComponent<RectMask2D>();
    GameObject* textGo = MakeStretch("Text", textArea, 4, 4, 0, 0);
    Text* text = AddText(textGo, "", 42, kInk, TextAnchor::MiddleLeft);
    // The inset of 34 equals the text area's 30 plus the text's own 4, so the placeholder begins
    // where typed text will.
    GameObject* placeholderGo = MakeStretch("Placeholder", field, 34, 34, 0, 4);
    Text* placeholder = AddText(placeholderGo, "Type a word...", 42, Hex("#A79CC9"), TextAnchor::MiddleLeft);
    auto* input = field->AddComponent<InputField>();
    input->SetTextComponent(text);
    input->SetPlaceholder(placeholder);
    input->SetCharacterLimit(20);
    // Given the same Text as the input field, so both components work on one label.
    field->AddComponent<InputFieldNoEmoji>()->m_Text = Handle<Text>(text);

    GameObject* labels = MakeRow("SliderLabels", card, 240, 50, 56);
    GameObject* name = MakeStretch("Name", labels);
    AddText(name, "Volume", 36, kInk, TextAnchor::MiddleLeft);
    GameObject* value = MakeStretch("Value", labels);
    // Left empty here and handed to the screen below as the label of the slider's value.
    Text* valueText = AddText(value, "", 36, kHeading, TextAnchor::MiddleRight);

    GameObject* sliderGo = MakeRow("Slider", card, 300, 50, 56);
    AddImage(sliderGo, "Textures/ui/progress_track.png");
    GameObject* area = MakeStretch("FillArea", sliderGo);
    GameObject* fill = MakeStretch("Fill", area);
    AddImage(fill, "Textures/ui/progress_fill.png")->SetRaycastTarget(false);
    // The knob is anchored to the right edge of the fill, so it follows the slider as the fill's
    // width changes and needs no handle of its own.
    GameObject* knob = MakeRect("Knob", fill, {1, 0.5f}, {0, 4}, {74, 77});
    AddImage(knob, "Textures/skins/theme_1/CommonCircleBtn.png")->SetRaycastTarget(false);
    auto* slider = sliderGo->AddComponent<Slider>();
    slider->SetFillRect(RectOf(fill));

    GameObject* bar = MakeRow("Progress", card, 382, 34, 56);
    AddImage(bar, "Textures/ui/progress_track.png", Hex("#E4DCFF"));
    GameObject* barFill = MakeStretch("Fill", bar);
    AddImage(barFill, "Textures/ui/progress_fill.png", Hex("#FF8A5B"))->SetRaycastTarget(false);

    // The three handles and the listener are in place before SetValue below, so the change to 0.65
    // can already reach OnSliderChanged and find the bar and the label. Setting the value earlier
    // would leave them at their built state.
    screen->slider = Handle<Slider>(slider);
    screen->progressFill = Handle<RectTransform>(RectOf(barFill));
    screen->progressLabel = Handle<Text>(valueText);
    Handle<GalleryScreen> h(screen);
    slider->onValueChanged.AddListener([h](float v) {
        if (h) h->OnSliderChanged(v);
    });
    slider->SetValue(0.65f);
}

// A vertical list of 30 rows with icons, scrolled inside a clipped viewport.
void BuildList(GameObject* canvas, float top) {
    GameObject* card = GameObject::Create<RectTransform>("List", canvas);
    auto* rt = RectOf(card);
    // Stretched to the whole canvas, then cut down, so the list takes whatever height the screen
    // has left.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    float bottom = kMargin;
    // With top 1356 and bottom 40 the height is the canvas less 1396.
    rt->SetSizeDelta({-2 * kMargin, -(top + bottom)});
    // The pivot is in the middle, so unequal insets also move the centre: (40 - 1356) / 2 = -658.
    // Together with the size this puts the card's top 1356 below the screen's top and its bottom
    // 40 above the lower edge.
    rt->SetAnchoredPosition({0, (bottom - top) / 2});
    AddImage(card, "Textures/ui/panel_bg.png");
    AddText(MakeRow("Heading", card, 30, 60, 50), "Word list", 44, kHeading, TextAnchor::MiddleLeft);

    GameObject* viewport = MakeStretch("Viewport", card, 30, 30, 108, 44);
    AddImage(viewport, "", kWell);
    // Cuts off the rows that lie outside the viewport, as the content is far taller than it.
    viewport->AddComponent<RectMask2D>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);

    constexpr int kItems = 30;
    constexpr float kRowH = 100, kGap = 12;
    // One gap above the first row and one after every row: 12 + 30 * 112 = 3372. The last row
    // starts at 3260 and ends at 3360, which leaves the same gap of 12 below it.
    GameObject* content = MakeRow("Content", viewport, 0, kGap + kItems * (kRowH + kGap));
    scroll->SetContent(RectOf(content));

    // The dictionary and themes icons are white glyphs made to sit on a coloured button; on the white
    // row they take a colour of their own, the drawn icons keep theirs.
    struct Item {
        const char* icon;
        const char* name;
        Color tint;
    };
    static const Item kRows[] = {
        {"coin", "Coins", Color::White()},
        {"gift_box", "Gift box", Color::White()},
        {"lucky_wheel", "Lucky wheel", Color::White()},
        {"piggy_bank", "Piggy bank", Color::White()},
        {"prop_hint_letter", "Hint", Color::White()},
        {"prop_rocket", "Rocket", Color::White()},
        {"prop_winnower", "Winnower", Color::White()},
        {"dictionary", "Dictionary", Color::FromRgb(0x3D9BFF)},
        {"themes", "Themes", Color::FromRgb(0xFF7A59)},
        {"wheel_token", "Wheel token", Color::White()},
    };
    // Taken from the table, so adding a kind needs no other change. The ten kinds repeat three
    // times over the 30 rows.
    constexpr int kKinds = int(std::size(kRows));
    for (int i = 0; i < kItems; ++i) {
        // Room for "Item30" and its terminator with space to spare; snprintf would cut a longer
        // name, not overrun the buffer.
        char name[16];
        std::snprintf(name, sizeof name, "Item%02d", i + 1);
        GameObject* row = MakeRow(name, content, kGap + i * (kRowH + kGap), kRowH, 16);
        Image* bg = AddImage(row, "Textures/ui/panel_bg.png");
        bg->SetPixelsPerUnitMultiplier(0.45f);
        // The rows and their icons take no touches, which leaves them to the viewport that
        // scrolls.
        bg->SetRaycastTarget(false);
        GameObject* icon = MakeRect("Icon", row, {0, 0.5f}, {62, 3}, {70, 70});
        const Item& item = kRows[i % kKinds];
        Image* iconImage = AddImage(icon, std::string("Textures/icons/") + item.icon + ".png", item.tint);
        iconImage->SetPreserveAspect(true);
        iconImage->SetRaycastTarget(false);
        char label[48];
        // The number is padded to two digits so that the names after it start at about the same
        // place.
        std::snprintf(label, sizeof label, "%02d  %s", i + 1, item.name);
        AddText(MakeStretch("Label", row, 120, 140, 0, 6), label, 36, kInk, TextAnchor::MiddleLeft);
        // The amounts cycle through 25, 50, 75 and 100.
        AddText(MakeStretch("Reward", row, 120, 34, 0, 6), "+" + std::to_string(25 * (1 + i % 4)), 34, kGold,
                TextAnchor::MiddleRight);
    }
}

// Two bursts that leave the sparkle button: soft glints and a few spinning coins, falling away.
ParticleSystem* MakeBurst(const std::string& name, GameObject* parent, Vec2 pos, bool coins) {
    GameObject* go = MakeRect(name, parent, {0.5f, 1}, pos, {10, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetRaycastTarget(false);
    // Neither repeating nor starting by itself: the effect stays still until the screen sets it
    // off.
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 1;
    // Coins live longer, start faster and fall harder than glints, so they read as heavy objects
    // thrown up while the glints scatter and fade.
    ps->main.startLifetime = coins ? MinMaxFloat(0.8f, 1.1f) : MinMaxFloat(0.5f, 0.9f);
    ps->main.startSpeed = coins ? MinMaxFloat(380, 720) : MinMaxFloat(250, 650);
    ps->main.startSize = coins ? MinMaxFloat(40, 58) : MinMaxFloat(14, 30);
    ps->main.startRotation = MinMaxFloat(0, 360);
    ps->main.gravityModifier = coins ? 130 : 45;
    ps->main.startColor = coins ? MinMaxColor(Color::White()) : MinMaxColor(Hex("#FFF3B0"), Hex("#FFC83D"));
    // Nothing is emitted as time passes, so particles appear only when a burst is asked for.
    ps->emission.rateOverTime = 0;
    ps->shape.type = ParticleShapeType::Circle;
    ps->shape.radius = 30;
    ps->shape.arc = coins ? 180 : 360;  // coins jump upwards
    ps->velocityOverLifetime.enabled = true;
    // Glints are slowed much more strongly, so they stay near the button while coins keep their
    // speed.
    ps->velocityOverLifetime.damping = coins ? 0.6f : 2.2f;
    ps->colorOverLifetime.enabled = true;
    // Pairs of alpha and time: fully opaque for the first 60 percent of a particle's life, then
    // fading to nothing. A coin that lives 1 second fades over its last 0.4.
    ps->colorOverLifetime.color.alphaKeys = {{1, 0}, {1, 0.6f}, {0, 1}};
    ps->sizeOverLifetime.enabled = !coins;
    // Glints shrink to 30 percent, for example from 30 to 9. The curve is set for coins too but
    // has no effect there, as the module is off.
    ps->sizeOverLifetime.size = AnimationCurve::Linear(1, 0.3f);
    if (coins) {
        ps->rotationOverLifetime.enabled = true;
        ps->rotationOverLifetime.angularVelocity = MinMaxFloat(-360, 360);
        // Only coins get a picture and a spin; glints keep the renderer's own texture and are told
        // apart by their colour range.
        ps->renderer.texture = TextureCache::Instance().Get("Textures/icons/coin.png");
    }
    return ps;
}

// The demo runs without the game's start-up scene, so it brings the sound channels itself.
void EnsureAudio() {
    // Both scene builders call this, so whichever runs first creates the manager and a later call
    // leaves the existing one alone.
    if (AudioManager::Instance()) return;
    if (GameObject* go = GameObject::Create("AudioManager")) go->AddComponent<AudioManager>();
}

void BuildGallery(Scene&) {
    EnsureAudio();
    GameObject* canvas = MakeCanvas("GalleryCanvas");
    if (!canvas) return;
    // Added before any section, because the header, buttons and controls below need the screen for
    // their listeners.
    auto* screen = canvas->AddComponent<GalleryScreen>();
    screen->SetTop(g_GalleryIsTop);

    // The home screen's sky, without its logo: violet at the top fading to a warm lilac.
    GameObject* bg = MakeStretch("Background", canvas);
    // The background covers the canvas, so it must not take touches.
    AddImage(bg, "")->SetRaycastTarget(false);
    auto* sky = bg->AddComponent<VerticalGradient>();
    sky->top = Hex("#7466EE");
    sky->bottom = Hex("#D3A8EC");

    BuildHeader(canvas, screen);
    // Each top is the previous section's top plus its height plus a gap of 20: 36 + 140 + 20 =
    // 196, then 196 + 320 + 20 = 536, 536 + 340 + 20 = 896 and 896 + 440 + 20 = 1356. A change to
    // a section's height has to be carried through all the tops after it.
    constexpr float kButtonsTop = 196, kTweensTop = 536, kControlsTop = 896, kListTop = 1356;
    BuildButtons(canvas, screen, kButtonsTop);
    BuildTweens(canvas, kTweensTop);
    BuildControls(canvas, screen, kControlsTop);
    BuildList(canvas, kListTop);

    // Over everything, so the burst falls across the cards below the button.
    Vec2 origin{315, -(kButtonsTop + 158)};
    // The origin repeats the centre of the Sparkle button, 315 right of the middle and 158 below
    // its card's top, in canvas coordinates. If that button moves, the origin must move with it.
    screen->glints = Handle<ParticleSystem>(MakeBurst("Glints", canvas, origin, false));
    screen->coins = Handle<ParticleSystem>(MakeBurst("CoinBurst", canvas, origin, true));
}

void BuildTitle(Scene&) {
    EnsureAudio();
    GameObject* canvas = MakeCanvas("TitleCanvas");
    if (!canvas) return;
    canvas->AddComponent<TitleScreen>();
    GameObject* bg = MakeStretch("Background", canvas);
    AddImage(bg, "Textures/home/home_lexivane.png")->SetRaycastTarget(false);

    // The wrapper breathes; the button inside squeezes when pressed, so the two never fight.
    GameObject* pulse = MakeRect("PlayPulse", canvas, {0.5f, 0}, {0, 700}, {500, 180});
    GameObject* play = MakeButton("Play", pulse, "Textures/skins/theme_1/CommonFilletBtn.png", "Play", 80,
                                  {0.5f, 0.5f}, {0, 0}, {500, 180});
    // The listener captures nothing and looks the engine up at the click, so it depends on no
    // object of this scene.
    play->GetComponent<ButtonTouchEffect>()->AddListener([] {
        if (Engine* e = Engine::Instance()) e->Scenes().LoadSceneAsync(kGalleryScene);
    });
    Handle<Transform> pulseT(pulse->GetTransform());
    // Grows from 500 wide to 525 and back, 0.9 seconds each way. Yoyo plays the tween backwards on
    // every second pass, so the scale never jumps.
    DOScale(pulseT, 1.05f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    GameObject* hint = MakeRect("Hint", canvas, {0.5f, 0}, {0, 560}, {800, 60});
    AddText(hint, "Find the words hidden in the grid", 38, Color{1, 1, 1, 0.9f});

    // Asked of the platform when the scene is built, so the label needs no edit for a new release.
    std::string version = Platform::Current().AppVersion();
    GameObject* label = MakeRect("Version", canvas, {1, 0}, {1, 0}, {-36, 28}, {400, 50});
    AddText(label, "v" + version, 32, Color{1, 1, 1, 0.8f}, TextAnchor::LowerRight);
}
}  // namespace

void RegisterDemoScenes(SceneManager& scenes, bool galleryIsTop) {
    // Stored before the scenes are registered, so no build of the gallery can see an older value.
    g_GalleryIsTop = galleryIsTop;
    // The gallery's Shop button shows this dialog by its template path, so the template has to be
    // known before the gallery can be used.
    SampleDialog::Register();
    scenes.RegisterScene(kTitleScene, BuildTitle);
    scenes.RegisterScene(kGalleryScene, BuildGallery);
    RegisterListsGallery(scenes);
}

}  // namespace ws::demo
