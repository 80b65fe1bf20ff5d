// The guarded calls of optional actions.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "framework/helpers/ActionInvoke.h"

namespace precinct::framework {
namespace {

// SafeInvoke guards only against an unset action and lets an exception from the call reach the
// caller. TryInvoke catches it and writes one error line containing its message.
TEST(UtilsInvoke, SafeInvokeSkipsUnsetAndTryInvokeLogsFailures) {
    platform::CaptureLog log;
    // Called directly, an empty std::function would throw std::bad_function_call.
    std::function<void(int)> unset;
    EXPECT_NO_THROW(Utils::SafeInvoke(unset, 1));
    int sum = 0;
    Utils::SafeInvoke([&](int a, int b) { sum = a + b; }, 2, 3);
    EXPECT_EQ(sum, 5);
    auto failing = [](int) { throw std::runtime_error("call failed"); };
    EXPECT_THROW(Utils::SafeInvoke(failing, 1), std::runtime_error);

    EXPECT_NO_THROW(Utils::TryInvoke(log, failing, 1));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, platform::LogLevel::Error);
    EXPECT_TRUE(log.Contains("call failed"));
}

}  // namespace
}  // namespace precinct::framework
