#pragma once
// Packaged files that arrive after start-up. The browser page fetches the large ones (the dictionary)
// once the first screen is up, so that screen does not wait for them; whoever reads such a file waits
// until it is no longer pending. On the desktop every packaged file is there from the start.
#include <string>

namespace engine::LateAssets {

// Whether the packaged file at `path` is still on its way. Main thread.
bool Pending(const std::string& path);

}  // namespace engine::LateAssets
