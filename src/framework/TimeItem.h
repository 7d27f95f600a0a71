#pragma once
// One repeating timer of the time manager.
#include "framework/Delegate.h"

namespace ws {

struct TimeItem {
    float intervalTime = 0;  // seconds between firings, > 0
    int useNum = 0;          // firings so far
    int totalNum = 0;        // firings after which it is removed; 0 or less: never
    Action callback;
    float startTime = 0;  // real seconds since start, beginning of the current interval
};

}  // namespace ws
