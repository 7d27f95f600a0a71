#pragma once
// What `wordseek --open NAME` can open: a scene, or a dialog over its scene, with how long its
// opening animation takes to settle (a screenshot waits that long).
//
// To add a screen, add one line to kOpenTargets in OpenTargets.cpp:
//   {"themes", ws::SceneName::Home, ws::UIPath::ThemePanel, 1.2f},
// (with a fifth value, a function returning the dialog's sample parameters, where it needs some).
#include <any>
#include <string_view>
#include <vector>

namespace app {

struct OpenTarget {
    const char* name;    // the NAME of --open
    const char* scene;   // the scene to open
    const char* dialog;  // a dialog opened over it once it is up, or null
    float settleSeconds;
    // The dialog's sample parameters, for a dialog that shows nothing without some; or null.
    std::vector<std::any> (*sample)() = nullptr;
    // Run once the scene is up (after the dialog, if any), to set the screen in motion; or null.
    void (*after)() = nullptr;
    // Run before the scene is opened, to choose what it shows; or null.
    void (*before)() = nullptr;
};

// The target of that name, or null.
const OpenTarget* FindOpenTarget(std::string_view name);
// "loading|home|..." for the usage line.
const char* OpenTargetNames();

// `--theme N`: makes theme N of the packaged list (counting from 1) or the theme of that name the
// current one, as the player's choice in the themes dialog does (stored, and even before it is
// unlocked). False, logged, when there is no such theme.
bool ChooseTheme(std::string_view nameOrNumber);

}  // namespace app
