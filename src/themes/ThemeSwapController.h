#pragma once
// Re-skins the interface by theme. The theme list and skins are not loaded yet: the loading scene
// already initialises the controller where the theme work will happen.
#include "framework/ComponentSingleton.h"

namespace ws {

class ThemeSwapController : public ComponentSingleton<ThemeSwapController> {};

}  // namespace ws
