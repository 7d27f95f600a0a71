/*
 * Brings up the services a run shares and takes them down again. The constructor sets the folders,
 * opens preferences, builds the engine, hooks tweens, the dispatcher and HTTP into it, then lets
 * StartDisplay pick a backend; audio opens last because it depends on that outcome. From then on
 * backend events pass through ForwardInput to the UI queues. The destructor ends tweens and HTTP
 * first, then the engine, and detaches the UI from the backend before freeing it.
 */
#include "engine/runtime/Runtime.h"

#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"  // the field's handles need the full types
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
[[maybe_unused]] bool EnvSet(const char* name) {  // unused where no X or Wayland display exists
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset.
    return v && *v;
}

// Backend input into the UI's queues; the back key into the app lifecycle.
void ForwardInput(const InputEvent& e) {
    EventSystem& events = EventSystem::Instance();
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp: {
            PointerInput p;
            // Three event types share this branch; whatever is neither Down nor Up must be a Move.
            p.phase = e.type == InputEventType::PointerDown ? PointerPhase::Down
                      : e.type == InputEventType::PointerUp ? PointerPhase::Up
                                                            : PointerPhase::Move;
            p.position = e.position;
            p.pointerId = e.pointerId;
            events.QueuePointer(p);
            break;
        }
        case InputEventType::Text:
            events.QueueText(e.text);
            break;
        case InputEventType::Key:
            // A plain cast, so the backend's key numbers have to agree with the values of UIKey.
            events.QueueKey(static_cast<UIKey>(e.key));
            break;
        case InputEventType::Back:
            AppLifecycle::ReportBackKey();
            break;
        default:
            break;  // pause, resume and quit reach the engine inside the backend; resizes come as sizes
    }
}
}  // namespace

bool Runtime::DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An explicit driver decides on every platform, before the display variables are looked at:
    // "x11" gives true, "dummy" and "offscreen" give false.
    if (driver && *driver) return std::string(driver) != "dummy" && std::string(driver) != "offscreen";
#if defined(__linux__) || defined(__FreeBSD__)
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
#else
    return true;  // desktops elsewhere always have one; Create fails over to headless if not
#endif
}

Runtime::Runtime(const RuntimeOptions& options, std::unique_ptr<Clock> clock) {
    MainThreadDispatcher::Instance().SetMainThread();
    // Folders come first, since the log file and the preference path below are asked for from
    // Paths.
    if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
    if (!options.assetsDir.empty()) Paths::SetAssetsDir(options.assetsDir);
    if (options.logToFile) Paths::StartLogFile();

    std::string prefsPath = Paths::DataPath("prefs.db");
    m_PrefsOpen = !prefsPath.empty() && PlayerPrefs::Open(prefsPath);
    if (!m_PrefsOpen)
        Log::Error("runtime", "no preference store; playing on defaults, nothing will be saved");

    m_Engine = std::make_unique<Engine>(std::move(clock));
    TweenManager::Install(m_Engine->Services());
    // The time is read inside the lambda, so each run of the dispatcher sees the current game
    // time, not the time of construction.
    m_Engine->Services().dispatcher = [] { MainThreadDispatcher::Instance().RunDue(Time::GameTimeExact()); };
    HttpClient::InstallFrameHook(*m_Engine);
    StartDisplay(options);
    // A headless run never makes sound, whatever was asked.
    bool headless = options.display != DisplayMode::None && !m_Windowed;
    // DisplayMode::None does not count as headless here, so for it silentAudio alone decides.
    AudioDevice::Open(options.silentAudio || headless);
}

void Runtime::StartDisplay(const RuntimeOptions& options) {
    if (options.display == DisplayMode::None) return;
    // An explicit Window request is tried without asking DisplayAvailable; only Auto depends on
    // that check.
    bool wantWindow = options.display == DisplayMode::Window ||
                      (options.display == DisplayMode::Auto && DisplayAvailable());
    if (wantWindow) {
        WindowOptions wo;
        wo.title = options.title;
        wo.width = options.width;
        wo.height = options.height;
        wo.vsync = options.vsync;
        m_Backend = WindowBackend::Create(wo);
        m_Windowed = m_Backend != nullptr;
        if (!m_Backend) Log::Warning("runtime", "no window; running headless");
    }
    // Reached with no backend both when no window was wanted and when making one failed, so one
    // fallback serves both.
    if (!m_Backend) m_Backend = HeadlessBackend::Create(options.width, options.height);
    if (!m_Backend) {
        Log::Error("runtime", "no backend could be made; nothing will be drawn");
        // Leaves before any UI wiring; the engine still exists, and the destructor skips its UI
        // steps because m_Backend is null.
        return;
    }
    EventSystem::Instance().Reset();
    UISystem& ui = UISystem::Instance();
    UISystem::Install(m_Engine->Services());
    ui.SetRenderQueue(&m_Backend->Queue());
    m_Backend->SetScreenSizeHandler([](int w, int h) {
        UISystem::Instance().SetScreenSize(w, h);
        Screen::SetSize(w, h);
    });
    m_Backend->SetEventHandler(ForwardInput);
    // Text input only while a field has focus (a window starts with it on).
    m_Backend->StopTextInput();
    // The lambda keeps a raw pointer to the backend, so the destructor has to clear this switch
    // before it frees m_Backend.
    InputField::SetTextInputSwitch([backend = m_Backend.get()](bool on) {
        if (on)
            backend->StartTextInput();
        else
            backend->StopTextInput();
    });
    m_Backend->Install(m_Engine->Services());
}

Runtime::~Runtime() {
    TweenManager::Instance().KillAll();
    // The HTTP frame hook was installed on the engine, so the client shuts down while the engine
    // still exists.
    HttpClient::Shutdown();
    // The backend installed itself into this engine's services, so the engine goes first and never
    // outlives what they refer to.
    m_Engine.reset();
    if (m_Backend) {
        // The UI must not fill a queue that is about to go away.
        UISystem::Instance().SetRenderQueue(nullptr);
        // Drops the lambda holding the raw backend pointer, so a later focus change cannot call
        // into a freed backend.
        InputField::SetTextInputSwitch(nullptr);
        EventSystem::Instance().Reset();
        m_Backend.reset();
    }
    AudioDevice::Close();
    MainThreadDispatcher::Instance().Shutdown();
    PlayerPrefs::Close();
    Log::SetFile("");
}

}  // namespace engine
