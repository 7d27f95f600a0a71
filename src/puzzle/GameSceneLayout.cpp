#include "puzzle/GameSceneLayout.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "cash/MoneyButton.h"
#include "cash/PiggyBank.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerDataModule.h"
#include "puzzle/AnswerRegion.h"
#include "puzzle/ExtraWordBtn.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/GameScene.h"
#include "puzzle/PropButton.h"
#include "puzzle/TextPreview.h"
#include "rewards/LuckyPlateButton.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeBackground.h"
#include "themes/ThemeImage.h"
#include "themes/ThemeSwapController.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"
#include "widgets/VerticalGradient.h"

namespace ws {
using namespace engine;

namespace {
constexpr Color kShadowInk{0.11f, 0.09f, 0.25f, 0.22f};

// Placements on the reference screen (canvas units, y up).
constexpr float kTopButtonY = -100;
constexpr float kPanelCentreY = 57;  // the grid panel's centre above the screen's middle, full-height grid
constexpr float kBottomBarY = 130;   // the bottom bar's centre above the screen's bottom
constexpr float kBottomBarHeight = 170;

// The current theme's background picture.
std::string CurrentThemeBackground() {
    return "Textures/bg/" + ThemeSwapController::Instance().CurrentThemeId() + ".png";
}

std::string SkinPath(int skin, const char* item) {
    return "Textures/skins/theme_" + std::to_string(skin) + "/" + item + ".png";
}

// A label over a soft copy of itself a little lower, for text on the picture.
Text* ShadowedLabel(GameObject* parent, const std::string& text, int size, Color color) {
    AddText(MakeStretch("Shadow", parent, 0, 0, 5, -5), text, size, kShadowInk)->SetRaycastTarget(false);
    Text* label = AddText(MakeStretch("Text", parent), text, size, color);
    label->SetRaycastTarget(false);
    return label;
}

Image* Icon(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* go = MakeRect("Icon", parent, {0.5f, 0.5f}, pos, size);
    Image* image = AddImage(go, "Textures/icons/" + name + ".png");
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A round skin button with a white glyph.
ButtonTouchEffect* RoundButton(const std::string& name, GameObject* parent, int skin, const std::string& icon,
                               Vec2 anchor, Vec2 pos, float side = 124) {
    GameObject* go =
        MakeButton(name, parent, SkinPath(skin, "CommonCircleBtn"), "", 0, anchor, pos, {side, side * 1.05f});
    Icon(go, icon, {0, side * 0.05f}, {side * 0.52f, side * 0.52f});
    go->AddComponent<ThemeImage>()->m_ThemeItem = ThemeUIItem::CommonCircleBtn;
    return go->GetComponent<ButtonTouchEffect>();
}

// A small pill with a number, pinned to a corner of a button.
Text* Badge(GameObject* parent, Vec2 pos, const std::string& text, Color color, float width = 64) {
    GameObject* pill = MakeRect("Badge", parent, {0.5f, 0.5f}, pos, {width, 52});
    AddImage(pill, "Textures/ui/word_tip.png", color)->SetRaycastTarget(false);
    Text* label = AddText(MakeStretch("Count", pill, 4, 4, 0, 5), text, 32, Color::White());
    label->SetRaycastTarget(false);
    return label;
}

void BuildBackground(GameObject* canvas, GameScene* scene) {
    GameObject* bg = MakeStretch("Background", canvas);
    // The animated background layer shows the theme behind the canvas; without the layer manager
    // (a bare scene) the canvas draws the theme's picture itself.
    const bool layers = EffectLayerManager::Instance() != nullptr;
    Image* picture = layers ? AddImage(bg, "", Color{1, 1, 1, 0}) : AddImage(bg, CurrentThemeBackground());
    picture->SetRaycastTarget(false);
    bg->AddComponent<ThemeBackground>();
    Handle<Image> h(picture);
    // A completed level may have moved the player into a new theme.
    scene->m_ShowThemeBackground = [h](const std::string&) {
        if (EffectLayerManager* manager = EffectLayerManager::Instance()) {
            manager->LoadCurrentThemeEffectLayer(false);
            return;
        }
        if (!h) return;
        if (auto sprite = LoadSprite(CurrentThemeBackground())) h->SetSprite(sprite);
    };
    // A soft veil at the top keeps the bar readable on bright skies.
    GameObject* veil = MakeRect("TopVeil", canvas, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 330});
    AddImage(veil, "")->SetRaycastTarget(false);
    auto* gradient = veil->AddComponent<VerticalGradient>();
    gradient->top = Color{0.16f, 0.11f, 0.32f, 0.38f};
    gradient->bottom = Color{0.16f, 0.11f, 0.32f, 0};
}

void BuildTopBar(GameObject* canvas, GameScene* scene, int skin) {
    scene->m_CloseBtn =
        Handle<ButtonTouchEffect>(RoundButton("CloseBtn", canvas, skin, "close", {0, 1}, {85, kTopButtonY}));
    scene->m_WordOnlineBtn = Handle<ButtonTouchEffect>(
        RoundButton("WordOnlineBtn", canvas, skin, "dictionary", {0, 1}, {225, kTopButtonY}));

    // The coin counter, 40 units in from the right edge when it rests; it leaves to the right.
    scene->m_MoneyButtonDefaultX = -190;
    scene->m_MoneyButtonAniX = 350;
    if (MoneyButton* money = MoneyButton::Build(canvas, {1, 1}, {scene->m_MoneyButtonDefaultX, kTopButtonY}))
        scene->m_MoneyButton = Handle<MoneyButton>(money);

    // Level caption with the theme title under it; they move together.
    GameObject* caption = MakeRect("LevelCaption", canvas, {0.5f, 1}, {0, -62}, {520, 80});
    scene->m_LevelRect = Handle<RectTransform>(RectOf(caption));
    scene->m_LevelText = Handle<Text>(ShadowedLabel(caption, "LEVEL 1", 58, Color::White()));
    GameObject* theme = MakeRect("ThemeTitle", caption, {0.5f, 0}, {0.5f, 1}, {0, -2}, {520, 48});
    scene->m_ThemeTitle = Handle<Text>(ShadowedLabel(theme, "", 32, Color{1, 1, 1, 0.92f}));

    // The lucky wheel with its token count, below the piggy bank that rests under the coin counter.
    GameObject* wheel = MakeRect("LuckyPlateBtn", canvas, {1, 1}, {-92, -400}, {128, 128});
    auto* lucky = wheel->AddComponent<LuckyPlateButton>();
    GameObject* wheelIcon = MakeRect("Wheel", wheel, {0.5f, 0.5f}, {0, 0}, {120, 120});
    AddImage(wheelIcon, "Textures/icons/lucky_wheel.png")->SetPreserveAspect(true);
    lucky->m_LuckyRect = Handle<RectTransform>(RectOf(wheelIcon));
    scene->m_LuckyPlateBtn = Handle<LuckyPlateButton>(lucky);
}

// The turnable grid: cell tiles, then capsules, then letters, so capsules sit between the two.
void BuildGrid(GameObject* panel, GameScene* scene) {
    GameObject* shuffle = MakeRect("ShuffleRect", panel, {0.5f, 0.5f}, {0, 0}, {912, 1046});
    scene->m_ShuffleRect = Handle<RectTransform>(RectOf(shuffle));

    GameObject* tiles = MakeRect("CellTiles", shuffle, {0, 1}, {0, 1}, {0, 0}, {912, 1046});
    auto* tileGroup = tiles->AddComponent<GridLayoutGroup>();
    tileGroup->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    scene->m_CellTileParent = Handle<RectTransform>(RectOf(tiles));
    scene->m_CellTileGroup = Handle<GridLayoutGroup>(tileGroup);

    GameObject* lines = MakeRect("LineSpaceParent", shuffle, {0, 1}, {0, 1}, {0, 0}, {912, 1046});
    scene->m_LineSpaceParent = Handle<RectTransform>(RectOf(lines));

    GameObject* letters = MakeRect("LetterParent", shuffle, {0, 1}, {0, 1}, {0, 0}, {912, 1046});
    auto* group = letters->AddComponent<GridLayoutGroup>();
    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    scene->m_LetterParent = Handle<RectTransform>(RectOf(letters));
    scene->m_LetterGroup = Handle<GridLayoutGroup>(group);
}

void BuildPlayArea(GameObject* canvas, GameScene* scene) {
    GameObject* area = MakeStretch("PlayArea", canvas);
    scene->m_GameCanvasGroup = Handle<CanvasGroup>(area->AddComponent<CanvasGroup>());

    GameObject* content = MakeRect("GameContent", area, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    scene->m_GameContent = Handle<RectTransform>(RectOf(content));

    // The panel's soft shadow, then the panel; both follow the grid's height.
    GameObject* shadow =
        MakeRect("LetterPanelShadow", content, {0.5f, 0.5f}, {0, kPanelCentreY - 14}, {1012, 1146});
    AddImage(shadow, "Textures/ui/panel_bg.png", Color{0.11f, 0.07f, 0.3f, 0.2f})->SetRaycastTarget(false);
    GameObject* panel = MakeRect("LetterPanel", content, {0.5f, 0.5f}, {0, kPanelCentreY}, {1012, 1146});
    AddImage(panel, "Textures/ui/panel_bg.png")->SetRaycastTarget(false);
    scene->m_LetterPanel = Handle<RectTransform>(RectOf(panel));
    scene->m_LetterPanelShadow = Handle<RectTransform>(RectOf(shadow));
    BuildGrid(panel, scene);

    // Word preview above the panel, answer board below it: both hold on to the panel's edges.
    GameObject* previewSlot = MakeRect("PreviewSlot", panel, {0.5f, 1}, {0.5f, 0}, {0, 4}, {1000, 136});
    if (TextPreview* preview = TextPreview::Create(previewSlot)) {
        auto* rt = preview->GetGameObject()->TransformAs<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        scene->m_TextPreview = Handle<TextPreview>(preview);
    }
    GameObject* boardSlot = MakeRect("AnswerSlot", panel, {0.5f, 0}, {0.5f, 1}, {0, -10}, {1000, 214});
    if (AnswerRegion* board = AnswerRegion::Create(boardSlot)) {
        auto* rt = board->GetGameObject()->TransformAs<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        scene->m_AnswerRegion = Handle<AnswerRegion>(board);
    }
}

PropButton* BuildPropButton(GameObject* bar, const std::string& name, const std::string& icon, float x) {
    GameObject* go =
        MakeButton(name, bar, "Textures/ui/panel_bg.png", "", 0, {0.5f, 0.5f}, {x, 0}, {150, 150});
    if (auto* bg = go->GetComponent<Image>()) bg->SetPixelsPerUnitMultiplier(1.6f);
    Image* glyph = Icon(go, icon, {0, 14}, {104, 104});
    auto* prop = go->AddComponent<PropButton>();
    prop->m_IconRect = Handle<RectTransform>(RectOf(glyph->GetGameObject()));
    prop->m_IconUpPos = {0, 14};  // above the price tag
    prop->m_IconCenterPos = {0, 4};
    prop->m_UseBtn = Handle<ButtonTouchEffect>(go->GetComponent<ButtonTouchEffect>());

    GameObject* has = MakeRect("HasProp", go, {0.5f, 0.5f}, {0, 0}, {150, 150});
    prop->m_CountText = Handle<Text>(Badge(has, {52, 58}, "0", Hex("#FF5C8A"), 56));
    GameObject* none = MakeRect("NoHasProp", go, {0.5f, 0.5f}, {0, 0}, {150, 150});
    GameObject* price = MakeRect("Price", none, {0.5f, 0.5f}, {0, -70}, {124, 50});
    AddImage(price, "Textures/ui/word_tip.png", Hex("#FFB020"))->SetRaycastTarget(false);
    Icon(price, "coin", {-38, 1}, {40, 40});
    Text* cost = AddText(MakeStretch("Cost", price, 40, 10, 0, 5), "100", 30, Color::White());
    cost->SetRaycastTarget(false);
    prop->m_CostText = Handle<Text>(cost);
    prop->m_HasPropObj = has->GetHandle();
    prop->m_NoHasPropObj = none->GetHandle();
    return prop;
}

// A short burst of glints when a bonus word lands in its button.
ParticleSystem* MakeSparkle(GameObject* parent) {
    GameObject* go = MakeRect("Sparkle", parent, {0.5f, 0.5f}, {0, 6}, {10, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetRaycastTarget(false);
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = MinMaxFloat(0.35f, 0.6f);
    ps->main.startSpeed = MinMaxFloat(160, 320);
    ps->main.startSize = MinMaxFloat(12, 24);
    ps->main.startColor = MinMaxColor(Hex("#FFF3B0"), Hex("#FFC83D"));
    ps->emission.rateOverTime = 0;
    ps->shape.type = ParticleShapeType::Circle;
    ps->shape.radius = 40;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.alphaKeys = {{1, 0}, {1, 0.5f}, {0, 1}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(1, 0.2f);
    return ps;
}

// The prop effects. The hint: a bright bead with the prop's glyph that flies from the cell to the board.
void BuildHintLetterEffect(GameObject& root) {
    auto* rt = root.TransformAs<RectTransform>();
    rt->SetSizeDelta({110, 110});
    GameObject* glow = MakeRect("Glow", &root, {0.5f, 0.5f}, {0, 0}, {110, 110});
    AddImage(glow, "Textures/ui/word_tip.png", Color{1, 0.86f, 0.3f, 0.85f})->SetRaycastTarget(false);
    Icon(&root, "prop_hint_letter", {0, 0}, {80, 80});
}

// The winnower: its glyph, large, blowing over the grid while the letters leave.
void BuildWinnowerEffect(GameObject& root) {
    auto* rt = root.TransformAs<RectTransform>();
    rt->SetAnchoredPosition({-300, 120});
    rt->SetSizeDelta({360, 360});
    Icon(&root, "prop_winnower", {0, 0}, {360, 360});
}

// The rocket: rises through the screen and bursts over the grid.
void BuildRocketEffect(GameObject& root) {
    auto* rt = root.TransformAs<RectTransform>();
    rt->SetSizeDelta({300, 300});
    Icon(&root, "prop_rocket", {0, 0}, {300, 300});
}

void BuildBottomBar(GameObject* canvas, GameScene* scene, int skin) {
    GameObject* bar = MakeRect("BottomRect", canvas, {0.5f, 0}, {0, kBottomBarY}, {1080, kBottomBarHeight});
    scene->m_BottomRect = Handle<RectTransform>(RectOf(bar));
    scene->m_BottomDefaultY = kBottomBarY;

    // Bonus words collected in this level: on the canvas, not the bar, so it can stay while the bar
    // leaves and the words fly off as coins.
    GameObject* extraGo = MakeButton("ExtraWordBtn", canvas, SkinPath(skin, "CommonCircleBtn"), "", 0,
                                     {0.5f, 0}, {-410, kBottomBarY}, {136, 143});
    auto* extraBtn = extraGo->AddComponent<ExtraWordBtn>();
    GameObject* shake = MakeRect("Shake", extraGo, {0.5f, 0.5f}, {0, 6}, {136, 136});
    Text* glyph = AddText(MakeStretch("Glyph", shake, 0, 0, 0, 0), "ABC", 38, Color::White());
    glyph->SetRaycastTarget(false);
    extraBtn->m_ShakeRect = Handle<RectTransform>(RectOf(shake));
    extraBtn->m_EffectRect =
        Handle<RectTransform>(RectOf(MakeRect("Effect", extraGo, {0.5f, 0.5f}, {0, 6}, {10, 10})));
    extraBtn->m_NumText = Handle<Text>(Badge(extraGo, {48, 52}, "0", Hex("#8E6CFF"), 56));
    extraBtn->m_Btn = Handle<ButtonTouchEffect>(extraGo->GetComponent<ButtonTouchEffect>());
    extraBtn->m_ExtraWordDefaultY = kBottomBarY;
    extraBtn->m_ExtraWordAniY = kBottomBarY - 700;
    extraBtn->m_CoinPrefab = [](GameObject& root) {
        root.TransformAs<RectTransform>()->SetSizeDelta({72, 72});
        Image* coin = AddImage(&root, "Textures/icons/coin.png");
        coin->SetPreserveAspect(true);
        coin->SetRaycastTarget(false);
    };
    if (ParticleSystem* sparkle = MakeSparkle(extraGo))
        extraBtn->m_ParticleEffect = Handle<ParticleSystem>(sparkle);

    // The piggy bank the bonus words pay into; it shows itself while it holds coins.
    if (PiggyBank* bank = PiggyBank::Build(canvas)) {
        extraBtn->m_PiggyBank = Handle<PiggyBank>(bank);
        extraBtn->m_PiggyBankDefaultX = PiggyBank::kRestPosition.x;
        extraBtn->m_PiggyBankAniX = PiggyBank::kRestPosition.x + 250;
    }
    scene->m_ExtraWordBtn = Handle<ExtraWordBtn>(extraBtn);

    scene->m_ShuffleBtn = Handle<ButtonTouchEffect>(
        RoundButton("ShuffleBtn", bar, skin, "shuffle", {0.5f, 0.5f}, {-230, 0}, 136));
    scene->m_PropHintLetterBtn =
        Handle<PropButton>(BuildPropButton(bar, "PropHintLetterBtn", "prop_hint_letter", -20));
    scene->m_PropWinnowerBtn =
        Handle<PropButton>(BuildPropButton(bar, "PropWinnowerBtn", "prop_winnower", 180));
    scene->m_PropRocketBtn = Handle<PropButton>(BuildPropButton(bar, "PropRocketBtn", "prop_rocket", 380));
}
}  // namespace

GameSceneLayout::Theme GameSceneLayout::ThemeFor(int levelIndex) {
    Theme theme;
    static const std::optional<nlohmann::json> list = []() -> std::optional<nlohmann::json> {
        std::optional<std::string> text = Assets::LoadText("PrefabList/theme_data");
        if (!text) return std::nullopt;
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.contains("ThemeDataList") || !j["ThemeDataList"].is_array())
            return std::nullopt;
        return j["ThemeDataList"];
    }();
    if (!list) return theme;
    // The theme a level shows is the last one unlocked by the levels completed before it.
    for (const auto& entry : *list) {
        const int unlock = entry.value("CompleteLevel", 0);
        if (unlock > levelIndex) continue;
        theme.background = "Textures/bg/" + entry.value("ThemeId", std::string("meadow")) + ".png";
        theme.skin = entry.value("UiId", 1);
    }
    return theme;
}

void GameSceneLayout::Build(Scene&) {
    GameObject* canvas = MakeCanvas("GameCanvas");
    if (!canvas) return;
    // The controller goes on first and wakes last: the tree is complete before its Awake runs.
    auto* scene = canvas->AddComponent<GameScene>();
    const int skin = int(ThemeSwapController::Instance().CurrentThemeType()) + 1;
    BuildBackground(canvas, scene);
    BuildPlayArea(canvas, scene);
    BuildTopBar(canvas, scene, skin);
    BuildBottomBar(canvas, scene, skin);
    scene->m_GameCompletePanel = Handle<GameCompletePanel>(GameCompletePanel::Create(canvas));
    GameObject* effects = MakeStretch("EffectParent", canvas);
    scene->m_EffectParent = Handle<RectTransform>(RectOf(effects));
    scene->m_HintLetterEffect = BuildHintLetterEffect;
    scene->m_WinnowerEffect = BuildWinnowerEffect;
    scene->m_RocketEffect = BuildRocketEffect;
}

void GameSceneLayout::Register(SceneManager& scenes) {
    scenes.RegisterScene(kSceneName, Build);
}

}  // namespace ws
