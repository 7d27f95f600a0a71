/*
 * Runs the skin border parser over a table of good and bad JSON texts, checking the result, the
 * border and the reason given.
 */
#include "widgets/SkinBorder.h"

#include <gtest/gtest.h>

#include <string>

namespace ws {
namespace {

TEST(SkinBorder, ReadsSidesAndRefusesValuesOfTheWrongType) {
    using engine::SpriteBorder;
    // The expected borders are in the order left, bottom, right, top, so left 24, right 24, top
    // 20, bottom 28 reads {24, 28, 24, 20}.
    struct Case {
        const char* text;
        bool ok;
        SpriteBorder expected;
    } cases[] = {
        {R"({"border":{"left":24,"right":24,"top":20,"bottom":28}})", true, {24, 28, 24, 20}},
        {R"({"border":{"left":1.5}, "other": "x"})", true, {1.5f, 0, 0, 0}},
        {R"({"border":{}})", true, {}},
        {R"({"border":{"left":"24"}})", false, {}},
        {R"({"border":{"top":null}})", false, {}},
        {R"({"border":{"right":[1]}})", false, {}},
        {R"({"border":{"bottom":true}})", false, {}},
        {R"({"border":{"left":-1}})", false, {}},
        {R"({"border":{"left":1e300}})", false, {}},
        {R"({"border":[1,2,3,4]})", false, {}},
        {R"({"border":"24"})", false, {}},
        {R"({"size":3})", false, {}},
        {R"([1,2])", false, {}},
        {"", false, {}},
        {"{\"border\":{\"left\":2", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Sevens differ from each expected border: an accepted text must set missing sides to 0,
        // and a refused one must leave all four alone.
        SpriteBorder b{7, 7, 7, 7};
        std::string why;
        EXPECT_EQ(SkinBorder::Parse(c.text, b, why), c.ok) << why;
        if (c.ok) {
            EXPECT_EQ(b, c.expected);
        } else {
            EXPECT_EQ(b, (SpriteBorder{7, 7, 7, 7})) << "left unchanged";
            EXPECT_FALSE(why.empty());
        }
    }
}

}  // namespace
}  // namespace ws
