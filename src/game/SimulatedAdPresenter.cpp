/*
 * Turns the local SDK's ad requests into game UI. Full-screen ads become a SimulatedAdPanel opened
 * through the UIManager, which gets the callbacks as parameters. Banner and medium rectangle are
 * built by View when first shown, on one shared canvas, and afterwards only switched on and off.
 * The three handles are all the state there is, and the destructor takes the canvas down.
 */
#include "game/SimulatedAdPresenter.h"

#include <any>
#include <memory>
#include <vector>

#include "ads/AdsWrapper.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/SimulatedAdPanel.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr int32_t kAdViewOrder = 100;  // above the screens' canvases on the same layer
}  // namespace

// The panel is registered before the SDK gets its maker, so no presenter made by it can ask for a
// path that is still unknown.
void SimulatedAdPresenter::Install() {
    SimulatedAdPanel::Register();
    Sdk::SetAdPresenterMaker([] { return std::make_unique<SimulatedAdPresenter>(); });
}

// The canvas is marked to survive scene loads, so it has to be destroyed here when the presenter
// goes.
SimulatedAdPresenter::~SimulatedAdPresenter() {
    if (GameObject* c = m_Canvas.Get()) Object::Destroy(c);
}

void SimulatedAdPresenter::ShowFullScreen(AdFormat format, const std::string& placement, float seconds,
                                          std::function<void()> clicked, std::function<void(bool)> closed) {
    // Order and exact types must match what SimulatedAdPanel::OnShow casts to. The close callback
    // is passed as a copy because it is still needed below if no panel comes up.
    UIBase* panel = UIManager::Instance().ShowUI(
        SimulatedAdPanel::Path,
        {int(format), placement, seconds, clicked, std::function<void(bool)>(closed)});
    if (!panel && closed) closed(false);  // nothing to show it on: the ad ends unseen
}

// Returns the format's view, building it if its handle is empty or no longer resolves. The click
// callback is bound while building; an existing view is returned unchanged. Null means that no
// canvas could be made.
GameObject* SimulatedAdPresenter::View(AdFormat format, std::function<void()> clicked) {
    // Every format other than Banner shares the medium rectangle's slot.
    Handle<GameObject>& slot = format == AdFormat::Banner ? m_Banner : m_MRec;
    if (GameObject* v = slot.Get()) return v;
    GameObject* canvas = m_Canvas.Get();
    if (!canvas) {
        canvas = MakeCanvas("SimulatedAds");
        if (!canvas) return nullptr;
        // Ad views float over the screens, as the SDK's own views do on a phone (dialogs still cover
        // them: the level-complete panel hides its rectangle while one is open).
        if (auto* c = canvas->GetComponent<Canvas>()) c->SetSortingOrder(kAdViewOrder);
        // The views must outlast the scene they were first shown in, so their canvas is kept
        // across loads.
        GameObject::DontDestroyOnLoad(canvas);
        m_Canvas = Handle<GameObject>(canvas);
    }
    GameObject* view = nullptr;
    if (format == AdFormat::Banner) {
        // A 320 x 50 banner scaled to the reference width, on the bottom edge.
        view = MakeRect("Banner", canvas, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, AdsWrapper::kBannerHeight});
        AddImage(view, "", Hex("#2E2260"));
        AddImage(MakeRect("Coin", view, {0, 0.5f}, {100, 0}, {110, 110}), "Textures/icons/coin.png")
            ->SetRaycastTarget(false);
        AddText(MakeStretch("Tag", view, 190, 300, 22, 90), "Sponsored", 30, Hex("#B9AEE8"),
                TextAnchor::MiddleLeft);
        AddText(MakeStretch("Text", view, 190, 300, 70, 20), "Daily puzzles, big rewards", 42, Color::White(),
                TextAnchor::MiddleLeft);
        MakeButton("Open", view, DialogSkin::Action, "Open", 40, {1, 0.5f}, {-150, 0}, {240, 110});
    } else {
        // A 300 x 250 medium rectangle, centred.
        view = MakeRect("MRec", canvas, {0.5f, 0.5f}, {0, 0}, {900, 750});
        AddImage(view, "Textures/ui/panel_bg.png", Hex("#7B5CFF"))->SetPixelsPerUnitMultiplier(0.5f);
        AddText(MakeRow("Label", view, 30, 60), "Sponsored", 36, Hex("#E6DEFF"));
        AddImage(MakeRect("Coin", view, {0.5f, 0.5f}, {0, 60}, {260, 260}), "Textures/icons/coin.png")
            ->SetRaycastTarget(false);
        AddText(MakeRect("Headline", view, {0.5f, 0}, {0, 210}, {820, 120}), "Win coins in the daily puzzle",
                50, Color::White());
        MakeButton("Open", view, DialogSkin::Action, "Play now", 44, {0.5f, 0}, {0, 90}, {420, 120});
    }
    auto* button = view->AddComponent<Button>();
    // The listener owns its copy of the callback and does not refer to the presenter; the callback
    // may be empty, hence the test.
    button->onClick.AddListener([clicked] {
        if (clicked) clicked();
    });
    slot = Handle<GameObject>(view);
    return view;
}

void SimulatedAdPresenter::ShowAdView(AdFormat format, bool visible, std::function<void()> clicked) {
    // Hiding never builds anything: a format that was not shown yet has an empty handle and is
    // left alone. A hidden view stays alive for the next show.
    if (!visible) {
        if (GameObject* v = (format == AdFormat::Banner ? m_Banner : m_MRec).Get()) v->SetActive(false);
        return;
    }
    if (GameObject* v = View(format, std::move(clicked))) v->SetActive(true);
}

}  // namespace ws
