/*
 * Builds the texts that cannot be constants: a path below the data folder, and page addresses that
 * the installation's settings may replace.
 */
#include "player/GameDefine.h"

#include "engine/platform/Paths.h"
#include "player/AppSettings.h"

namespace ws {

std::string GameDefine::AskScreenShot() {
    return engine::Paths::DataDir() + "/Texture/Screenshot.jpg";
}

std::string GameDefine::TermsUrl() {
    return AppSettings::Get("terms_url", "https://wordseek.example.com/terms.html");
}

std::string GameDefine::PrivacyUrl() {
    return AppSettings::Get("privacy_url", "https://wordseek.example.com/privacy.html");
}

}  // namespace ws
