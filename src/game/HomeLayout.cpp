// The home scene: the theme's sky, the letter-tile logo, settings and the coin counter along the top,
// the big play button, themes and make-money in the lower corners.
#include <string>

#include "cash/MoneyButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameScenes.h"
#include "game/HomeController.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeImage.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;
namespace {
// Folder of the skin pictures the round and play buttons are created with; their ThemeImage
// component names the matching theme item.
constexpr const char* kSkin = "Textures/skins/theme_1/";

// A round skin button with a white glyph and a caption under it.
ButtonTouchEffect* MakeIconButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                                  const std::string& icon, const std::string& caption) {
    // The button is made with an empty label because its picture and caption are separate
    // children. If it cannot be made, the function returns null and the controller later skips
    // that control.
    GameObject* go =
        MakeButton(name, parent, std::string(kSkin) + "CommonCircleBtn.png", "", 0, anchor, pos, {150, 157});
    if (!go) return nullptr;
    go->AddComponent<ThemeImage>()->m_ThemeItem = ThemeUIItem::CommonCircleBtn;
    // Sits 8 units above the centre and ignores raycasts, so taps on the glyph reach the button
    // beneath.
    GameObject* glyph = MakeRect("Icon", go, {0.5f, 0.5f}, {0, 8}, {92, 92});
    AddImage(glyph, "Textures/icons/" + icon + ".png")->SetRaycastTarget(false);
    if (!caption.empty()) {
        // The shadow is created before the label so that the label is drawn over it, and it sits 4
        // units lower (-34 against -30) in a dark, mostly transparent colour.
        GameObject* shadow = MakeRect("CaptionShadow", go, {0.5f, 0}, {0, -34}, {260, 54});
        AddText(shadow, caption, 36, Color{0.1f, 0.2f, 0.1f, 0.35f});
        GameObject* label = MakeRect("Caption", go, {0.5f, 0}, {0, -30}, {260, 54});
        AddText(label, caption, 36, Color::White());
    }
    return go->GetComponent<ButtonTouchEffect>();
}

// The daily puzzle's card: a calendar badge, "DAILY PUZZLE" over today's theme, the streak's flame and
// a chip that says what a tap does.
struct DailyCard {
    // These stay null when the card could not be built. They are copied into handles as they are,
    // and the controller tests each one before use.
    ButtonTouchEffect* button = nullptr;
    Text* theme = nullptr;
    Text* state = nullptr;
    Text* streak = nullptr;
};

// Builds the card with neutral texts: an empty theme, a streak of "0" and "PLAY".
// HomeController::RefreshDaily replaces them, or hides the card when there is no puzzle for the
// day.
DailyCard BuildDailyCard(GameObject* canvas) {
    DailyCard card;
    GameObject* go =
        MakeButton("DailyBtn", canvas, "Textures/ui/panel_bg.png", "", 0, {0.5f, 0}, {0, 800}, {800, 156});
    if (!go) return card;
    // The whole card is one button. Every picture and text placed on it has its raycast target
    // switched off, so a tap anywhere on the card counts as a tap on this button.
    card.button = go->GetComponent<ButtonTouchEffect>();
    GameObject* badge = MakeRect("Badge", go, {0, 0.5f}, {90, 4}, {112, 112});
    AddImage(badge, "Textures/icons/calendar.png")->SetRaycastTarget(false);
    AddText(MakeRect("Label", go, {0, 0.5f}, {0, 0.5f}, {168, 30}, {280, 50}), "DAILY PUZZLE", 34,
            Hex("#8E6CFF"), TextAnchor::MiddleLeft)
        ->SetRaycastTarget(false);
    // Left-aligned from the same x of 168 as the label above it. The size of 46 is a starting
    // value that the controller lowers for titles longer than 14 bytes.
    card.theme = AddText(MakeRect("Theme", go, {0, 0.5f}, {0, 0.5f}, {168, -22}, {420, 64}), "", 46,
                         Hex("#3D2F73"), TextAnchor::MiddleLeft);
    card.theme->SetRaycastTarget(false);
    // The streak beside the label: a flame with the day count.
    GameObject* flame = MakeRect("Flame", go, {0, 0.5f}, {460, 34}, {48, 48});
    AddImage(flame, "Textures/icons/flame.png")->SetRaycastTarget(false);
    // Starts at x 490, just right of the flame at 460, and is left-aligned so that a longer count
    // grows away from the flame.
    card.streak = AddText(MakeRect("Streak", go, {0, 0.5f}, {0, 0.5f}, {490, 30}, {90, 50}), "0", 34,
                          Hex("#FF7A59"), TextAnchor::MiddleLeft, "Fonts/Lato-Black.ttf");
    card.streak->SetRaycastTarget(false);
    GameObject* chip = MakeRect("Chip", go, {1, 0.5f}, {-116, 2}, {180, 92});
    AddImage(chip, "Textures/ui/button.png")->SetRaycastTarget(false);
    // A child of the chip, stretched over it, so the wording stays on the chip if that is moved or
    // resized.
    card.state = AddText(MakeStretch("State", chip, 0, 0, 0, 10), "PLAY", 36, Color::White());
    card.state->SetRaycastTarget(false);
    return card;
}

// "WORD" over "SEEK" in tilted tiles of the game's palette.
void BuildLogo(GameObject* canvas) {
    // Tile positions are relative to this holder, so the logo can be moved as a whole by changing
    // the offset here.
    GameObject* logo = MakeRect("Logo", canvas, {0.5f, 1}, {0, -640}, {760, 380});
    struct Tile {
        char letter;
        const char* color;
        float x, y, angle;
    };
    // Columns stand 170 apart (-255, -85, 85, 255), which leaves 20 between tiles 150 wide. The
    // uneven heights and the angles, in degrees, give the loose look; the first four tiles form
    // the upper row.
    const Tile tiles[] = {
        {'W', "#8E6CFF", -255, 95, 8},  {'O', "#FF7A59", -85, 110, -5},  {'R', "#2EC4A0", 85, 92, 4},
        {'D', "#FFB020", 255, 108, -7}, {'S', "#3D9BFF", -255, -90, -6}, {'E', "#FF5C8A", -85, -78, 5},
        {'E', "#2EC4A0", 85, -96, -4},  {'K', "#FFB020", 255, -82, 7},
    };
    for (const Tile& t : tiles) {
        GameObject* tile =
            MakeRect(std::string("Tile") + t.letter, logo, {0.5f, 0.5f}, {t.x, t.y}, {150, 150});
        // Turning the tile also turns its face and letter, because both are its children.
        RectOf(tile)->SetLocalEulerAngles({0, 0, t.angle});
        // A white rim under the coloured face, as on the title art.
        AddImage(tile, "Textures/ui/grid_cell.png", Color::White())->SetRaycastTarget(false);
        // Inset by 12 on each side, so a 150 tile shows a 126 face and the rest stays visible as
        // the white rim.
        GameObject* face = MakeStretch("Face", tile, 12, 12, 12, 12);
        AddImage(face, "Textures/ui/grid_cell.png", Hex(t.color))->SetRaycastTarget(false);
        AddText(MakeStretch("Letter", face, 0, 0, 0, 8), std::string(1, t.letter), 84, Color::White());
    }
}
}  // namespace

// Builds the canvas from back to front, then hands the finished controls to the HomeController on
// it. The app objects come first because the background choice depends on whether an effect layer
// exists.
void BuildHomeScene(Scene&) {
    EnsureAppObjects();
    GameObject* canvas = MakeCanvas("HomeCanvas");
    if (!canvas) return;
    // Placed on the canvas root so that the controller's fade covers every control at once.
    auto* group = canvas->AddComponent<CanvasGroup>();
    auto* home = canvas->AddComponent<HomeController>();

    // The home's animated background (its picture carries the letter-tile logo) is the effect layer
    // behind this canvas; a bare scene without one draws a picture and the logo itself.
    if (!EffectLayerManager::Instance()) {
        AddImage(MakeStretch("Background", canvas), "Textures/bg/meadow.png")->SetRaycastTarget(false);
        BuildLogo(canvas);
    }
    GameObject* tagline = MakeRect("Tagline", canvas, {0.5f, 1}, {0, -985}, {900, 64});
    AddText(tagline, "Find the words hidden in the grid", 42, Color::White());

    // The x values 115 and 275 are tied to the 160 in HomeController's start, entrance and exit
    // offsets; moving one button means changing that number as well.
    ButtonTouchEffect* setting = MakeIconButton("SettingBtn", canvas, {0, 1}, {115, -125}, "settings", "");
    ButtonTouchEffect* stats = MakeIconButton("StatsBtn", canvas, {0, 1}, {275, -125}, "stats", "");
    const DailyCard daily = BuildDailyCard(canvas);
    MoneyButton* shop = MoneyButton::Build(canvas, {1, 1}, {-200, -125});
    // The object is renamed here because MoneyButton::Build takes no name.
    if (shop) shop->GetGameObject()->SetName("ShopBtn");

    // An empty holder around the play button. The controller pulses the holder and scales the
    // button inside it, so the two animations multiply instead of overwriting each other.
    GameObject* pulse = MakeRect("PlayPulse", canvas, {0.5f, 0}, {0, 570}, {620, 230});
    GameObject* levelGo = MakeButton("LevelBtn", pulse, std::string(kSkin) + "CommonFilletBtn.png", "LEVEL 1",
                                     88, {0.5f, 0.5f}, {0, 0}, {620, 230});
    if (levelGo) levelGo->AddComponent<ThemeImage>()->m_ThemeItem = ThemeUIItem::CommonFilletBtn;
    ButtonTouchEffect* level = levelGo ? levelGo->GetComponent<ButtonTouchEffect>() : nullptr;
    // Picks up the text that MakeButton created for "LEVEL 1"; the controller overwrites it with
    // the player's real level.
    Text* levelText = levelGo ? levelGo->GetComponentInChildren<Text>() : nullptr;

    ButtonTouchEffect* theme = MakeIconButton("ThemeBtn", canvas, {0, 0}, {150, 300}, "themes", "Themes");
    // Built whether or not the cash feature is on; RecvLoginSuccess decides if it is shown.
    ButtonTouchEffect* money = MakeIconButton("MakeMoneyBtn", canvas, {1, 0}, {-150, 300}, "cash", "Cash");

    // The controller finds its controls through these handles alone, so they must be filled before
    // its Start runs. A control left out here is neither wired nor animated.
    home->m_CanvasGroup = Handle<CanvasGroup>(group);
    home->m_SettingBtn = Handle<ButtonTouchEffect>(setting);
    home->m_ShopBtn = Handle<MoneyButton>(shop);
    home->m_LevelBtn = Handle<ButtonTouchEffect>(level);
    home->m_LevelText = Handle<Text>(levelText);
    home->m_ThemeBtn = Handle<ButtonTouchEffect>(theme);
    home->m_MakeMoneyBtn = Handle<ButtonTouchEffect>(money);
    home->m_PlayPulse = Handle<Transform>(pulse ? pulse->GetTransform() : nullptr);
    home->m_StatsBtn = Handle<ButtonTouchEffect>(stats);
    home->m_DailyBtn = Handle<ButtonTouchEffect>(daily.button);
    home->m_DailyTheme = Handle<Text>(daily.theme);
    home->m_DailyState = Handle<Text>(daily.state);
    home->m_DailyStreak = Handle<Text>(daily.streak);
}

}  // namespace ws
