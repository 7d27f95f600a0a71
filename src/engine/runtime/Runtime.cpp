#include "engine/runtime/Runtime.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Runtime::Runtime(const RuntimeOptions& options, std::unique_ptr<Clock> clock) {
    MainThreadDispatcher::Instance().SetMainThread();
    if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
    if (!options.assetsDir.empty()) Paths::SetAssetsDir(options.assetsDir);
    if (options.logToFile) Paths::StartLogFile();

    std::string prefsPath = Paths::DataPath("prefs.db");
    m_PrefsOpen = !prefsPath.empty() && PlayerPrefs::Open(prefsPath);
    if (!m_PrefsOpen) Log::Error("runtime", "no preference store; playing on defaults, nothing will be saved");

    m_Engine = std::make_unique<Engine>(std::move(clock));
    TweenManager::Install(m_Engine->Services());
    m_Engine->Services().dispatcher = [] { MainThreadDispatcher::Instance().RunDue(Time::GameTimeExact()); };
    HttpClient::InstallFrameHook(*m_Engine);
    AudioDevice::Open(options.silentAudio);
}

Runtime::~Runtime() {
    TweenManager::Instance().KillAll();
    HttpClient::Shutdown();
    m_Engine.reset();
    AudioDevice::Close();
    MainThreadDispatcher::Instance().Clear();
    PlayerPrefs::Close();
    Log::SetFile("");
}

}  // namespace engine
