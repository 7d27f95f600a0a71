#include "player/GameDefine.h"

#include <cstdlib>

#include "engine/platform/Paths.h"

namespace ws {

namespace {

// The settings file is not wired in yet; the environment lets a build point at real pages.
std::string FromEnv(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}

}  // namespace

std::string GameDefine::AskScreenShot() {
    return engine::Paths::DataDir() + "/Texture/Screenshot.jpg";
}

std::string GameDefine::TermsUrl() {
    return FromEnv("WS_TERMS_URL", "https://wordseek.example.com/terms.html");
}

std::string GameDefine::PrivacyUrl() {
    return FromEnv("WS_PRIVACY_URL", "https://wordseek.example.com/privacy.html");
}

}  // namespace ws
