#pragma once
// Where the game gets its SDKs. Each maker returns the local stand-in configured from Settings unless a
// test (or a port with real SDKs) installs its own maker.
#include <functional>
#include <memory>

#include "engine/sdk/AnalyticsService.h"

namespace engine {

enum class AnalyticsServiceId { Engine, Mobile, Social, App, Progression };

class Sdk {
public:
    using AnalyticsMaker = std::function<std::unique_ptr<AnalyticsService>(AnalyticsServiceId)>;

    // A fresh service for `id`: the installed maker's, else a LocalAnalyticsService writing
    // "analytics/<name>.jsonl" in the current data folder.
    static std::unique_ptr<AnalyticsService> MakeAnalytics(AnalyticsServiceId id);
    // Empty puts the local stand-ins back.
    static void SetAnalyticsMaker(AnalyticsMaker maker);

    // The file name of each service's local stand-in ("engine_analytics", ...).
    static const char* AnalyticsServiceName(AnalyticsServiceId id);
};

}  // namespace engine
