/*
 * Builds the word tip's object tree and drives it with tweens. A selection runs StartShowText,
 * then SetText as the word changes, then FadeOut, whose animation ends in ResetUI. SetText writes
 * the label and its shadow and then refits the tip, so the three stay in step. Tween handles are
 * kept in members so that a new selection or the component's destruction can stop them before they
 * touch the tip again.
 */
#include "puzzle/TextPreview.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/CapsulePalette.h"
#include "util/ExtensionMethod.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr int kFontSize = 76;
constexpr Color kShadowInk = {0.1f, 0.06f, 0.25f, 0.28f};
// Result animations (fixed by the game's feel).
constexpr float kPopScale = 1.2f, kPopUpSeconds = 0.15f, kPopDownSeconds = 0.08f;
constexpr float kAppearFrom = 0.8f, kAppearSeconds = 0.18f;
constexpr float kShakeSeconds = 0.64f, kShakeRange = 40, kShakeWeaken = 0.6f;

void BuildTextPreview(GameObject& root) {
    auto* rt = RectOf(&root);
    rt->SetSizeDelta({1012, 170});
    GameObject* content = MakeStretch("LetterContent", &root);
    GameObject* tip = MakeRect("SwipeLetterTip", content, {0.5f, 0.5f}, {0, 0},
                               {TextPreview::kTipMinWidth, TextPreview::kTipHeight});
    Image* tipImage = AddImage(tip, "Textures/ui/word_tip.png");
    if (tipImage) tipImage->SetRaycastTarget(false);
    // The pill's shadow hangs below it, so the word sits a little above the rect's middle.
    GameObject* shadow = MakeStretch("Shadow", tip, 0, 0, 4, 12);
    Text* shadowText = AddText(shadow, "", kFontSize, kShadowInk);
    GameObject* label = MakeStretch("TextLabel", tip, 0, 0, 0, 16);
    Text* text = AddText(label, "", kFontSize, Color::White());
    for (Text* t : {shadowText, text})
        if (t) t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);

    auto* preview = root.AddComponent<TextPreview>();
    preview->LetterContent = Handle<RectTransform>(RectOf(content));
    preview->TextLabel = Handle<Text>(text);
    preview->m_TextShadow = Handle<Text>(shadowText);
    preview->SwipeLetterTip = Handle<Image>(tipImage);
    preview->m_SwipeLetterRect = Handle<RectTransform>(RectOf(tip));
    // Comes last because it works through the handles set above; without them it would skip the
    // tip and leave it visible.
    preview->ResetUI();
}
}  // namespace

void TextPreview::RegisterTemplate() {
    Templates::Register<RectTransform>(kTemplatePath, BuildTextPreview);
}

TextPreview* TextPreview::Create(GameObject* parent) {
    GameObject* go = InstantiateUi(kTemplatePath, parent, BuildTextPreview);
    return go ? go->GetComponent<TextPreview>() : nullptr;
}

void TextPreview::OnDestroy() {
    KillResults();
}

// Stopping a result also drops its closing reset callback. The appear and widen tweens are stopped
// too, since either would go on overwriting the scale or width that ResetUI is about to set.
void TextPreview::KillResults() {
    for (Sequence& s : m_Results) s.Kill();
    m_Results.clear();
    m_Appear.Kill();
    m_Widen.Kill();
    AniTweener.Kill();
}

void TextPreview::OnLoad() {
    KillResults();
    ResetUI();
}

void TextPreview::ResetUI() {
    // Hidden before the text is cleared, so FitTip finds an inactive tip and sets the least width
    // at once instead of starting a widening tween.
    if (m_SwipeLetterRect) m_SwipeLetterRect->GetGameObject()->SetActive(false);
    SetText("");
    if (m_SwipeLetterRect) {
        // A pop or shake stopped halfway leaves the tip scaled or shifted, so the placement is
        // restored explicitly.
        m_SwipeLetterRect->SetLocalScale({1, 1, 1});
        m_SwipeLetterRect->SetLocalEulerAngles({0, 0, 0});
        m_SwipeLetterRect->SetAnchoredPosition({0, 0});
    }
}

void TextPreview::ShowOrCloseAni(bool state) {
    // An opening and a closing in quick succession would otherwise both drive the same scale.
    TweenManager::Instance().Kill(kShowOrCloseId);
    if (!LetterContent) return;
    // Starts from the opposite end: true jumps to 0 and grows to 1, false jumps to 1 and shrinks
    // to 0, even when the previous animation was cut short.
    LetterContent->SetLocalScale(Vec3::One() * (state ? 0.f : 1.f));
    DOScale(LetterContent, state ? 1.f : 0.f, kShowSeconds).SetId(kShowOrCloseId);
}

void TextPreview::StartShowText(Color color, const std::string& text) {
    // Leaves the tip hidden, so the SetText below sizes it directly and the first word appears at
    // its final width. The tip is activated only after that.
    OnLoad();
    SetText(text);
    if (TextLabel) TextLabel->SetColor(CapsulePalette::LitInk());
    if (SwipeLetterTip) {
        SwipeLetterTip->SetColor(CapsulePalette::Display(color));
        SwipeLetterTip->GetGameObject()->SetActive(true);
    }
    // The tip springs in (a result or the next selection stops that).
    if (m_SwipeLetterRect) {
        // Starts at 0.8 of full size; OutBack carries it slightly past 1 before it settles.
        m_SwipeLetterRect->SetLocalScale(Vec3::One() * kAppearFrom);
        m_Appear = DOScale(m_SwipeLetterRect, 1.f, kAppearSeconds).SetEase(Ease::OutBack);
    }
}

void TextPreview::SetText(const std::string& text) {
    if (TextLabel) TextLabel->SetText(text);
    if (m_TextShadow) m_TextShadow->SetText(text);
    // Must follow the text change, because the width is measured from the label.
    FitTip();
}

void TextPreview::FadeOut(bool isRight) {
    // A quick release can come while the tip is still springing in. That tween would fight the pop
    // over the scale, and stopping it leaves the scale between values, so it is set to 1 before
    // either result starts.
    if (m_Appear.IsActive()) {
        m_Appear.Kill();
        if (m_SwipeLetterRect) m_SwipeLetterRect->SetLocalScale(Vec3::One());
    }
    // Finished animations drop out of the list here, so it never grows.
    std::erase_if(m_Results, [](const Sequence& s) { return !s.IsActive(); });
    // The callback runs when the animation ends, so it holds a handle and does nothing if the
    // preview has gone by then.
    Handle<TextPreview> self(this);
    auto reset = [self] {
        if (self) self->ResetUI();
    };
    Sequence seq;
    if (isRight) {
        seq = Sequence::Create();
        // Without a tip the sequence holds just the callback, so the reset still happens. With
        // one, the reset comes after 0.15 + 0.08 = 0.23 s.
        if (m_SwipeLetterRect) {
            seq.Append(DOScale(m_SwipeLetterRect, kPopScale, kPopUpSeconds))
                .Append(DOScale(m_SwipeLetterRect, 1.f, kPopDownSeconds));
        }
        seq.AppendCallback(reset);
    } else {
        seq = ExtensionMethod::DoShakeLocalPosX(m_SwipeLetterRect.Get(), kShakeSeconds, kShakeRange,
                                                kShakeWeaken, reset);
    }
    AniTweener = seq;
    if (seq.IsActive()) m_Results.push_back(seq);
}

void TextPreview::OnGameComplete() {
    if (m_SwipeLetterRect) m_SwipeLetterRect->GetGameObject()->SetActive(false);
}

void TextPreview::FitTip() {
    if (!m_SwipeLetterRect || !TextLabel) return;
    // Only one tween may drive the width, so the previous one stops before a new target is set.
    m_Widen.Kill();
    // An empty label counts as 0 wide, which gives the least width of 150. A word 200 wide gives
    // 200 + 2 * 48 = 296, and words up to 54 wide still fit the minimum.
    const float word = TextLabel->GetText().empty() ? 0.f : TextLabel->PreferredWidth();
    const float width = std::max(kTipMinWidth, word + 2 * kTipPadding);
    if (!m_SwipeLetterRect->GetGameObject()->ActiveInHierarchy()) {
        m_SwipeLetterRect->SetSizeDelta({width, kTipHeight});
        return;
    }
    // A shown tip grows and shrinks with the word instead of jumping.
    Handle<RectTransform> tip = m_SwipeLetterRect;
    // The getter reads the present width, so a letter added during a running change continues from
    // where the tip is. The handle checks and the link cover a tip destroyed before the tween
    // ends.
    m_Widen = Tweens::To([tip] { return tip ? tip->SizeDelta().x : 0.f; },
                         [tip](float w) {
                             if (tip) tip->SetSizeDelta({w, kTipHeight});
                         },
                         width, kWidenSeconds)
                  .SetEase(Ease::OutQuad)
                  .SetLink([tip] { return bool(tip); });
}

}  // namespace ws
