/*
 * Runs a dialog from activation to destruction around a single sequence, m_Animation. Show hands
 * the parameters to the subclass, activates the object and builds an opening sequence chosen by
 * ShowType; Close builds its counterpart, and DoClose destroys the object when that ends. Close
 * first kills an opening that is still running, so the content leaves from wherever it had got to.
 */
#include "dialogs/UIBase.h"

#include "audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace ws {
using namespace engine;

namespace {
constexpr float kDropHeight = 2000;
constexpr float kLargenFrom = 0.3f;

// Reads y and z when the tween is made and passes them back as targets, so only x moves.
Tween ScaleX(const Handle<RectTransform>& content, float to, float seconds) {
    Vec3 s = content->LocalScale();
    return DOScale(content, Vec3{to, s.y, s.z}, seconds);
}
}  // namespace

CanvasGroup* UIBase::AlphaGroup() {
    if (auto* group = GetComponent<CanvasGroup>()) return group;
    return GetGameObject()->AddComponent<CanvasGroup>();
}

void UIBase::Show(const std::string& Path, const std::vector<std::any>& Parm) {
    OnShow(Parm);
    AudioModule::Instance().PlayAudioEffect("dialog_show");
    PanelPath = Path;
    GetGameObject()->SetActive(true);
    if (!m_Content) {
        OnShowOver();
        return;
    }
    // Fetched before the type is checked, so even a dialog of type None with content ends up with
    // a CanvasGroup on its root.
    Handle<CanvasGroup> alpha(AlphaGroup());
    if (ShowType == PanelShowType::None) {
        OnShowOver();
        return;
    }
    // The sequence can outlast the dialog; the handle lets the completion callback notice that and
    // do nothing.
    Handle<UIBase> self(this);
    m_Animation.Kill();
    Sequence seq = Sequence::Create();
    switch (ShowType) {
        case PanelShowType::None:
            break;
        case PanelShowType::InOutBack:
            // Each case puts the content in its start pose before adding the tween, which runs
            // from the current value.
            m_Content->SetLocalPosition({0, kDropHeight, 0});
            seq.Append(DOLocalMove(m_Content, {0, 0, 0}, 0.5f).SetEase(Ease::InOutBack));
            break;
        case PanelShowType::Largen:
            m_Content->SetLocalScale({kLargenFrom, kLargenFrom, kLargenFrom});
            alpha->SetAlpha(0);
            // Join runs the fade beside the scale: alpha is full at 0.1 s while the growth lasts
            // 0.3 s.
            seq.Append(DOScale(m_Content, 1.f, 0.3f).SetEase(Ease::OutBack)).Join(DOFade(alpha, 1, 0.1f));
            break;
        case PanelShowType::Spread:
            m_Content->SetLocalScale({0, 1, 1});
            seq.Append(ScaleX(m_Content, 1, 0.3f).SetEase(Ease::OutBack));
            break;
        case PanelShowType::Fade:
            alpha->SetAlpha(0);
            seq.Append(DOFade(alpha, 1, 0.4f));
            break;
    }
    seq.OnComplete([self] {
        if (self) self->OnShowOver();
    });
    m_Animation = seq;
}

void UIBase::Close() {
    m_Animation.Kill();
    if (!m_Content || ShowType == PanelShowType::None) {
        DoClose();
        return;
    }
    AudioModule::Instance().PlayAudioEffect("dialog_close");
    Handle<CanvasGroup> alpha(AlphaGroup());
    Sequence seq = Sequence::Create();
    switch (ShowType) {
        case PanelShowType::None:
            break;
        case PanelShowType::InOutBack:
            seq.Append(DOLocalMove(m_Content, {0, kDropHeight, 0}, 0.5f).SetEase(Ease::InOutBack));
            break;
        case PanelShowType::Largen:
            // The fade starts at 0.2 s and takes 0.1 s, so it ends together with the 0.3 s shrink.
            seq.Append(DOScale(m_Content, kLargenFrom, 0.3f).SetEase(Ease::InBack))
                .Insert(0.2f, DOFade(alpha, 0, 0.1f));
            break;
        case PanelShowType::Spread:
            seq.Append(ScaleX(m_Content, 0, 0.3f).SetEase(Ease::InBack));
            break;
        case PanelShowType::Fade:
            seq.Append(DOFade(alpha, 0, 0.4f).SetEase(Ease::InBack));
            break;
    }
    // Tweens added here belong to the same sequence, so a longer one also postpones DoClose.
    OnClose(seq);
    Handle<UIBase> self(this);
    seq.OnComplete([self] {
        if (self) self->DoClose();
    });
    m_Animation = seq;
}

void UIBase::DoClose() {
    OnCloseOver();
    if (GetGameObject()) Object::Destroy(GetGameObject());
}

}  // namespace ws
