/*
 * Checks the two senders that write events out and the provider that supplies the device id. The
 * log sender writes an event as one log line and logs an error for a value JSON cannot hold, while
 * the SDK sender appends to a file and throws in that case. The device id tests run the provider
 * against in-memory preferences with a seeded random source, and against a source that fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "fixtures/TestEnvironment.h"
#include "framework/services/analytics/AnalyticsParameterProvider.h"
#include "framework/services/analytics/AnalyticsSenders.h"
#include "platform/prefs/MemoryPreferences.h"

namespace precinct::framework {
namespace {

using ::testing::MatchesRegex;

// Widened to double, 0.1f would print as 0.10000000149011612, so the expected 0.1 needs floats to
// be formatted as floats. The value -5000000000 does not fit 32 bits. The flush argument leaves no
// trace in the line.
TEST(AnalyticsLogSenderTest, WritesTheEventAndCompactJsonWithShortestFloats) {
    platform::CaptureLog log;
    AnalyticsLogSender sender(log);
    sender.ReportEvent("loading_step",
                       AnalyticsParameters{{"step_name", "01_start"},
                                           {"time", 0.1f},
                                           {"big", std::int64_t{-5000000000}},
                                           {"ratio", 2.5},
                                           {"none", nullptr},
                                           {"list", std::vector<std::string>{"a", "\"b\""}}},
                       true);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, platform::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].Text,
              R"([ANALYTIC] loading_step {"step_name":"01_start","time":0.1,"big":-5000000000,"ratio":2.5,)"
              R"("none":null,"list":["a","\"b\""]})");
}

TEST(AnalyticsLogSenderTest, ValueThatJsonCannotHoldIsLoggedNotThrown) {
    platform::CaptureLog log;
    AnalyticsLogSender sender(log);
    EXPECT_NO_THROW(sender.ReportEvent("ev", AnalyticsParameters{{"x", std::nanf("")}}, false));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, platform::LogLevel::Error);
    EXPECT_TRUE(log.Contains("AnalyticsJsonError"));
}

// Yields an empty list when the file cannot be opened, because the first getline then fails.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SdkAnalyticsSenderTest, AppendsOneJsonLinePerEventInTheStateDirectory) {
    precinct::testing::TempDir dir;
    const auto file = dir.Path() / "state" / "analytics.jsonl";
    // One tick is 100 ns, so the 5 extra ticks appear as .0000005 in the expected times.
    platform::FakeUtcClock clock(std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{8} +
                                 platform::TimeSpan{5});
    {
        SdkAnalyticsSender sender(file, clock);
        sender.ReportEvent("a", AnalyticsParameters{{"k", 1}, {"f", 1.0f}}, true);
        // A flushed event is in the file before the sender goes away.
        EXPECT_EQ(ReadLines(file).size(), 1u);
        // Sent without a flush, so its line is looked for only after the scope has destroyed the
        // sender.
        sender.ReportEvent("b", AnalyticsParameters{}, false);
        // The throw must leave no partial line behind: the file ends with three lines, for a, b
        // and c.
        EXPECT_THROW(sender.ReportEvent("bad", AnalyticsParameters{{"x", INFINITY}}, false), AnalyticsJsonError);
    }
    {
        // A second sender on the same path has to append; truncating on open would lose a and b.
        SdkAnalyticsSender reopened(file, clock);
        reopened.ReportEvent("c", AnalyticsParameters{}, true);
    }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              R"({"event":"a","parameters":{"k":1,"f":1},"time":"2024-05-01T08:00:00.0000005Z","flush":true})");
    EXPECT_EQ(lines[1], R"({"event":"b","parameters":{},"time":"2024-05-01T08:00:00.0000005Z","flush":false})");
    EXPECT_THAT(lines[2], MatchesRegex(R"(\{"event":"c",.*"flush":true\})"));
}

TEST(SdkAnalyticsSenderTest, UnopenableFileFailsAtConstruction) {
    precinct::testing::TempDir dir;
    platform::FakeUtcClock clock;
    // The path is the directory itself, which cannot be opened for writing as a file.
    EXPECT_THROW(SdkAnalyticsSender(dir.Path(), clock), AnalyticsFileError);
}

TEST(AnalyticsParameterProviderTest, DeviceIdIsAGuidMadeOnceAndKeptInThePreferences) {
    platform::MemoryPreferences prefs;
    platform::SeededRandom random(3);
    PreferencesDeviceIdSource source(prefs, random);

    AnalyticsParameterProvider first(source);
    EXPECT_FALSE(first.GetDeviceID().has_value());
    first.Init();
    ASSERT_TRUE(first.GetDeviceID().has_value());
    // The fixed 4 and the [89ab] digit are the version and variant marks of a random GUID.
    EXPECT_THAT(*first.GetDeviceID(),
                MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_EQ(prefs.GetString(PreferencesDeviceIdSource::PreferenceKey), *first.GetDeviceID());

    // The random source has moved on by now, so an equal id can only come from what was stored.
    AnalyticsParameterProvider second(source);
    second.Init();
    EXPECT_EQ(second.GetDeviceID(), first.GetDeviceID());
}

TEST(AnalyticsParameterProviderTest, FailedRequestLeavesTheIdUnchanged) {
    struct FailingSource final : IDeviceIdSource {
        // The callback receives an id together with an error, and the error decides: the id is not
        // taken over.
        void RequestDeviceId(Callback callback) override { callback("ignored", std::string("offline")); }
    } source;
    AnalyticsParameterProvider provider(source);
    provider.Init();
    EXPECT_FALSE(provider.GetDeviceID().has_value());
}

}  // namespace
}  // namespace precinct::framework
