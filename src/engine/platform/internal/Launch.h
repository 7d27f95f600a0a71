#pragma once
// Hands a program's argument vector to the system without waiting for it. On the desktop the program
// starts detached (argv[0] looked up in PATH, never through a shell); in the browser the only program
// there is the browser itself: {"xdg-open", url} opens the address in a new tab.
#include <string>
#include <vector>

namespace engine {

// False (logged) when nothing was started.
bool LaunchDetached(const std::vector<std::string>& argv);

}  // namespace engine
