#pragma once
// Keeps each test's log in memory and prints it only when the test fails, so failure-path tests stay
// readable and a broken one still shows what it logged. Including this header installs it for the
// whole test program. A test's own LogCapture is newer and takes the lines it checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace ws::test {

class FailureLog : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { m_Capture.emplace(); }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (!m_Capture) return;
        if (info.result() && info.result()->Failed()) {
            std::fprintf(stderr, "--- log of %s.%s ---\n", info.test_suite_name(), info.name());
            for (const std::string& line : m_Capture->Lines()) std::fprintf(stderr, "%s\n", line.c_str());
        }
        m_Capture.reset();
    }

private:
    std::optional<engine::LogCapture> m_Capture;
};

// One listener per program however many files include this.
inline const bool kFailureLogInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailureLog);
    return true;
}();

}  // namespace ws::test
