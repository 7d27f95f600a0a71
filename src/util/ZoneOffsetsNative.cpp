/*
 * Answers offset queries from ICU: Named and System each obtain an ICU zone and pass its ownership
 * to an IcuZone, which asks it for the offset at a given moment.
 */
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "util/internal/ZoneOffsets.h"

namespace ws {
namespace {
class IcuZone : public ZoneOffsets {
public:
    explicit IcuZone(icu::TimeZone* zone) : m_Zone(zone) {}
    bool OffsetAt(int64_t utcMs, int64_t& offsetMs) const override {
        int32_t raw = 0, dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        // The false argument marks utcMs as UTC rather than local wall time, so an hour repeated
        // or skipped at a clock change is not ambiguous.
        m_Zone->getOffset(double(utcMs), false, raw, dst, status);
        if (U_FAILURE(status)) return false;
        // For New York in summer, raw -18000000 plus dst 3600000 gives -14400000, four hours
        // behind UTC.
        offsetMs = int64_t(raw) + dst;
        return true;
    }

private:
    std::unique_ptr<icu::TimeZone> m_Zone;
};
}  // namespace

std::unique_ptr<ZoneOffsets> ZoneOffsets::Named(const std::string& id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    icu::UnicodeString found;
    // ICU answers an unrecognised id with its unknown zone, not with null. Without the id
    // comparison a mistyped name would pass as a zone with offset 0.
    if (!zone || zone->getID(found) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return nullptr;
    return std::make_unique<IcuZone>(zone.release());
}

std::unique_ptr<ZoneOffsets> ZoneOffsets::System() {
    icu::TimeZone* zone = icu::TimeZone::createDefault();
    if (!zone) return nullptr;
    return std::make_unique<IcuZone>(zone);
}

}  // namespace ws
