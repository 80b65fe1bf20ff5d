// ISO 8601 text: what is rejected, and that an error quotes the text.
#include <gtest/gtest.h>

#include <string>

#include "platform/time/Iso8601.h"

namespace precinct::platform {
namespace {

TEST(Iso8601, RejectsAnythingButTheWholeForm) {
    // Near misses: a space around the text, a one-digit month, a lower-case t, a point without
    // digits, eight fraction digits, a day the month does not have, hour 24, second 60, an offset
    // written +0200, a sign in place of a digit.
    const char* bad[] = {
        "",
        "2024-05-01",
        "2024-05-01T12:34:56Z ",
        " 2024-05-01T12:34:56Z",
        "2024-5-01T12:34:56Z",
        "2024-05-01t12:34:56Z",
        "2024-05-01T12:34:56.Z",
        "2024-05-01T12:34:56.12345678Z",
        "2024-02-30T12:00:00Z",
        "2023-02-29T12:00:00Z",
        "2024-05-01T24:00:00Z",
        "2024-05-01T23:59:60Z",
        "0000-01-01T00:00:00Z",
        "2024-05-01T12:34:56+0200",
        "2024-05-01T12:34:56ZZ",
        "+024-05-01T12:34:56Z",
        "2024-05-01T12:3a:56Z",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(TryParseIso8601(text).has_value()) << text;
    }
    try {
        ParseIso8601("2024-13-01T00:00:00Z");
        // Reached only if the parse returns; without it a missing error would pass.
        FAIL() << "no error";
    } catch (const Iso8601Error& error) {
        EXPECT_STREQ(error.what(), "not an ISO 8601 date-time: \"2024-13-01T00:00:00Z\"");
    }
}

TEST(Iso8601, LeapDayAndEpochNeighbours) {
    EXPECT_EQ(FormatIso8601(ParseIso8601("2024-02-29T00:00:00Z")), "2024-02-29T00:00:00Z");
    EXPECT_EQ(FormatIso8601(UtcTime{}), "1970-01-01T00:00:00Z");
    // One tick before the epoch borrows from the previous day; the seven nines make a tick a
    // ten-millionth of a second.
    EXPECT_EQ(FormatIso8601(UtcTime{TimeSpan{-1}}), "1969-12-31T23:59:59.9999999Z");
}

}  // namespace
}  // namespace precinct::platform
