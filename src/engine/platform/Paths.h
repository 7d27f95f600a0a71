#pragma once
// Where the game keeps its files: the persistent data folder (preferences, logs, analytics files) and
// the folder of packaged assets.
//
// Thread safety: any thread.
#include <string>

namespace engine {

class Paths {
public:
    // "$XDG_DATA_HOME/wordseek", or "~/.local/share/wordseek" when XDG_DATA_HOME is unset or not
    // absolute. Empty when no home folder is known.
    static std::string DefaultDataDir();
    // Uses `dir` as the data folder from now on (the app's --data-dir); empty goes back to the default.
    static void SetDataDir(const std::string& dir);
    // The data folder, created owner-only (0700) on first use. An existing folder is used only when it
    // is the user's own and neither group nor others may write to it; it is never changed. Empty (and logged) when it
    // cannot be made or is refused: the game then plays without saving.
    static std::string DataDir();
    // DataDir() + "/" + name, or empty when there is no data folder.
    static std::string DataPath(const std::string& name);

    // Packaged assets: the folder set by the app, else $WS_ASSETS_DIR, else "../assets" beside the
    // executable's folder (the build layout).
    static void SetAssetsDir(const std::string& dir);
    static std::string AssetsDir();

    // Sends the engine log to "engine.log" in the data folder as well.
    static bool StartLogFile();

    // Creates `path` and any missing parents with mode 0700. False (logged) when it cannot be made, is
    // not a folder (after links), belongs to another user, or group or others may write to it.
    // Never changes the mode of anything.
    static bool EnsurePrivateDir(const std::string& path);
};

}  // namespace engine
