// Tests of failure paths log on purpose; keep the test output readable.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {
class QuietLog : public testing::Environment {
public:
    void SetUp() override { engine::Log::SetQuiet(true); }
};
testing::Environment* const kQuietLog = testing::AddGlobalTestEnvironment(new QuietLog);
}  // namespace
