// The invariant check must hold in release builds too, so this unit defines NDEBUG before anything.
#ifndef NDEBUG
#define NDEBUG
#endif

#include <gtest/gtest.h>

#include <string>

#include "platform/log/Check.h"

namespace precinct::platform {
namespace {

TEST(CheckTest, AFailedCheckThrowsWithFileAndLineEvenUnderNdebug) {
    int messagesBuilt = 0;
    auto message = [&] {
        ++messagesBuilt;
        return std::string("the room is owned");
    };
    PRECINCT_CHECK(1 + 1 == 2, message());
    EXPECT_EQ(messagesBuilt, 0) << "the message of a check that holds is never built";

    const int line = __LINE__ + 2;
    try {
        PRECINCT_CHECK(1 + 1 == 3, message());
        ADD_FAILURE() << "a false check did not throw";
    } catch (const InvariantError& error) {
        // The build's relative steps ("../../") are dropped; an absolute path stays as it is.
        const std::string text = error.what();
        const std::string tail = "tests/platform/log/CheckTest.cpp:" + std::to_string(line) + ": the room is owned";
        ASSERT_GE(text.size(), tail.size()) << text;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        EXPECT_NE(text.front(), '.') << text;
    }
}

}  // namespace
}  // namespace precinct::platform
