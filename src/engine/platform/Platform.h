#pragma once
// The phone services the game asks the platform for. DesktopPlatform answers them on a desktop; a
// phone port (or a test) installs its own through SetCurrent. Screen size and safe area live in
// Screen.h, pause/resume, the back key and quit notifications in AppLifecycle.h.
//
// Thread safety: main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;

    // The platform in use; a DesktopPlatform until SetCurrent installs another. Main thread.
    static Platform& Current();
    // Installs `platform` (null puts a fresh DesktopPlatform back).
    static void SetCurrent(std::unique_ptr<Platform> platform);

    // Opens `url` in the system browser. False when it was not handed on.
    virtual bool OpenURL(const std::string& url) = 0;
    // Offers `text` through the system share sheet under `title`. False when nothing could take it.
    virtual bool ShareText(const std::string& text, const std::string& title) = 0;
    virtual bool HasVibrator() = 0;
    virtual void Vibrate(int milliseconds) = 0;
    virtual bool IsInternetReachable() = 0;
    virtual std::string DeviceModel() = 0;
    virtual std::string AppVersion() = 0;
    virtual std::string PackageIdentifier() = 0;
    virtual std::string ProductName() = 0;
    // Asks the app to end: the engine's frame loop stops after the current frame and the quit
    // listeners (AppLifecycle) run at once.
    virtual void Quit() = 0;
    virtual bool QuitRequested() = 0;

    // Folder for the player's files (see Paths::DataDir) and for packaged assets.
    virtual std::string PersistentDataPath();
    virtual std::string AssetsPath();
    // 32 lowercase hex digits made once per install and kept in the data folder ("device_id",
    // owner-only). When the folder is unusable, an id that lasts for this run only.
    virtual std::string DeviceUniqueIdentifier();
    using AdvertisingIdCallback =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
    // Answers on a later frame through the main-thread dispatcher. The default answer is an empty id
    // with tracking off, as on a device without an advertising id. False when `callback` is empty.
    virtual bool RequestAdvertisingIdentifier(AdvertisingIdCallback callback);

private:
    std::string m_DeviceId;
};

// The desktop: opens addresses with xdg-open, shares through the clipboard, has no vibrator, and
// takes the network as reachable unless told it is offline.
class DesktopPlatform : public Platform {
public:
    // Starts a program from an argument vector (argv[0] looked up in PATH); false when it did not start.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    DesktopPlatform();

    // Hands http, https and mailto addresses to xdg-open (never through a shell); refuses the rest.
    bool OpenURL(const std::string& url) override;
    // Puts `text` on the clipboard when the video subsystem (a window) is up; false otherwise.
    bool ShareText(const std::string& text, const std::string& title) override;
    bool HasVibrator() override { return false; }
    void Vibrate(int milliseconds) override;
    bool IsInternetReachable() override { return m_InternetReachable; }
    std::string DeviceModel() override { return m_DeviceModel; }
    std::string AppVersion() override;
    std::string PackageIdentifier() override { return "com.wordseek.desktop"; }
    std::string ProductName() override { return "Wordseek"; }
    void Quit() override;
    bool QuitRequested() override { return m_QuitRequested; }

    // Lets tests and the command line play an offline device.
    void SetInternetReachable(bool reachable) { m_InternetReachable = reachable; }
    // Replaces how OpenURL starts xdg-open (tests); null restores the real one.
    void SetLauncher(Launcher launcher);

    // The trimmed first line of `dmiFile`, or "Desktop" when it is missing or blank.
    static std::string ReadDeviceModel(
        const std::string& dmiFile = "/sys/devices/virtual/dmi/id/product_name");
    // True for http://, https:// and mailto: addresses (any letter case) without control characters.
    static bool IsOpenableUrl(const std::string& url);
    // Takes the desktop options at argv[i]: "--data-dir DIR" (or "--data-dir=DIR") and "--offline".
    // Returns how many arguments it used (0: not one of these). "--offline" also holds for desktop
    // platforms made later.
    static int ConsumeArgument(int argc, char** argv, int i);
    // Whether desktop platforms made from now on start offline ("--offline" sets it).
    static void SetOfflineByDefault(bool offline);

private:
    Launcher m_Launcher;
    std::string m_DeviceModel;
    bool m_InternetReachable = true;
    bool m_QuitRequested = false;
};

}  // namespace engine
