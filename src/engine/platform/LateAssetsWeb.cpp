#include <emscripten.h>

#include "engine/platform/LateAssets.h"

namespace engine::LateAssets {
namespace {
// The page lists what it still fetches in Module.lateAssets (paths under the assets folder). A path
// asked for without its extension (a sound's name) matches too.
EM_JS(int, PagePending, (const char* path), {
    const bare = function(s) {
        const dot = s.lastIndexOf(".");
        return dot > s.lastIndexOf("/") ? s.substring(0, dot) : s;
    };
    const p = "/" + bare(UTF8ToString(path));
    const late = Module["lateAssets"] || [];
    return late.some(function(name) { return p.endsWith("/" + bare(name)); }) ? 1 : 0;
});
}  // namespace

bool Pending(const std::string& path) {
    return PagePending(path.c_str()) != 0;
}

}  // namespace engine::LateAssets
