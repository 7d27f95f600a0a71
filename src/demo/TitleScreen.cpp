/*
 * Polls the back key each frame and quits the app when it is pressed.
 */
#include "demo/TitleScreen.h"

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"

namespace ws::demo {
using namespace engine;

void TitleScreen::Update() {
    if (AppLifecycle::BackKeyDown()) Platform::Current().Quit();
}

}  // namespace ws::demo
