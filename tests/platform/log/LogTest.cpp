/*
 * Turns exceptions into log text, from a caught object or from an exception_ptr. A standard
 * exception gives its class name and message, while other thrown values and a null pointer have
 * fixed texts of their own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace precinct::platform {
namespace {

// Its own class, so the log line shows the thrown type rather than std::runtime_error.
struct CustomError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(LogTest, ExceptionLineNamesClassAndMessage) {
    CaptureLog log;
    log.Exception(CustomError("boom"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].Text, "precinct::platform::(anonymous namespace)::CustomError: boom");
}

TEST(LogTest, ExceptionPointerOfNonStandardThrow) {
    CaptureLog log;
    std::exception_ptr error;
    try {
        // An int has no what(), so the log falls back to a fixed text.
        throw 42;
    } catch (...) {
        error = std::current_exception();
    }
    log.Exception(error);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"unknown exception"});
}

TEST(LogTest, ExceptionMessageIsTheTextOfAStandardExceptionOnly) {
    EXPECT_EQ(ExceptionMessage(std::make_exception_ptr(CustomError("boom"))), "boom");
    EXPECT_EQ(ExceptionMessage(std::make_exception_ptr(42)), std::nullopt);
    // A null pointer gives no message, just like a non-standard throw; DescribeException does tell
    // the two apart.
    EXPECT_EQ(ExceptionMessage(nullptr), std::nullopt);
    EXPECT_EQ(DescribeException(std::exception_ptr()), "no exception");
}

}  // namespace
}  // namespace precinct::platform
