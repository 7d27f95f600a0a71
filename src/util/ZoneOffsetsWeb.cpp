#include <emscripten.h>

#include <cmath>

#include "util/internal/ZoneOffsets.h"

namespace ws {
namespace {
// The zone's wall-clock reading of the moment, read back as if it were UTC, minus the moment. An
// empty id is the browser's own zone. NaN when Intl does not know the zone.
EM_JS(double, IntlZoneOffsetMs, (const char* zoneId, double utcMs), {
    try {
        const id = UTF8ToString(zoneId);
        if (!id) return -new Date(utcMs).getTimezoneOffset() * 60000;
        const format = new Intl.DateTimeFormat("en-US", {
            timeZone : id,
            hourCycle : "h23",
            year : "numeric",
            month : "numeric",
            day : "numeric",
            hour : "numeric",
            minute : "numeric",
            second : "numeric"
        });
        const p = {};
        for (const part of format.formatToParts(new Date(utcMs))) p[part.type] = part.value;
        const wall = Date.UTC(+p.year, +p.month - 1, +p.day, +p.hour % 24, +p.minute, +p.second);
        return wall - Math.floor(utcMs / 1000) * 1000;
    } catch (e) {
        return NaN;
    }
});

class IntlZone : public ZoneOffsets {
public:
    explicit IntlZone(std::string id) : m_Id(std::move(id)) {}
    bool OffsetAt(int64_t utcMs, int64_t& offsetMs) const override {
        double v = IntlZoneOffsetMs(m_Id.c_str(), double(utcMs));
        if (std::isnan(v)) return false;
        offsetMs = int64_t(std::llround(v));
        return true;
    }

private:
    std::string m_Id;
};
}  // namespace

std::unique_ptr<ZoneOffsets> ZoneOffsets::Named(const std::string& id) {
    if (id.empty() || std::isnan(IntlZoneOffsetMs(id.c_str(), 0))) return nullptr;
    return std::make_unique<IntlZone>(id);
}

std::unique_ptr<ZoneOffsets> ZoneOffsets::System() {
    return std::make_unique<IntlZone>(std::string());
}

}  // namespace ws
