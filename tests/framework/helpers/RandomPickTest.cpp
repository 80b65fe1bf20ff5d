// The uniform and the weighted random picks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/ScriptedRandom.h"
#include "framework/helpers/RandomPick.h"

namespace precinct::framework {
namespace {

using precinct::testing::ScriptedRandom;

// The weights 1, 0 and 3 split the range 0 to 4: draws below 1 pick "first", the rest "third", and
// "never" has no share. A draw of exactly 4, the upper end, still picks the last item.
TEST(UtilsRandom, WeightedPickWalksTheWeights) {
    const std::vector<std::string> list{"first", "never", "third"};
    const struct {
        float Draw;
        const char* Picked;
    } cases[] = {{0.0f, "first"}, {0.999f, "first"}, {1.0f, "third"},
                 {2.5f, "third"}, {3.999f, "third"}, {4.0f, "third"}};
    const float weights[] = {1.0f, 0.0f, 3.0f};
    for (const auto& c : cases) {
        ScriptedRandom random;
        random.Floats.push_back(c.Draw);
        int calls = 0;
        // The weights are handed out by call count, so the pick must ask once per item and in list
        // order; a second pass would read past the array.
        const std::string* picked = Utils::Random(random, list, [&](const std::string&) { return weights[calls++]; });
        ASSERT_NE(picked, nullptr) << c.Draw;
        EXPECT_EQ(*picked, c.Picked) << c.Draw;
        EXPECT_EQ(calls, 3);
        EXPECT_EQ(random.FloatRanges, (std::vector<std::pair<float, float>>{{0.0f, 4.0f}}));
    }
}

TEST(UtilsRandom, WeightedPickWithIndexAndWithNothingToPick) {
    ScriptedRandom random;
    random.Floats.push_back(1.5f);
    const std::vector<int> list{10, 20, 30};
    // A two-parameter weight function receives the index first. The weights are 1, 2 and 1, so a
    // draw of 1.5 falls between 1 and 3 and picks 20.
    const int* picked = Utils::Random(random, list, [](std::size_t index, int) { return index == 1 ? 2.0f : 1.0f; });
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(*picked, 20);

    // A weight sum of zero gives null even though the list has items.
    EXPECT_EQ(Utils::Random(random, std::vector<int>{1, 2}, [](int) { return 0.0f; }), nullptr);
    int calls = 0;
    EXPECT_EQ(Utils::Random(random, std::vector<int>{}, [&](int) { return ++calls, 1.0f; }), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(random.FloatRanges.size() == 1u);  // no draw without a pick to make
}

TEST(UtilsRandom, UniformPick) {
    ScriptedRandom random;
    // The one-item pick uses up the 0, which leaves the 2 for the second list and so 'c'.
    random.Ints = {0, 2};
    // The result points into the temporary list, so it is read within the same expression.
    EXPECT_EQ(*Utils::Random(random, std::vector<char>{'x'}), 'x');
    EXPECT_EQ(*Utils::Random(random, std::vector<char>{'a', 'b', 'c'}), 'c');
    EXPECT_EQ(Utils::Random(random, std::vector<char>{}), nullptr);
}

}  // namespace
}  // namespace precinct::framework
