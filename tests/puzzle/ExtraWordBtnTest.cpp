// What the bonus-word count shows while the words fly off as coins, and the piggy bank's cap.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/ExtraWordBtn.h"

namespace {

TEST(ExtraWordBtnTest, FlightCountsRunDownToZeroWithHalvesToEven) {
    struct Case {
        int words;
        std::vector<int32_t> counts;
    };
    const Case cases[] = {
        {0, {}},
        {1, {0}},
        {3, {2, 1, 0}},
        {8, {7, 6, 5, 4, 3, 2, 1, 0}},
        // Eight coins of 2.5 words each: 17.5, 12.5, 7.5 and 2.5 round to the even neighbour.
        {20, {18, 15, 12, 10, 8, 5, 2, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ws::ExtraWordBtn::FlightCounts(c.words), c.counts) << c.words;
}

}  // namespace
