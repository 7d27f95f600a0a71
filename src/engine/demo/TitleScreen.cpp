/*
 * Polls the back key on each update and quits through the current platform.
 */
#include "engine/demo/TitleScreen.h"

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"

namespace engine::demo {

void TitleScreen::Update() {
    if (AppLifecycle::BackKeyDown()) Platform::Current().Quit();
}

}  // namespace engine::demo
