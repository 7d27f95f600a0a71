#pragma once
// The offset from UTC of a time zone at a moment: ICU's zone data on the desktop, the browser's Intl
// in the browser build (which has no ICU data to carry).
#include <cstdint>
#include <memory>
#include <string>

namespace ws {

class ZoneOffsets {
public:
    // Null when `id` names no zone the platform knows.
    static std::unique_ptr<ZoneOffsets> Named(const std::string& id);
    // The system's (the browser's) local zone; null when there is none.
    static std::unique_ptr<ZoneOffsets> System();
    virtual ~ZoneOffsets() = default;
    // Milliseconds to add to UTC at `utcMs` for local time, standard and daylight saving time
    // together. False when the platform could not say.
    virtual bool OffsetAt(int64_t utcMs, int64_t& offsetMs) const = 0;
};

}  // namespace ws
