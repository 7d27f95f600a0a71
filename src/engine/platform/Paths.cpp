#include "engine/platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex g_Mutex;
std::string g_DataOverride;
std::string g_DataResolved;  // set once the folder has been made
std::string g_AssetsDir;

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid())) {
        if (pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    }
    return {};
}

std::string ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

std::string Paths::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/wordseek";
    std::string home = HomeDir();
    if (home.empty()) return {};
    return home + "/.local/share/wordseek";
}

void Paths::SetDataDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_DataOverride = dir;
    g_DataResolved.clear();
}

std::string Paths::DataDir() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!g_DataResolved.empty()) return g_DataResolved;
    std::string dir = g_DataOverride.empty() ? DefaultDataDir() : g_DataOverride;
    if (dir.empty()) {
        Log::Error("paths", "no data folder: neither XDG_DATA_HOME nor a home folder is known");
        return {};
    }
    if (!EnsurePrivateDir(dir)) return {};
    g_DataResolved = dir;
    return dir;
}

std::string Paths::DataPath(const std::string& name) {
    std::string dir = DataDir();
    return dir.empty() ? std::string() : dir + "/" + name;
}

void Paths::SetAssetsDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_AssetsDir = dir;
}

std::string Paths::AssetsDir() {
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        if (!g_AssetsDir.empty()) return g_AssetsDir;
    }
    const char* env = std::getenv("WS_ASSETS_DIR");
    if (env && *env) return env;
    std::string exeDir = ExecutableDir();
    return exeDir.empty() ? std::string("assets") : exeDir + "/../assets";
}

bool Paths::StartLogFile() {
    std::string path = DataPath("engine.log");
    if (path.empty()) return false;
    if (!Log::SetFile(path)) {
        Log::Error("paths", "cannot open log file " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool Paths::EnsurePrivateDir(const std::string& path) {
    if (path.empty()) return false;
    // Make the missing parents first, each owner-only as the XDG rules ask for new folders. A folder
    // that was there already is never changed, whoever made it.
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::Error("paths", "cannot create folder " + partial + ": " + std::strerror(errno));
            return false;
        }
    }
    // Followed through a link on purpose: what counts is the folder the files would land in.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        Log::Error("paths", "data folder " + path + " is not a folder; playing without saving");
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        Log::Error("paths", "data folder " + path + " belongs to another user; playing without saving");
        return false;
    }
    // Others who may write here could plant links or swap the files; reading is kept out by the files'
    // own owner-only modes.
    if ((st.st_mode & 022) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        Log::Error("paths", "data folder " + path + " is open to others (mode " + mode +
                                "); playing without saving (chmod 700 it to use it)");
        return false;
    }
    return true;
}

}  // namespace engine
