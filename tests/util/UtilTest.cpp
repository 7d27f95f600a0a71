/*
 * Checks the helpers that share text, open pages, vibrate, report the network, count days between
 * dates and shuffle lists. The phone tests install a recording platform as the current one, call
 * the game's static helpers and then read what reached that platform. The day tests pin the clock
 * first, so their results do not depend on when they run. Both fixtures change global state and
 * put it back in teardown, which keeps one test from leaking into the next.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "player/GameDefine.h"
#include "player/InternationalizationDefine.h"
#include "util/NativeUtil.h"
#include "util/TimeUtil.h"
#include "util/Util.h"

using namespace std::chrono;
using testing::ElementsAre;
using ws::DateTime;
using ws::TimeUtil;
using ws::Util;

namespace {

// Unwraps the result with value() and no check, so pass only dates and times that exist.
DateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return TimeUtil::MakeDateTime(y, m, d, h, mi, s).value();
}

// Records what the game asked of the phone; it has a vibrator, which the game must not use.
class RecordingPlatform : public engine::DesktopPlatform {
public:
    bool OpenURL(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    bool ShareText(const std::string& text, const std::string& title) override {
        shares.push_back({text, title});
        return true;
    }
    bool HasVibrator() override { return true; }
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }

    std::vector<std::string> urls;
    std::vector<std::pair<std::string, std::string>> shares;
    std::vector<int> vibrations;
};

class PhoneBridge : public testing::Test {
protected:
    void SetUp() override {
        auto platform = std::make_unique<RecordingPlatform>();
        // Taken before the move, which leaves the local unique_ptr empty. The pointer must not be
        // used once TearDown has replaced the platform.
        m_Platform = platform.get();
        engine::Platform::SetCurrent(std::move(platform));
    }
    void TearDown() override { engine::Platform::SetCurrent(nullptr); }
    RecordingPlatform* m_Platform = nullptr;
};

TEST_F(PhoneBridge, ShareAppOffersTheShareMessageTitledShare) {
    ws::NativeUtil::ShareApp();
    ASSERT_EQ(m_Platform->shares.size(), 1u);
    EXPECT_EQ(m_Platform->shares[0].first, ws::InternationalizationDefine::ShareApp());
    EXPECT_EQ(m_Platform->shares[0].second, "Share");
    EXPECT_FALSE(m_Platform->shares[0].first.empty());
}

TEST_F(PhoneBridge, PolicyPagesOpenInTheBrowser) {
    ws::NativeUtil::PrivacyPolicy();
    ws::NativeUtil::TermsOfUse();
    // ElementsAre fixes both the count and the order: exactly two pages, privacy first.
    EXPECT_THAT(m_Platform->urls, ElementsAre(ws::GameDefine::PrivacyUrl(), ws::GameDefine::TermsUrl()));
}

TEST_F(PhoneBridge, VibrationStaysOffEvenOnAPhoneWithAVibrator) {
    ws::NativeUtil::OnInit();
    EXPECT_FALSE(ws::NativeUtil::HasVibrator());
    ws::NativeUtil::Vibrate(30);
    ws::NativeUtil::VibrateSeries(30);
    // The platform reports a vibrator and would record a call, so an empty list shows that the
    // helpers themselves hold the vibration back.
    EXPECT_TRUE(m_Platform->vibrations.empty());
}

TEST_F(PhoneBridge, NetAvailableFollowsThePlatform) {
    EXPECT_TRUE(Util::NetAvailable());
    m_Platform->SetInternetReachable(false);
    EXPECT_FALSE(Util::NetAvailable());
}

class DifferenceDay : public testing::Test {
protected:
    // One hour past midnight, so 23:59:59 of the day before is barely an hour ago and must still
    // count as 1 day: dates are compared, not elapsed hours.
    void SetUp() override { TimeUtil::SetNowForTesting(At(2024, 3, 10, 1, 0)); }
    void TearDown() override { TimeUtil::SetNowForTesting(std::nullopt); }
};

TEST_F(DifferenceDay, FromAStoredTextToTodayInUtc) {
    struct Case {
        const char* text;
        int32_t days;
    } cases[] = {
        {"2024-03-09 23:59:59", 1},  // yesterday, however late
        {"2024-03-10 00:00:00", 0}, {"2024-03-10 23:00:00", 0},
        {"2024-02-10", 29},         {"2024-03-12 08:00:00", -2},
    };
    // For 2024-02-10 the leap year matters: 19 days to February 29 plus 10 in March make 29. Later
    // dates count negative.
    for (const Case& c : cases) EXPECT_EQ(Util::GetDifferenceDay(c.text), c.days) << c.text;
    EXPECT_EQ(Util::GetDifferenceDay(""), std::nullopt);
    EXPECT_EQ(Util::GetDifferenceDay("yesterday"), std::nullopt);
}

TEST_F(DifferenceDay, BetweenTwoMomentsDropsTheFractionTowardZero) {
    const DateTime base = At(2024, 3, 10, 12);
    EXPECT_EQ(Util::GetDifferenceDay(base + hours(36), base), 1);
    // Minus 1.5 days gives -1; rounding down would give -2.
    EXPECT_EQ(Util::GetDifferenceDay(base - hours(36), base), -1);
    EXPECT_EQ(Util::GetDifferenceDay(base + hours(23) + minutes(59), base), 0);
    EXPECT_EQ(Util::GetDifferenceDay(base + days(400), base), 400);
}

TEST(Reshuffle, KeepsTheItemsAndLeavesTinyListsAlone) {
    engine::Random::Seed(3);
    std::vector<std::string> one{"#FF0000"};
    Util::Reshuffle(one);
    EXPECT_THAT(one, ElementsAre("#FF0000"));
    std::vector<int> none;
    Util::Reshuffle(none);
    EXPECT_TRUE(none.empty());

    // Over many runs every item reaches every position.
    std::vector<std::vector<int>> seen(4, std::vector<int>(4, 0));
    // With an even shuffle each item lands on each position about 100 times in 400 runs, so a zero
    // count means a position is never reached. The fixed seed keeps the outcome repeatable.
    for (int run = 0; run < 400; ++run) {
        std::vector<int> list{0, 1, 2, 3};
        Util::Reshuffle(list);
        EXPECT_THAT(list, testing::UnorderedElementsAre(0, 1, 2, 3));
        // The row is the item and the column is the position it landed on.
        for (size_t p = 0; p < list.size(); ++p) ++seen[size_t(list[p])][p];
    }
    for (const auto& row : seen)
        for (int count : row) EXPECT_GT(count, 0);
}

}  // namespace
