// The changed area of two pictures: what practice.exe repaints after a frame.
#include "practice/canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace vardel::practice {
namespace {

TEST(ChangedArea, BoundsEveryDifferingPixel) {
    struct Case {
        const char* name;
        std::vector<Point> changed;
        Rect want;
    };
    // Right and bottom are inclusive, so an empty area is written with -1. In the spread, x runs
    // from 4 to 12 and y from 2 to 8.
    const Case cases[] = {
        {"nothing", {}, Rect{0, 0, -1, -1}},
        {"one pixel", {{7, 3}}, Rect{7, 3, 7, 3}},
        {"corners", {{0, 9}, {19, 0}}, Rect{0, 0, 19, 9}},
        {"a spread", {{4, 5}, {12, 2}, {8, 8}}, Rect{4, 2, 12, 8}},
    };
    const Canvas before(20, 10, MakeColour(10, 20, 30));
    for (const Case& c : cases) {
        Canvas after = before;
        // Only blue differs, by 1, so the comparison has to be exact.
        for (Point p : c.changed) after.Set(p.x, p.y, MakeColour(10, 20, 31));
        EXPECT_EQ(ChangedArea(before, after), c.want) << c.name;
    }
    // Nothing can be compared with an empty canvas, so the full 20 x 10 is reported.
    EXPECT_EQ(ChangedArea(Canvas(), before), (Rect{0, 0, 19, 9})) << "a first picture is new all over";
}

}  // namespace
}  // namespace vardel::practice
