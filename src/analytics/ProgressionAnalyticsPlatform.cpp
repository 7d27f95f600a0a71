/*
 * Reports to a service that takes an event as one identifier, so parameters are folded into the
 * name instead of being sent as fields. Progression reports keep separate fields. Both need Init
 * to have created the service.
 */
#include "analytics/ProgressionAnalyticsPlatform.h"

namespace ws {

namespace {
constexpr size_t kMaxEntries = 5;
// Exclusive: the longest identifier sent has 63 bytes.
constexpr size_t kIdLimit = 64;
}  // namespace

// Appends ":key_value" per parameter, so CampaignLevel with param = 12 gives
// "CampaignLevel:param_12". An identifier of 64 bytes or more is not cut but returned as empty
// text, which makes SendEvent skip the report.
std::string ProgressionAnalyticsPlatform::DesignEventId(const std::string& name,
                                                        const AnalyticsParameters& parameters) {
    std::string id = name;
    size_t n = 0;
    for (const auto& [k, v] : parameters) {
        // Entries past the fifth are left out; the event itself is still sent.
        if (n++ == kMaxEntries) break;
        id += ":" + k + "_" + engine::AnalyticsValueText(ToValue(v));
    }
    return id.size() < kIdLimit ? id : std::string();
}

void ProgressionAnalyticsPlatform::Init() {
    Connect(engine::AnalyticsServiceId::Progression);
    m_Service->Initialize(nullptr);
}

void ProgressionAnalyticsPlatform::SendEvent(AnalyticsEvents eventType) {
    SendEvent(std::string(AnalyticsEventName(eventType)), AnalyticsParameters());
}

void ProgressionAnalyticsPlatform::SendEvent(AnalyticsEvents eventType,
                                             const AnalyticsParameters& parameters) {
    SendEvent(std::string(AnalyticsEventName(eventType)), parameters);
}

void ProgressionAnalyticsPlatform::SendEvent(const std::string& eventType,
                                             const AnalyticsParameters& parameters) {
    std::string id = DesignEventId(eventType, parameters);
    if (!id.empty()) Send("design_event", std::move(id));
}

void ProgressionAnalyticsPlatform::ProgressionEvent(AnalyticStatus name, const std::string& step1,
                                                    const std::string& step2, const std::string& step3,
                                                    int score) {
    // Indexed by AnalyticStatus, so the order must follow its values: Complete = 2 selects
    // "complete".
    static const char* const kStatus[] = {"start", "fail", "complete"};
    const int s = int(name);
    std::vector<std::pair<std::string, engine::AnalyticsValue>> fields;
    // Absent steps stay absent.
    if (!step1.empty()) fields.emplace_back("step1", step1);
    if (!step2.empty()) fields.emplace_back("step2", step2);
    if (!step3.empty()) fields.emplace_back("step3", step3);
    // Zero is a real score and is sent; -1 leaves the field out.
    if (score >= 0) fields.emplace_back("score", int64_t(score));
    // The range check keeps a status cast from an arbitrary number from reading outside the table.
    Send("progression_event", s >= 0 && s < 3 ? kStatus[s] : "unknown", std::move(fields));
}

}  // namespace ws
