/*
 * Reports no path as pending, even one that does not exist.
 */
#include "engine/platform/LateAssets.h"

namespace engine::LateAssets {

bool Pending(const std::string&) {
    return false;
}

}  // namespace engine::LateAssets
