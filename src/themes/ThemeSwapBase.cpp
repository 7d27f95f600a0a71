/*
 * Ties a component's virtual SwapTheme to the controller's listeners: added in Awake, run once in
 * Start, removed in OnDestroy by an equal delegate.
 */
#include "themes/ThemeSwapBase.h"

#include "themes/ThemeSwapController.h"

namespace ws {

void ThemeSwapBase::Awake() {
    ThemeSwapController::Instance().AddThemeSwap(ThemeSwap::Of(this, &ThemeSwapBase::SwapTheme));
}

void ThemeSwapBase::Start() {
    SwapTheme();
}

void ThemeSwapBase::OnDestroy() {
    if (ThemeSwapController::CheckInstance())
        ThemeSwapController::Instance().RemoveThemeSwap(ThemeSwap::Of(this, &ThemeSwapBase::SwapTheme));
}

}  // namespace ws
