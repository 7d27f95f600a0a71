/*
 * Drives a pretend full-screen ad from the parameters it is shown with. Register gives the
 * UIManager a builder that lays out the card and keeps handles to the parts that change; OnShow
 * then reads the parameters, and Update counts m_Remaining down. Refresh paints the text, the bar
 * and the close button from that one number. The buttons lead to ClickAd and CloseAd, and both
 * CloseAd and OnDestroy end in Report, which delivers the close result at most once per callback.
 */
#include "game/SimulatedAdPanel.h"

#include <cmath>

#include "dialogs/DialogFrame.h"
#include "dialogs/PanelShowType.h"
#include "dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr Vec2 kCard = {900, 1380};
}  // namespace

void SimulatedAdPanel::Register() {
    UIManager::RegisterUI(Path, [](GameObject& root) {
        auto* panel = root.AddComponent<SimulatedAdPanel>();
        panel->ShowType = PanelShowType::Fade;
        panel->EscapeType = WindowEscapeType::None;
        DialogFrame frame = MakeDialogFrame(root, "Sponsored", kCard, false);
        // The click listeners capture this handle, not the raw pointer, and test it on every
        // click, so a click after the panel is gone does nothing.
        Handle<SimulatedAdPanel> self(panel);
        // The ad's own close button: it ends the ad rather than just the dialog.
        Button* close = nullptr;
        GameObject* closeGo = MakeButton("CloseAd", frame.content, DialogSkin::Round, "", 10, {1, 1},
                                         {-20, -20}, {120, 120}, &close);
        // The icon lies on top of the button; as a raycast target it could take the press meant
        // for the button.
        AddImage(MakeRect("Icon", closeGo, {0.5f, 0.5f}, {0, 4}, {60, 60}), "Textures/icons/close.png")
            ->SetRaycastTarget(false);
        panel->m_CloseButton = Handle<GameObject>(closeGo);
        if (close)
            close->onClick.AddListener([self] {
                if (SimulatedAdPanel* p = self.Get()) p->CloseAd();
            });
        GameObject* body = frame.body;
        panel->m_Kind = Handle<Text>(AddText(MakeRow("Kind", body, 20, 60), "", 36, DialogInk::Soft));
        // The "advert": a bright poster with the game's coin and a headline.
        GameObject* poster = MakeRow("Poster", body, 100, 640, 20);
        AddImage(poster, "Textures/ui/panel_bg.png", Hex("#7B5CFF"))->SetPixelsPerUnitMultiplier(0.5f);
        AddImage(MakeRect("Coin", poster, {0.5f, 0.5f}, {0, 90}, {260, 260}), "Textures/icons/coin.png")
            ->SetRaycastTarget(false);
        panel->m_Headline = Handle<Text>(
            AddText(MakeRect("Headline", poster, {0.5f, 0}, {0, 130}, {760, 160}), "", 58, Color::White()));
        // The whole poster is clickable and leads to the same ClickAd as the call-to-action button
        // below.
        poster->AddComponent<Button>()->onClick.AddListener([self] {
            if (SimulatedAdPanel* p = self.Get()) p->ClickAd();
        });
        // Countdown and its bar.
        panel->m_Countdown =
            Handle<Text>(AddText(MakeRow("Countdown", body, 780, 80), "", 46, DialogInk::Text));
        GameObject* track = MakeRow("Track", body, 880, 44, 80);
        AddImage(track, "Textures/ui/progress_track.png");
        Image* bar = AddImage(MakeStretch("Fill", track), "Textures/ui/progress_fill.png");
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        bar->SetFillAmount(0);
        panel->m_Bar = Handle<Image>(bar);
        Button* cta = nullptr;
        MakeButton("Install", body, DialogSkin::Action, "Learn more", 52, {0.5f, 0}, {0, 130}, {560, 150},
                   &cta);
        if (cta)
            cta->onClick.AddListener([self] {
                if (SimulatedAdPanel* p = self.Get()) p->ClickAd();
            });
    });
}

// Parameters are read by position, and the pointer form of any_cast yields null on a type
// mismatch, so a missing or wrongly typed entry leaves the member as it was. The type must match
// exactly: a double length or a bare AdFormat is ignored.
void SimulatedAdPanel::OnShow(const std::vector<std::any>& Parm) {
    if (Parm.size() > 0)
        if (const int* f = std::any_cast<int>(&Parm[0])) m_Video = *f == int(AdFormat::Rewarded);
    // The floor of half a second keeps m_Seconds above zero, since Refresh divides by it.
    if (Parm.size() > 2)
        if (const float* s = std::any_cast<float>(&Parm[2])) m_Seconds = std::max(0.5f, *s);
    if (Parm.size() > 3)
        if (const auto* c = std::any_cast<std::function<void()>>(&Parm[3])) m_Clicked = *c;
    if (Parm.size() > 4)
        if (const auto* c = std::any_cast<std::function<void(bool)>>(&Parm[4])) m_Closed = *c;
    m_Remaining = m_Seconds;
    if (Text* t = m_Kind.Get()) t->SetText(m_Video ? "Rewarded video" : "Advertisement");
    if (Text* t = m_Headline.Get())
        t->SetText(m_Video ? "Watch to the end\nfor your reward!" : "Puzzles every day,\nfree to play");
    if (GameObject* c = m_CloseButton.Get()) c->SetActive(m_Video);
    Refresh();
}

void SimulatedAdPanel::Update() {
    // The frame that reached zero has already painted the finished state, so later frames have
    // nothing to do.
    if (m_Remaining <= 0) return;
    // Ads run on the wall clock, whatever the game's time scale.
    m_Remaining = std::max(0.f, m_Remaining - Time::UnscaledDeltaTime());
    Refresh();
}

void SimulatedAdPanel::Refresh() {
    // Rounding up keeps the text at 1 until the time is really over: 14.7 s left reads as 15, and
    // 0.2 s as 1.
    const int secs = int(std::ceil(m_Remaining));
    if (Text* t = m_Countdown.Get()) {
        if (m_Remaining > 0)
            t->SetText(m_Video ? "Reward in " + std::to_string(secs) + " s"
                               : "Ad ends in " + std::to_string(secs) + " s");
        else
            t->SetText(m_Video ? "Reward earned! Close to collect" : "Thanks for watching");
    }
    // The bar fills as time passes: with 6 of 15 seconds left it stands at 1 - 6/15 = 0.6.
    if (Image* b = m_Bar.Get()) b->SetFillAmount(1 - m_Remaining / m_Seconds);
    if (m_Remaining <= 0)
        if (GameObject* c = m_CloseButton.Get()) c->SetActive(true);
}

// A click neither ends the ad nor uses up the callback, so repeated clicks are each reported.
void SimulatedAdPanel::ClickAd() {
    if (m_Clicked) m_Clicked();
}

void SimulatedAdPanel::CloseAd() {
    if (!m_Video && m_Remaining > 0) return;  // an interstitial plays out first
    // Report comes before CloseUI: if closing destroys the panel, OnDestroy reports false, and by
    // then the callback must already have been given the true result.
    Report(m_Remaining <= 0);
    UIManager::Instance().CloseUI(this);
}

void SimulatedAdPanel::Report(bool completed) {
    if (!m_Closed) return;
    // The callback is taken out of the member before it runs, so one that closes or destroys the
    // panel cannot be called a second time. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    auto closed = std::move(m_Closed);
    m_Closed = nullptr;
    closed(completed);
}

void SimulatedAdPanel::OnDestroy() {
    // Taken away without a close (a scene change closes every dialog): the SDK still hears of it.
    Report(false);
    UIBase::OnDestroy();
}

}  // namespace ws
