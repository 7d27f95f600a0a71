#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void AssertFailed(const char* message, SourceLocation where) {
    const std::string line = std::string(message) + " (in " + where.function_name() + ")";
    Log::Error("assert", line, where);
    // The program stops here, so the line must be seen even when the log is quiet.
    if (Log::IsQuiet()) std::fprintf(stderr, "assertion failed: %s\n", line.c_str());
    std::abort();
}

}  // namespace engine::detail
