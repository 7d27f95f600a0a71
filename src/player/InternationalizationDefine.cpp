/*
 * Builds the share message from the platform's product name and package identifier on the first
 * call; later calls return that same string.
 */
#include "player/InternationalizationDefine.h"

#include "engine/platform/Platform.h"

namespace ws {

const std::string& InternationalizationDefine::ShareApp() {
    static const std::string text = [] {
        auto& platform = engine::Platform::Current();
        return platform.ProductName() +
               " is so amazing! Try it: https://play.google.com/store/apps/details?id=" +
               platform.PackageIdentifier();
    }();
    return text;
}

}  // namespace ws
