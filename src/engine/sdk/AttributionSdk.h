#pragma once
// The install-attribution SDK as the game sees it: the stored attribution text of this install, a
// notification when it changes, and standard events without data. Main thread.
#include <functional>
#include <string>

namespace engine {

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    // The attribution text the SDK keeps (JSON from the attribution service; empty when none yet).
    virtual std::string AttributionText() = 0;
    // `changed` runs whenever the SDK receives attribution, on a later frame.
    virtual void SetAttributionListener(std::function<void(const std::string&)> changed) = 0;
    // "ad view", "ad click", "achievement", "level complete", "rating", "tutorial complete", "search".
    virtual void SendStandardEvent(const std::string& type) = 0;
};

}  // namespace engine
