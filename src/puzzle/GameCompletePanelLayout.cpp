// The level-complete panel's template: a card over a dimmed level with the title ribbon, a cheer,
// the chapter bar with its gift box, the coin reward, the bar towards the next theme with its
// preview, the theme-unlock card with its collect button, and the next-level button.
#include "dialogs/DialogFrame.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/ThemeCompleteUI.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr Vec2 kCard{920, 420};
constexpr float kCardY = 560;      // the card's centre above the screen's
constexpr float kButtonsY = -560;  // the next and collect buttons, below the middle
// Heights of the chapter row inside the card: 70 when the theme bar sits below it, -10 when there
// is no theme bar. The gift and the reward are placed from the same two values, so the row moves
// as one.
constexpr float kChapterYWithTheme = 70, kChapterYAlone = -10;
constexpr float kThemeY = -70;

// The aspect is preserved, so `size` is a box the picture fits into rather than the size it is
// drawn at. Raycasts are off to keep taps for the buttons.
Image* Picture(GameObject* parent, const std::string& path, Vec2 pos, Vec2 size) {
    GameObject* go = MakeRect("Icon", parent, {0.5f, 0.5f}, pos, size);
    Image* image = AddImage(go, path);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A rounded bar with a fill and a centred "a/b" label.
Slider* Bar(GameObject* parent, const std::string& name, Vec2 pos, Color fillColor, Text** label) {
    GameObject* bar = MakeRect(name, parent, {0.5f, 0.5f}, pos, {560, 62});
    AddImage(bar, "Textures/ui/progress_track.png", Hex("#DCD3F7"))->SetRaycastTarget(false);
    GameObject* fill = MakeStretch("Fill", MakeStretch("FillArea", bar, 6, 6, 6, 6));
    AddImage(fill, "Textures/ui/progress_fill.png", fillColor)->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<Slider>();
    slider->SetInteractable(false);
    // The fill lives in an area inset by 6 on each side, so the track still shows as a border
    // around a full bar.
    slider->SetFillRect(RectOf(fill));
    *label = AddText(MakeStretch("Progress", bar, 0, 0, 0, 4), "0/10", 36, DialogInk::Text);
    (*label)->SetRaycastTarget(false);
    return slider;
}

Text* Caption(GameObject* parent, const std::string& text, Vec2 pos) {
    GameObject* go = MakeRect("Caption", parent, {0.5f, 0.5f}, pos, {560, 50});
    Text* t = AddText(go, text, 34, DialogInk::Heading, TextAnchor::MiddleLeft);
    t->SetRaycastTarget(false);
    return t;
}

// Both gift effects come from one recipe: the light is slow and large, the sparkle fast and small.
// Looping, play on awake and the emission rate are off, so the system stays empty until it is
// asked for particles.
ParticleSystem* GiftSparkle(GameObject* parent, bool light) {
    GameObject* go = MakeRect(light ? "GiftLight" : "GiftSparkle", parent, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetRaycastTarget(false);
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.3f;
    ps->main.startLifetime = light ? MinMaxFloat(0.6f, 0.9f) : MinMaxFloat(0.5f, 0.8f);
    ps->main.startSpeed = light ? MinMaxFloat(60, 140) : MinMaxFloat(260, 520);
    ps->main.startSize = light ? MinMaxFloat(40, 70) : MinMaxFloat(14, 28);
    ps->main.startColor = MinMaxColor(Hex("#FFF3B0"), Hex("#FFC83D"));
    ps->emission.rateOverTime = 0;
    ps->shape.type = ParticleShapeType::Circle;
    ps->shape.radius = 50;
    ps->colorOverLifetime.enabled = true;
    // Keys are alpha, then time: full until half the lifetime, then a fade to nothing at its end.
    ps->colorOverLifetime.color.alphaKeys = {{1, 0}, {1, 0.5f}, {0, 1}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(1, 0.2f);
    return ps;
}

// Builds the children and fills the handles the panel works through. Siblings draw in creation
// order, so the reward covers the chapter bar and the unlock card covers the frame; moving a block
// changes what hides what.
void BuildPanel(GameObject& root, GameCompletePanel* panel) {
    panel->m_CanvasGroup = Handle<CanvasGroup>(root.AddComponent<CanvasGroup>());
    // The card keeps to the top of the screen and the buttons to the bottom: the middle is where
    // the medium-rectangle ad shows.
    DialogFrame frame = MakeDialogFrame(root, "LEVEL 1 COMPLETED", kCard, false);
    RectOf(frame.content)->SetAnchoredPosition({0, kCardY});
    panel->m_Title = Handle<Text>(frame.title);
    // The title's parent is searched for its first text. That text counts as the shadow only when
    // it is not the title itself; otherwise the shadow handle stays empty, so code that sets the
    // title has to test it.
    if (Transform* ribbon = frame.title ? frame.title->GetTransform()->Parent() : nullptr)
        if (Text* shadow = ribbon->GetGameObject()->GetComponentInChildren<Text>(true);
            shadow && shadow != frame.title)
            panel->m_TitleShadow = Handle<Text>(shadow);
    GameObject* body = frame.body;

    // The chapter: ten levels to the gift.
    GameObject* chapter = MakeRect("Chapter", body, {0.5f, 0.5f}, {-70, kChapterYWithTheme}, {560, 130});
    panel->m_ChapterCG = Handle<CanvasGroup>(chapter->AddComponent<CanvasGroup>());
    Caption(chapter, "CHAPTER", {0, 40});
    Text* chapterText = nullptr;
    panel->m_ChapterSlider =
        Handle<Slider>(Bar(chapter, "ChapterSlider", {0, -22}, Hex("#8E6CFF"), &chapterText));
    panel->m_ChapterProgress = Handle<Text>(chapterText);
    // These replace the defaults in the header. The with-theme value has to match the position the
    // block was created at above, or the block would jump when it is first placed.
    panel->m_ChapterPosWithTheme = {-70, kChapterYWithTheme};
    panel->m_ChapterPosAlone = {-70, kChapterYAlone};

    // The coin reward, where the gift lands on a full chapter (over the faded chapter bar).
    GameObject* reward = MakeRect("Reward", body, {0.5f, 0.5f}, {-70, kChapterYWithTheme}, {460, 110});
    panel->m_RewardCG = Handle<CanvasGroup>(reward->AddComponent<CanvasGroup>());
    AddImage(reward, "Textures/ui/word_tip.png", Hex("#FFB020"))->SetRaycastTarget(false);
    Picture(reward, "Textures/icons/coin.png", {-170, 0}, {84, 84});
    // The text starts clear of the coin: the coin's right edge is at -170 + 42 = -128, the text's
    // left edge at -230 + 110 = -120.
    Text* rewardNum = AddText(MakeStretch("Num", reward, 110, 20, 0, 6), "+ 20coins", 50, Color::White());
    rewardNum->SetRaycastTarget(false);
    panel->m_RewardNum = Handle<Text>(rewardNum);
    panel->m_RewardPosWithTheme = {-70, kChapterYWithTheme};
    panel->m_RewardPosAlone = {-70, kChapterYAlone};

    // The bar ends at -70 + 280 = 210 and the gift begins at 300 - 85 = 215, so widening either
    // makes them overlap.
    GameObject* gift = MakeRect("Gift", body, {0.5f, 0.5f}, {300, kChapterYWithTheme - 10}, {170, 170});
    Picture(gift, "Textures/icons/gift_box.png", {0, 0}, {170, 170});
    panel->m_GiftObj = Handle<RectTransform>(RectOf(gift));
    panel->m_GiftParticle = Handle<ParticleSystem>(GiftSparkle(gift, false));
    panel->m_GiftLightParticle = Handle<ParticleSystem>(GiftSparkle(gift, true));
    panel->m_GiftPosWithTheme = {300, kChapterYWithTheme - 10};
    panel->m_GiftPosAlone = {300, kChapterYAlone - 10};

    // The next theme: its bar and a small preview.
    Text* themeText = nullptr;
    // The caption and the preview hang from the slider's object, so hiding that object hides the
    // whole theme row. Their places are relative to it: the preview's 370 lands at -70 + 370 =
    // 300, the gift's column.
    Slider* themeSlider = Bar(body, "ThemeSlider", {-70, kThemeY - 22}, Hex("#29C5F6"), &themeText);
    Caption(themeSlider->GetGameObject(), "NEXT THEME", {0, 62});
    panel->m_ThemeSlider = Handle<Slider>(themeSlider);
    panel->m_ThemeProgress = Handle<Text>(themeText);
    GameObject* preview =
        MakeRect("NextTheme", themeSlider->GetGameObject(), {0.5f, 0.5f}, {370, 10}, {150, 150});
    AddImage(preview, "Textures/ui/panel_bg.png", Color::White())->SetRaycastTarget(false);
    GameObject* previewPic = MakeStretch("Picture", preview, 10, 10, 10, 10);
    // The handle points at the inner picture, not at its white frame, so a new sprite keeps the
    // border.
    panel->m_NextThemeImage = Handle<Image>(AddImage(previewPic, "Textures/ui/panel_bg.png", Color::White()));
    panel->m_NextThemeImage->SetRaycastTarget(false);

    // The theme-unlock card: grows out of the preview into the middle of the screen.
    const Vec2 previewPos{300, kCardY + kThemeY - 40};
    GameObject* unlock = MakeRect("ThemeComplete", &root, {0.5f, 0.5f}, previewPos, {640, 560});
    auto* themeUi = unlock->AddComponent<ThemeCompleteUI>();
    AddImage(unlock, "Textures/ui/panel_bg.png", Color::White())->SetRaycastTarget(false);
    GameObject* themePic = MakeRect("Theme", unlock, {0.5f, 0.5f}, {0, -10}, {560, 400});
    AddImage(themePic, "Textures/ui/panel_bg.png", Hex("#BDEBFF"))->SetRaycastTarget(false);
    Image* unlockPic = AddImage(MakeStretch("Preview", themePic, 12, 12, 12, 12), "Textures/ui/panel_bg.png");
    unlockPic->SetRaycastTarget(false);
    panel->m_UnlockImage = Handle<Image>(unlockPic);
    GameObject* ribbon = MakeRect("Ribbon", unlock, {0.5f, 0.5f}, {0, 250}, {480, 96});
    AddImage(ribbon, "Textures/ui/word_tip.png", Hex("#FF5C8A"))->SetRaycastTarget(false);
    AddText(MakeStretch("Label", ribbon, 10, 10, 0, 6), "NEW THEME!", 48, Color::White())
        ->SetRaycastTarget(false);
    themeUi->m_Rect = Handle<RectTransform>(RectOf(unlock));
    themeUi->m_ThemeRect = Handle<RectTransform>(RectOf(themePic));
    // Has to equal the position the object was created at, so that the growth starts where the
    // card already lies.
    themeUi->m_RectStartPos = previewPos;
    themeUi->m_RectStartScale = 0.22f;
    themeUi->m_RectShowPos = {0, -20};
    themeUi->m_RectShowScale = 1;
    // Start and end positions are the same, so the picture only turns, from a tilt of -14 degrees
    // to upright, while the card around it moves and grows.
    themeUi->m_ThemeStartPos = {0, -10};
    themeUi->m_ThemeShowPos = {0, -10};
    themeUi->m_ThemeStartEuler = {0, 0, -14};
    themeUi->m_ThemeShowEuler = {0, 0, 0};
    panel->m_ThemeCompleteUI = Handle<ThemeCompleteUI>(themeUi);

    // Collect and next share one place and size, with next drawn on top. They are alternatives:
    // the panel must hide one before it shows the other.
    GameObject* collect = MakeRect("Collect", &root, {0.5f, 0.5f}, {0, kButtonsY}, {520, 150});
    panel->m_ThemeCollectCG = Handle<CanvasGroup>(collect->AddComponent<CanvasGroup>());
    GameObject* collectBtn = MakeButton("ThemeCollectBtn", collect, DialogSkin::Secondary, "COLLECT", 56,
                                        {0.5f, 0.5f}, {0, 0}, {520, 150});
    panel->m_ThemeCollectBtn = Handle<ButtonTouchEffect>(collectBtn->GetComponent<ButtonTouchEffect>());

    // The button is made without a caption because its label changes with the level; the text
    // added below is the one whose handle the panel keeps.
    GameObject* next =
        MakeButton("NextBtn", &root, DialogSkin::Action, "", 0, {0.5f, 0.5f}, {0, kButtonsY}, {520, 150});
    Text* nextLabel = AddText(MakeStretch("Label", next, 10, 10, 0, 18), "LEVEL 2", 58, Color::White());
    nextLabel->SetRaycastTarget(false);
    panel->m_NextBtn = Handle<ButtonTouchEffect>(next->GetComponent<ButtonTouchEffect>());
    panel->m_NextLevel = Handle<Text>(nextLabel);
}
}  // namespace

// Returns null when the root cannot be made. The root is switched off last, once the handles are
// filled, so Show finds a complete panel. The component belongs to the new object under `parent`,
// so the caller must not delete it.
GameCompletePanel* GameCompletePanel::Create(GameObject* parent) {
    GameObject* root = MakeStretch("GameCompletePanel", parent);
    if (!root) return nullptr;
    auto* panel = root->AddComponent<GameCompletePanel>();
    BuildPanel(*root, panel);
    root->SetActive(false);
    return panel;
}

}  // namespace ws
