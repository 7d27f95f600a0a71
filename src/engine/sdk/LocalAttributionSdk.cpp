/*
 * Serves an attribution text from the settings and passes standard events to a local analytics
 * service. The text reaches the listener through a delayed post to the main thread. The event
 * service is built at the first send and kept until the data folder changes.
 */
#include "engine/sdk/LocalAttributionSdk.h"

#include "engine/platform/Paths.h"
#include "engine/sdk/Settings.h"
#include "engine/threading/MainThreadDispatcher.h"

namespace engine {

std::string LocalAttributionSdk::AttributionText() {
    return Settings::GetString("attribution_text");
}

void LocalAttributionSdk::SetAttributionListener(std::function<void(const std::string&)> changed) {
    if (!changed) return;
    MainThreadDispatcher::Instance().Post(
        [this, alive = std::weak_ptr<int>(m_Alive), changed = std::move(changed)] {
            // The weak pointer expires with this object, so a post that outlives it does nothing.
            // The text is read here, after the delay, so a setting changed meanwhile is the one
            // delivered.
            if (alive.lock()) changed(AttributionText());
        },
        float(Settings::GetNumber("attribution_local_delay", 1.0)));
}

void LocalAttributionSdk::SendStandardEvent(const std::string& type) {
    // The data folder may change between runs of one process (tests); the file follows it.
    const std::string dir = Paths::DataDir();
    if (!m_Events || dir != m_EventsDir) {
        m_EventsDir = dir;
        m_Events = std::make_unique<LocalAnalyticsService>("attribution",
                                                           LocalAnalyticsService::DefaultPath("attribution"),
                                                           LocalAnalyticsService::Options{});
    }
    m_Events->Send({"standard_event", type, {}});
}

}  // namespace engine
