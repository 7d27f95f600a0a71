#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/internal/Launch.h"

namespace engine {
namespace {
// A pop-up blocker may refuse a tab not opened from a tap; that still counts as handed on.
EM_JS(int, OpenInNewTab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});
}  // namespace

bool LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.size() != 2 || argv[0] != "xdg-open") {
        Log::Error("platform", "the browser cannot start programs");
        return false;
    }
    return OpenInNewTab(argv[1].c_str()) != 0;
}

}  // namespace engine
