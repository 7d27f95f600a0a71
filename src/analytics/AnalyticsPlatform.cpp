/*
 * Shared plumbing for the back-ends: Connect creates the service, Typed or Texts flattens the
 * parameters, and Send hands over the finished report. Both flatteners go through ToValue, so a
 * value is recognised in the same way whichever form a back-end picks. Connect has to come before
 * Send, which otherwise drops the report.
 */
#include "analytics/AnalyticsPlatform.h"

#include <cstdint>
#include <string_view>

namespace ws {

// The pointer form of any_cast yields null unless the stored type matches exactly, with no
// conversions, so each accepted type needs its own test. An int32_t 7 becomes an int64_t 7, a
// float becomes a double, and an AnalyticStatus, which has no test, becomes "?".
engine::AnalyticsValue AnalyticsPlatform::ToValue(const std::any& v) {
    if (const auto* s = std::any_cast<std::string>(&v)) return *s;
    // A null C string becomes empty text, since building a std::string from null is undefined.
    if (const auto* c = std::any_cast<const char*>(&v)) return std::string(*c ? *c : "");
    if (const auto* sv = std::any_cast<std::string_view>(&v)) return std::string(*sv);
    if (const auto* b = std::any_cast<bool>(&v)) return *b;
    if (const auto* i = std::any_cast<int32_t>(&v)) return int64_t(*i);
    if (const auto* i = std::any_cast<int64_t>(&v)) return *i;
    if (const auto* i = std::any_cast<uint32_t>(&v)) return int64_t(*i);
    if (const auto* i = std::any_cast<uint64_t>(&v)) return int64_t(*i);
    if (const auto* d = std::any_cast<double>(&v)) return *d;
    if (const auto* f = std::any_cast<float>(&v)) return double(*f);
    if (const auto* e = std::any_cast<AnalyticsEvents>(&v)) return std::string(AnalyticsEventName(*e));
    return std::string("?");
}

// A repeated call keeps the existing service and ignores the new id.
void AnalyticsPlatform::Connect(engine::AnalyticsServiceId id) {
    if (!m_Service) m_Service = engine::Sdk::MakeAnalytics(id);
}

void AnalyticsPlatform::Send(std::string kind, std::string name,
                             std::vector<std::pair<std::string, engine::AnalyticsValue>> fields) {
    if (m_Service) m_Service->Send({std::move(kind), std::move(name), std::move(fields)});
}

std::vector<std::pair<std::string, engine::AnalyticsValue>> AnalyticsPlatform::Typed(
    const AnalyticsParameters& p) {
    std::vector<std::pair<std::string, engine::AnalyticsValue>> out;
    out.reserve(p.Size());
    for (const auto& [k, v] : p) out.emplace_back(k, ToValue(v));
    return out;
}

std::vector<std::pair<std::string, engine::AnalyticsValue>> AnalyticsPlatform::Texts(
    const AnalyticsParameters& p) {
    std::vector<std::pair<std::string, engine::AnalyticsValue>> out;
    out.reserve(p.Size());
    // Converting through ToValue first gives unsupported types the same "?" here as in Typed.
    for (const auto& [k, v] : p) out.emplace_back(k, engine::AnalyticsValueText(ToValue(v)));
    return out;
}

}  // namespace ws
