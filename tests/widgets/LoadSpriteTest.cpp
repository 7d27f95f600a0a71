// The packaged pictures of the screens: shared while a screen shows them, freed after.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Paths.h"
#include "engine/render/Texture.h"
#include "widgets/UiKit.h"

namespace ws {
namespace {

// A picture stays loaded while a sprite of it is in use, and goes with the last one; asking again
// loads it afresh, 9-slice border and all.
TEST(LoadSprite, SharesAPictureWhileUsedAndReloadsItAfterItWasFreed) {
    engine::Paths::SetAssetsDir(WS_ASSETS_DIR);
    const char* path = "Textures/ui/button.png";
    auto sprite = LoadSprite(path);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(LoadSprite(path), sprite);
    EXPECT_EQ(sprite->border, (engine::SpriteBorder{50, 56, 50, 54}));
    std::weak_ptr<engine::Texture> picture = sprite->texture;

    sprite.reset();
    EXPECT_TRUE(picture.expired()) << "a picture nobody shows is still held";
    auto again = LoadSprite(path);
    ASSERT_TRUE(again && again->texture);
    EXPECT_EQ(again->texture->Width(), 320);
    EXPECT_EQ(again->border, (engine::SpriteBorder{50, 56, 50, 54}));
    engine::Paths::SetAssetsDir("");
}

}  // namespace
}  // namespace ws
