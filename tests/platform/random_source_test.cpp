#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace vardel {
namespace {

// The C runtime's rand as Microsoft's runtime gives it: state = state * 214013 + 2531011,
// each draw bits 16..30 of the new state. The tests that replay CrtRandom for their
// expected values rest on this sequence.
TEST(CrtRandom, GivesTheCRuntimeSequence) {
    struct Case {
        uint32_t seed;
        std::vector<int> draws;
    };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}},
        {77, {290, 16146, 20523, 20304, 16645, 19243, 18648, 3493, 3890, 15963}},
        {0, {38, 7719, 21238, 2437, 8855, 11797, 8365, 32285, 10450, 30612}},
        {0xFFFFFFFFu, {35, 29739, 3374, 11141, 31308, 7870, 5253, 2445, 26706, 3992}},
    };
    for (const Case& c : cases) {
        CrtRandom fresh(c.seed);
        CrtRandom reseeded(12345);
        reseeded.Next();
        reseeded.Seed(c.seed);
        for (size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(fresh.Next(), c.draws[i]) << "seed " << c.seed << ", draw " << i;
            EXPECT_EQ(reseeded.Next(), c.draws[i]) << "seed " << c.seed << " after Seed, draw " << i;
        }
    }
}

}  // namespace
}  // namespace vardel
