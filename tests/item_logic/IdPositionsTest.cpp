// The id set of the package reply's counts: every id it holds is found at its
// place in ascending order, whatever the ids and however many share a slot,
// and no other id is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "IdPositions.h"

namespace {

TEST(IdPositions, FindsEachIdAtItsAscendingPlaceAndNoOther) {
    const std::vector<std::vector<int>> cases = {
        {},
        {7},
        {5, 5, 5},
        {0, -1, INT_MIN, INT_MAX, 10000001, 10000001},
        // Ids a power of two apart land in few home slots, and a set of 300
        // fills its slots far enough to wrap around the end.
        [] {
            std::vector<int> ids;
            for (int i = 0; i < 300; ++i) ids.push_back(i * 4096);
            for (int i = 0; i < 300; ++i) ids.push_back(10000000 + 7 * i);
            return ids;
        }(),
    };
    for (const std::vector<int>& given : cases) {
        IdPositions ids;
        for (int id : given) ids.Add(id);
        EXPECT_EQ(ids.Of(given.empty() ? 0 : given.front()), ids.Size()) << "unsealed";
        ids.Seal();
        std::vector<int> expected = given;
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        ASSERT_EQ(ids.Ids(), expected);
        for (size_t at = 0; at < expected.size(); ++at) EXPECT_EQ(ids.Of(expected[at]), at) << expected[at];
        for (int absent : {1, -2, 4095, 10000001 + 1, INT_MAX - 1}) {
            if (!std::binary_search(expected.begin(), expected.end(), absent)) {
                EXPECT_EQ(ids.Of(absent), ids.Size()) << absent;
            }
        }
    }
}

}  // namespace
