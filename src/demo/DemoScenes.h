#pragma once
// The demo screens shown until the game's own scenes exist: a title screen (home background, a Play
// button, the version) and the widget gallery it opens (`wordseek --demo ui`). Both are laid out on
// the 1080 x 1920 reference with anchors, so they fit any portrait screen.
namespace engine {
class SceneManager;
}  // namespace engine

namespace ws::demo {

inline constexpr const char* kTitleScene = "Title";
inline constexpr const char* kGalleryScene = "Gallery";

// Registers both scenes. With `galleryIsTop` the gallery is the first screen, so its back button and
// the back key quit instead of returning to the title.
void RegisterDemoScenes(engine::SceneManager& scenes, bool galleryIsTop);

}  // namespace ws::demo
