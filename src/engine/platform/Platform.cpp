/*
 * Gives the game its link to the desktop: a lasting device id, links, sharing, quitting and the
 * command-line options for them. One current Platform is held in a slot and made on first use as a
 * DesktopPlatform unless another was set. The device id is read from the data folder, or made and
 * saved there, and then kept in memory. The offline flag is copied when a DesktopPlatform is
 * constructed, so it has to be set before that or passed on to the existing object.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Paths.h"
#include "engine/platform/internal/Launch.h"
#include "engine/threading/MainThreadDispatcher.h"

#ifndef WS_APP_VERSION
// Used only when the build does not define a version.
#define WS_APP_VERSION "0.0.0"
#endif

namespace engine {
namespace {
bool g_OfflineFromCommandLine = false;

std::unique_ptr<Platform>& CurrentSlot() {
    static std::unique_ptr<Platform> current;
    return current;
}

// Accepts exactly what NewDeviceId makes: 16 bytes as 32 lower-case digits. Upper-case digits
// count as damage.
bool IsHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// 128 bits from the kernel: the engine's generator is seeded for repeatable tests, so not that one.
std::string NewDeviceId() {
    unsigned char bytes[16];
    // If the kernel call fails, the standard library's random device fills the bytes instead.
    if (getentropy(bytes, sizeof bytes) != 0) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

// Written to a temporary file and renamed, so a crash never leaves a half-written id behind. The
// temporary file is made afresh (never through a link left in its place); the rename replaces a link
// at `path` itself, not what it points to.
bool WriteDeviceId(const std::string& path, const std::string& id) {
    std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::string line = id + "\n";
    // A short write counts as failure. The fsync comes before the rename, so the new name is not
    // given to contents that have yet to reach the disk.
    bool ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size()) && ::fsync(fd) == 0;
    // The close stands first in the condition so that it runs even when the write failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
    ::unlink(tmp.c_str());
    return false;
}

// The first line of the id file, read without following a link (empty when absent or a link).
std::string ReadIdFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    // Room for the 32 digits and the line break; a longer first line is cut here and then fails
    // IsHexId.
    char buf[128];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    if (n <= 0) return {};
    std::string text(buf, size_t(n));
    return text.substr(0, text.find('\n'));
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

Platform& Platform::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<DesktopPlatform>();
    return *slot;
}

// Replacing the platform destroys the previous one, so references from Current() must not be kept
// across this call. Null puts a fresh DesktopPlatform in place.
void Platform::SetCurrent(std::unique_ptr<Platform> platform) {
    CurrentSlot() = platform ? std::move(platform) : std::make_unique<DesktopPlatform>();
}

std::string Platform::PersistentDataPath() {
    return Paths::DataDir();
}

std::string Platform::AssetsPath() {
    return Paths::AssetsDir();
}

// A stored id that is missing or unreadable is replaced without a warning, a malformed one with a
// warning.
std::string Platform::DeviceUniqueIdentifier() {
    if (!m_DeviceId.empty()) return m_DeviceId;
    std::string path = Paths::DataPath("device_id");
    if (!path.empty()) {
        std::string stored = ReadIdFile(path);
        if (IsHexId(stored)) return m_DeviceId = stored;
        if (!stored.empty())
            Log::Warning("platform", "device id in " + path + " is damaged; making a new one");
    }
    // Kept in memory before saving, so the id stays the same for this run even if the write fails.
    m_DeviceId = NewDeviceId();
    if (path.empty())
        Log::Warning("platform", "no data folder: the device id lasts for this run only");
    else if (!WriteDeviceId(path, m_DeviceId))
        Log::Error("platform", "cannot save device id to " + path + ": " + std::strerror(errno));
    return m_DeviceId;
}

// There is no advertising id here: the callback is posted to the main-thread dispatcher with empty
// values and false. A null callback returns false and nothing is posted.
bool Platform::RequestAdvertisingIdentifier(AdvertisingIdCallback callback) {
    if (!callback) return false;
    MainThreadDispatcher::Instance().Post([cb = std::move(callback)] { cb("", false, ""); });
    return true;
}

DesktopPlatform::DesktopPlatform()
    : m_DeviceModel(ReadDeviceModel()), m_InternetReachable(!g_OfflineFromCommandLine) {}

// Takes the first line of the file without surrounding blanks: " X1 " gives first 1 and last 2, so
// two characters, "X1". A missing, empty or blank line gives "Desktop".
std::string DesktopPlatform::ReadDeviceModel(const std::string& dmiFile) {
    std::string line;
    if (std::ifstream in(dmiFile); in) std::getline(in, line);
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "Desktop";
    auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool DesktopPlatform::IsOpenableUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

void DesktopPlatform::SetLauncher(Launcher launcher) {
    m_Launcher = std::move(launcher);
}

bool DesktopPlatform::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("platform", "OpenURL refused \"" + url + "\" (only http, https and mailto addresses)");
        return false;
    }
    // The address is one argument of its own: nothing in it is ever read by a shell.
    std::vector<std::string> argv{"xdg-open", url};
    // A launcher set through SetLauncher takes the place of starting a real program.
    bool started = m_Launcher ? m_Launcher(argv) : LaunchDetached(argv);
    if (started) Log::Info("platform", "opened " + url + " in the browser");
    return started;
}

bool DesktopPlatform::ShareText(const std::string& text, const std::string& title) {
    // The clipboard needs SDL's video part running; SDL returns 0 when the copy succeeded.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) {
        Log::Info("platform", "shared \"" + title + "\" by copying it to the clipboard");
        return true;
    }
    Log::Info("platform", "no window to share \"" + title + "\" from: " + text);
    return false;
}

void DesktopPlatform::Vibrate(int milliseconds) {
    Log::Debug("platform", "no vibrator; would vibrate " + std::to_string(milliseconds) + " ms");
}

std::string DesktopPlatform::AppVersion() {
    return WS_APP_VERSION;
}

void DesktopPlatform::Quit() {
    if (m_QuitRequested) return;
    Log::Info("platform", "quit requested");
    // Set before the engine and listeners are told, so a listener that calls Quit again returns at
    // once.
    m_QuitRequested = true;
    if (Engine* e = Engine::Instance()) e->Quit();
    AppLifecycle::NotifyQuit();
}

// Affects only platforms constructed afterwards; an existing one keeps its setting.
void DesktopPlatform::SetOfflineByDefault(bool offline) {
    g_OfflineFromCommandLine = offline;
}

// Returns how many arguments were used, so the caller can skip them: 2 for "--data-dir" with a
// separate value, 1 for the single-word forms, 0 for anything not handled here.
int DesktopPlatform::ConsumeArgument(int argc, char** argv, int i) {
    if (i < 0 || i >= argc) return 0;
    std::string_view arg = argv[i];
    if (arg == "--offline") {
        g_OfflineFromCommandLine = true;
        // Current() may create the platform at this point, which is why the flag is set first. The
        // cast leaves other kinds of Platform alone.
        if (auto* desktop = dynamic_cast<DesktopPlatform*>(&Current())) desktop->SetInternetReachable(false);
        return 1;
    }
    constexpr std::string_view kDataDir = "--data-dir";
    if (arg == kDataDir && i + 1 < argc && argv[i + 1][0] != '\0') {
        Paths::SetDataDir(argv[i + 1]);
        return 2;
    }
    // The prefix with "=" is 11 characters, so "--data-dir=/x" yields "/x". With nothing after the
    // "=" the argument is left unhandled and 0 is returned.
    if (arg.size() > kDataDir.size() + 1 && arg.substr(0, kDataDir.size() + 1) == "--data-dir=") {
        Paths::SetDataDir(std::string(arg.substr(kDataDir.size() + 1)));
        return 1;
    }
    return 0;
}

}  // namespace engine
