// The lucky-wheel dialog's template: the wheel with its needle and hub at the top of a tall card, the
// prize overlay over the wheel, a line of help, and the buttons of each state at the bottom.
#include <cmath>

#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerDataModule.h"
#include "rewards/TurnTablePanel.h"
#include "rewards/TurntableItem.h"
#include "rewards/TurntableNeedle.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr Vec2 kCard{960, 1340};
constexpr float kWheel = 740;
// Distance from the wheel's centre to an item's position, inside the plate's radius of 740 / 2 =
// 370.
constexpr float kItemRadius = 204;
constexpr Color kLabelShadow{0.11f, 0.09f, 0.25f, 0.45f};

// A picture fitted into a square of `side` without distortion. It ignores touches, so it can't
// take a press meant for something beneath it.
Image* Icon(GameObject* parent, const char* name, const char* path, Vec2 pos, float side) {
    GameObject* go = MakeRect(name, parent, {0.5f, 0.5f}, pos, {side, side});
    Image* image = AddImage(go, path);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A label with a soft drop shadow, so it reads on every segment colour.
Text* ShadowLabel(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize,
                  Text** shadow) {
    // Built before the front text so that it lies beneath it, shifted 2 right and 4 down. The
    // caller gets it through `shadow` and must keep both texts the same.
    GameObject* back = MakeRect(name + "Shadow", parent, {0.5f, 0.5f}, {pos.x + 2, pos.y - 4}, size);
    *shadow = AddText(back, "", fontSize, kLabelShadow, TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf");
    (*shadow)->SetRaycastTarget(false);
    GameObject* front = MakeRect(name, parent, {0.5f, 0.5f}, pos, size);
    Text* text =
        AddText(front, "", fontSize, Color::White(), TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf");
    text->SetRaycastTarget(false);
    return text;
}

// Builds segment i as a child of the wheel, so it turns with it. Its texts start empty and are
// filled by the panel's Start through Init.
TurntableItem* BuildItem(GameObject* wheel, int i, bool money) {
    // Items run counter-clockwise from the top: i = 0 is at (0, 204), i = 1 near (-144, 144) and i
    // = 2 near (-204, 0). StartRotate counts on this order and the 45 degree step when it turns a
    // prize to the needle.
    const float a = 45.f * float(i);
    const float rad = a * 3.14159265f / 180.f;
    GameObject* go = MakeRect("TurntableItem" + std::to_string(i), wheel, {0.5f, 0.5f},
                              {-kItemRadius * std::sin(rad), kItemRadius * std::cos(rad)}, {210, 240});
    // Turned by its own angle, so the item's top points outward and it stands upright when it
    // reaches the needle.
    go->GetTransform()->SetLocalEulerAngles({0, 0, a});
    auto* item = go->AddComponent<TurntableItem>();
    // Only a money segment gets the glow and second coin. Both start hidden, and the glow is made
    // before the icon so that it lies behind it.
    if (money) {
        GameObject* glow = MakeRect("MoneyObj", go, {0.5f, 0.5f}, {0, 46}, {170, 170});
        AddImage(glow, "Textures/skins/theme_5/CommonCircleBtn.png", Color{1, 0.93f, 0.55f, 0.55f})
            ->SetRaycastTarget(false);
        glow->SetActive(false);
        item->MoneyObj = Handle<GameObject>(glow);
        Image* coin = Icon(go, "MoneyImage2", "Textures/icons/coin.png", {0, 46}, 118);
        coin->GetGameObject()->SetActive(false);
        item->MoneyImage2 = Handle<GameObject>(coin->GetGameObject());
    }
    // The icon sits 46 above the item's middle, towards the rim, and the count 56 below it,
    // towards the hub.
    item->IconImage = Handle<Image>(Icon(go, "Icon", "Textures/icons/coin.png", {0, 46}, 118));
    Text* shadow = nullptr;
    item->CountText = Handle<Text>(ShadowLabel(go, "Count", {0, -56}, {210, 70}, 50, &shadow));
    item->CountShadow = Handle<Text>(shadow);
    return item;
}

// Places a button relative to the bottom centre of its parent. May return null, so callers test
// the result before adding children to it.
ButtonTouchEffect* Button(GameObject* parent, const char* name, const char* skin, const std::string& caption,
                          Vec2 pos, Vec2 size) {
    GameObject* go = MakeButton(name, parent, skin, caption, 54, {0.5f, 0}, pos, size);
    return go ? go->GetComponent<ButtonTouchEffect>() : nullptr;
}

void BuildTurnTablePanel(GameObject& root) {
    // The frame first, so its close button is not wired to a plain close: closing here pays the prize.
    DialogFrame frame = MakeDialogFrame(root, "Lucky Wheel", kCard);
    auto* panel = root.AddComponent<TurnTablePanel>();
    panel->ShowType = PanelShowType::Largen;
    panel->m_Content = Handle<RectTransform>(RectOf(frame.content));
    panel->CloseButton = Handle<ButtonTouchEffect>(frame.close);
    GameObject* body = frame.body;

    // The holder stays still while RotateObj turns inside it. Hub, needle and prize overlay hang
    // on the holder, so they neither turn nor shrink with the wheel.
    GameObject* holder = MakeRect("WheelHolder", body, {0.5f, 1}, {0, -20 - kWheel / 2}, {kWheel, kWheel});
    GameObject* wheel = MakeRect("RotateObj", holder, {0.5f, 0.5f}, {0, 0}, {kWheel, kWheel});
    AddImage(wheel, "Textures/icons/wheel_plate.png")->SetRaycastTarget(false);
    panel->RotateObj = Handle<RectTransform>(RectOf(wheel));
    const auto& records = PlayerDataModule::Instance().GetTurntableRewardInfoList();
    // Eight segments are built even when there are fewer records; a segment without a record
    // counts as not money. If several are money, the last one is the one that glows.
    for (int i = 0; i < 8; ++i) {
        const bool money = size_t(i) < records.size() && records[size_t(i)].Type == RewardType::Type::Money;
        TurntableItem* item = BuildItem(wheel, i, money);
        panel->m_TurntableItemList.emplace_back(item);
        if (money) panel->TurntableMoneyItem = Handle<TurntableItem>(item);
    }
    // A child of the holder rather than of the wheel, which is why the panel scales it by a
    // separate tween.
    Image* hub = Icon(holder, "CenterImage", "Textures/icons/wheel_hub.png", {0, 0}, 190);
    panel->CenterImage = Handle<RectTransform>(RectOf(hub->GetGameObject()));
    // Fixed at the holder's top edge, the place where a wheel angle of -45 * i brings segment i.
    GameObject* needle = MakeRect("PlateNeedle", holder, {0.5f, 1}, {0.5f, 0.78f}, {0, 40}, {112, 142});
    AddImage(needle, "Textures/icons/wheel_needle.png")->SetRaycastTarget(false);
    panel->PlateNeedle = Handle<TurntableNeedle>(needle->AddComponent<TurntableNeedle>());

    // The prize, over the wheel once it has stopped.
    GameObject* success = MakeRect("SuccessPan", holder, {0.5f, 0.5f}, {0, 0}, {640, 560});
    AddImage(success, "Textures/ui/panel_bg.png", DialogInk::Well);
    panel->SuccessPan = Handle<RectTransform>(RectOf(success));
    GameObject* won = MakeRow("Won", success, 50, 80);
    AddText(won, "You won!", 60, DialogInk::Heading);
    // The four prize pictures share one spot; ShowSuccessUI switches on the one that matches the
    // prize type and hides the others.
    panel->m_CoinsImage =
        Handle<GameObject>(Icon(success, "Coin", "Textures/icons/coin.png", {0, 10}, 220)->GetGameObject());
    panel->m_HintLetterImage = Handle<GameObject>(
        Icon(success, "HintLetter", "Textures/icons/prop_hint_letter.png", {0, 10}, 220)->GetGameObject());
    panel->m_WinnowerImage = Handle<GameObject>(
        Icon(success, "Winnower", "Textures/icons/prop_winnower.png", {0, 10}, 220)->GetGameObject());
    panel->m_RocketImage = Handle<GameObject>(
        Icon(success, "Rocket", "Textures/icons/prop_rocket.png", {0, 10}, 220)->GetGameObject());
    // The "+0" stands until ShowSuccessUI writes the amount.
    GameObject* amount = MakeRect("SuccessText", success, {0.5f, 0}, {0, 110}, {560, 120});
    panel->SuccessText = Handle<Text>(
        AddText(amount, "+0", 96, DialogInk::Heading, TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf"));

    // Starts below the wheel: 20 margin + 740 wheel + 24 gap = 784 from the top of the body.
    GameObject* help = MakeRow("Help", body, 20 + kWheel + 24, 70);
    AddText(help, "Spin the wheel to win coins and props!", 42, DialogInk::Soft);

    // The buttons of all states share one row, and ShowButtons keeps one state's set visible.
    // Collect and video, 380 wide at +200 and -200, leave a gap of 20 between them.
    panel->RotateButton = Handle<ButtonTouchEffect>(
        Button(body, "RotateButton", DialogSkin::Action, "SPIN", {0, 110}, {480, 160}));
    panel->ColletTextButton = Handle<ButtonTouchEffect>(
        Button(body, "ColletTextButton", DialogSkin::Secondary, "Collect", {200, 110}, {380, 160}));
    ButtonTouchEffect* watch = Button(body, "WatchAdButton", DialogSkin::Action, "", {-200, 110}, {380, 160});
    panel->WatchAdButton = Handle<ButtonTouchEffect>(watch);
    // The button has no caption of its own, since two lines take its place: the rate, rewritten by
    // OnRotateFinish for each prize, and a fixed note.
    if (watch) {
        GameObject* rate = MakeRect("RateText", watch->GetGameObject(), {0.5f, 0.5f}, {0, 22}, {340, 80});
        panel->RateText = Handle<Text>(
            AddText(rate, "x2", 64, Color::White(), TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf"));
        GameObject* note = MakeRect("Note", watch->GetGameObject(), {0.5f, 0.5f}, {0, -34}, {340, 50});
        AddText(note, "Watch a video", 32, Color::White());
    }
    ButtonTouchEffect* again = Button(body, "SpinAgainButton", DialogSkin::Action, "", {0, 110}, {600, 160});
    panel->SpinAgainButton = Handle<ButtonTouchEffect>(again);
    // Starts as "SPIN AGAIN(2/2)"; CollectTextClick rewrites it with the spins left before showing
    // the button.
    if (again) {
        GameObject* label = MakeStretch("Label", again->GetGameObject(), 20, 20, 0, 14);
        panel->m_SpinAgainLabel = Handle<Text>(AddText(
            label, TurnTablePanel::SpinAgainText(TurnTablePanel::SpinAgainAllCount), 50, Color::White()));
    }
}
}  // namespace

// Lives beside the builder so that the builder can stay private to this source.
void TurnTablePanel::Register() {
    UIManager::RegisterUI(UIPath::TurnTablePanel, BuildTurnTablePanel);
}

}  // namespace ws
