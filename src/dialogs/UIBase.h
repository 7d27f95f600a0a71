#pragma once
// The base of every dialog. A dialog template's root carries one UIBase subclass; UIManager creates
// the template, calls Show, and later Close (animated) or destroys it outright (CloseAllUI).
//
//   class SettingPanel : public UIBase {
//   protected:
//       void OnShow(const std::vector<std::any>& Parm) override;   // before it is active
//       void OnShowOver() override;                                 // opening animation done
//   };
//
// Template settings (set by the builder, see UIManager::RegisterUI): EscapeType, ShowType, UiType
// and m_Content, the rect that the opening and closing animations move. Without m_Content the
// dialog appears and goes at once whatever its ShowType.
//
// Opening / closing, on m_Content and the alpha group (a CanvasGroup on the root):
//   None       at once / destroyed at once
//   InOutBack  local y 2000 -> 0, 0.5 s InOutBack / back to 2000, 0.5 s InOutBack
//   Largen     scale 0.3 -> 1, 0.3 s OutBack, alpha 0 -> 1 in 0.1 s / scale -> 0.3, 0.3 s InBack,
//              alpha -> 0 in 0.1 s from 0.2 s
//   Spread     x scale 0 -> 1, 0.3 s OutBack / x scale -> 0, 0.3 s InBack
//   Fade       alpha 0 -> 1, 0.4 s / alpha -> 0, 0.4 s InBack
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/PanelShowType.h"
#include "dialogs/UIType.h"
#include "dialogs/WindowEscapeType.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "framework/Base.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace ws {

class UIBase : public Base {
public:
    WindowEscapeType EscapeType = WindowEscapeType::Close;
    PanelShowType ShowType = PanelShowType::Largen;
    UIType UiType = UIType::Dialog;
    // The template path the dialog was opened with; empty until Show has set it.
    std::string PanelPath;
    engine::Handle<engine::RectTransform> m_Content;

    // OnShow(Parm), the "dialog_show" sound, PanelPath, then the object is activated and the
    // opening animation runs; OnShowOver when it ends (at once without one).
    void Show(const std::string& Path, const std::vector<std::any>& Parm);
    // The closing animation (with the dialog's own additions from OnClose), then DoClose. Without
    // content or with ShowType None, DoClose runs before this returns.
    void Close();
    // OnCloseOver, then the object is destroyed (at the end of the frame).
    void DoClose();
    void DoShow() { OnShowOver(); }
    void ResiterCallback(const std::vector<std::function<void()>>& Callbacks) {
        OnResiterCallback(Callbacks);
    }

    // Whether the opening or closing animation is still running.
    bool IsAnimating() const { return m_Animation.IsActive(); }

protected:
    // Parameters from ShowUI; the object is not active yet and PanelPath is not set.
    virtual void OnShow(const std::vector<std::any>& /*Parm*/) {}
    // The closing sequence before it starts; add tweens to it to animate more than the content.
    virtual void OnClose(engine::Sequence& /*sequence*/) {}
    // Callbacks from ShowUIAndResiterCallback, right after Show.
    virtual void OnResiterCallback(const std::vector<std::function<void()>>& /*Callbacks*/) {}
    virtual void OnShowOver() {}
    // Runs just before the object is destroyed by Close (not by CloseAllUI).
    virtual void OnCloseOver() {}

private:
    engine::CanvasGroup* AlphaGroup();
    engine::Sequence m_Animation;
};

}  // namespace ws
