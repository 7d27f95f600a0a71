#include "engine/platform/Platform.h"

#include <sys/utsname.h>

#include "engine/core/Log.h"

#ifndef WS_APP_VERSION
#define WS_APP_VERSION "0.0.0"
#endif

namespace engine {
namespace {
std::unique_ptr<Platform>& CurrentSlot() {
    static std::unique_ptr<Platform> current;
    return current;
}
}  // namespace

Platform& Platform::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<DesktopPlatform>();
    return *slot;
}

void Platform::SetCurrent(std::unique_ptr<Platform> platform) {
    CurrentSlot() = platform ? std::move(platform) : std::make_unique<DesktopPlatform>();
}

DesktopPlatform::DesktopPlatform() {
    utsname u{};
    m_DeviceModel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.machine : "Desktop";
}

bool DesktopPlatform::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Warning("platform", "OpenURL: empty address ignored");
        return false;
    }
    Log::Info("platform", "would open " + url + " in the browser");
    return true;
}

void DesktopPlatform::ShareText(const std::string& text, const std::string& title) {
    Log::Info("platform", "would share \"" + title + "\": " + text);
}

void DesktopPlatform::Vibrate(int milliseconds) {
    Log::Debug("platform", "no vibrator; would vibrate " + std::to_string(milliseconds) + " ms");
}

std::string DesktopPlatform::AppVersion() {
    return WS_APP_VERSION;
}

void DesktopPlatform::Quit() {
    Log::Info("platform", "quit requested");
    m_QuitRequested = true;
}

}  // namespace engine
