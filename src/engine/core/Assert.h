#pragma once
// ENGINE_ASSERT(condition, "what broke"): an invariant the engine cannot carry on without, such as an
// object reached through a handle after it was destroyed. Checked in every build: a failure writes one
// error line naming the place (file:line and function) and aborts, so the fault shows where it happens
// rather than as a crash somewhere later. Ordinary failures log and return instead (see Log.h).
#include "engine/core/SourceLocation.h"

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* message, SourceLocation where);
}  // namespace engine::detail

#define ENGINE_ASSERT(condition, message) \
    ((condition) ? void(0) : ::engine::detail::AssertFailed(message, ::engine::SourceLocation::Current()))
