#pragma once
// The gallery's second page (`wordseek --demo lists`): the recycling lists at work — a 500-row loop
// list, a 1 000-cell grid, and the theme previews as swipeable pages — under a gradient title with
// spinning coins and the frame rate.
namespace engine {
class SceneManager;
}  // namespace engine

namespace ws::demo {

inline constexpr const char* kListsScene = "GalleryLists";

void RegisterListsGallery(engine::SceneManager& scenes);

}  // namespace ws::demo
