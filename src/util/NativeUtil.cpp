/*
 * Passes the share text and the two policy page addresses to the platform layer and turns a
 * refusal into a logged warning, so callers get no result to act on. The vibration calls do
 * nothing, in step with HasVibrator answering false.
 */
#include "util/NativeUtil.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "player/GameDefine.h"
#include "player/InternationalizationDefine.h"

namespace ws {
namespace {

// `what` names the calling method, so the warning tells which page failed to open.
void OpenPage(const std::string& url, const char* what) {
    if (!engine::Platform::Current().OpenURL(url))
        engine::Log::Warning("NativeUtil", std::string(what) + ": the browser did not take " + url);
}

}  // namespace

void NativeUtil::OnInit() {}

void NativeUtil::Vibrate(int64_t) {}

void NativeUtil::VibrateSeries(int64_t) {}

bool NativeUtil::HasVibrator() {
    return false;
}

void NativeUtil::ShareApp() {
    if (!engine::Platform::Current().ShareText(InternationalizationDefine::ShareApp(), "Share"))
        engine::Log::Warning("NativeUtil", "ShareApp: nothing took the share message");
}

void NativeUtil::PrivacyPolicy() {
    OpenPage(GameDefine::PrivacyUrl(), "PrivacyPolicy");
}

void NativeUtil::TermsOfUse() {
    OpenPage(GameDefine::TermsUrl(), "TermsOfUse");
}

}  // namespace ws
