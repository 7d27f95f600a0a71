#pragma once
// The phone services the game asks the platform for. The desktop stand-in only logs what a phone would
// do; a window-backed platform replaces it through SetCurrent.
#include <memory>
#include <string>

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
    // Offers `text` through the system share sheet under `title`.
    virtual void ShareText(const std::string& text, const std::string& title) = 0;
    virtual bool HasVibrator() = 0;
    virtual void Vibrate(int milliseconds) = 0;
    virtual bool IsInternetReachable() = 0;
    virtual std::string DeviceModel() = 0;
    virtual std::string AppVersion() = 0;
    virtual std::string PackageIdentifier() = 0;
    virtual std::string ProductName() = 0;
    // Asks the app to end; the frame loop stops at its next turn.
    virtual void Quit() = 0;
    virtual bool QuitRequested() = 0;
};

// Desktop stand-in: logs every request, has no vibrator, and takes the network as reachable.
class DesktopPlatform : public Platform {
public:
    DesktopPlatform();

    bool OpenURL(const std::string& url) override;
    void ShareText(const std::string& text, const std::string& title) override;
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

private:
    std::string m_DeviceModel;
    bool m_InternetReachable = true;
    bool m_QuitRequested = false;
};

}  // namespace engine
