// The first-open day counters the level screen reports once per install: each step for as many whole
// days since the first launch, each at most once.
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "scenarios/GameFixture.h"
#include "util/TimeUtil.h"

namespace scenario {
namespace {

using ws::GameDefine;
using ws::PrefsUtil;

TEST_F(GameTest, FirstOpenDayStepsRunOnceForTheDaysSinceTheFirstLaunch) {
    struct Case {
        double days;
        bool seven, three, one;  // whether each step has run (its flag cleared)
    };
    const Case cases[] = {
        {0.5, false, false, false}, {1, false, false, true},   {2.9, false, false, true},
        {3, false, true, true},     {6.99, false, true, true}, {7, true, true, true},
        {40, true, true, true},
    };
    const int64_t now = ws::TimeUtil::Now().time_since_epoch().count();
    for (const Case& c : cases) {
        for (const char* flag : {GameDefine::IsFirstActiveSevenDay, GameDefine::IsFirstActiveThreeDay,
                                 GameDefine::IsFristActiveOneDay})
            ASSERT_TRUE(PrefsUtil::SetBool(flag, true));
        const int64_t then = now - int64_t(c.days * 24 * 3600 * 1000);
        ASSERT_TRUE(PrefsUtil::SetString(GameDefine::AppFirstOpen,
                                         std::to_string(ws::TimeUtil::UtcTicksStamp(then))));
        Scene().Analytics();
        EXPECT_EQ(!PrefsUtil::GetBool(GameDefine::IsFirstActiveSevenDay, true), c.seven) << c.days;
        EXPECT_EQ(!PrefsUtil::GetBool(GameDefine::IsFirstActiveThreeDay, true), c.three) << c.days;
        EXPECT_EQ(!PrefsUtil::GetBool(GameDefine::IsFristActiveOneDay, true), c.one) << c.days;
    }
    // A step that ran stays done: a later, longer gap runs only what is left.
    ASSERT_TRUE(PrefsUtil::SetBool(GameDefine::IsFirstActiveSevenDay, true));
    Scene().Analytics();
    EXPECT_FALSE(PrefsUtil::GetBool(GameDefine::IsFirstActiveSevenDay, true));
    // An unreadable stamp runs nothing.
    ASSERT_TRUE(PrefsUtil::SetBool(GameDefine::IsFristActiveOneDay, true));
    ASSERT_TRUE(PrefsUtil::SetString(GameDefine::AppFirstOpen, "not a stamp"));
    Scene().Analytics();
    EXPECT_TRUE(PrefsUtil::GetBool(GameDefine::IsFristActiveOneDay, true));
}

}  // namespace
}  // namespace scenario
