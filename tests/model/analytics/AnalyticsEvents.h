// Recorded analytics events as lines ("key:type=value" per parameter, in order) and a fixture that
// compares them, shared by the tests of every area's event builders.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "../ModelTestSupport.h"

namespace precinct::model::test {

using Lines = std::vector<std::string>;

// "key:type=value" per parameter, in order.
inline Lines Describe(const framework::AnalyticsParameters& parameters) {
    Lines lines;
    for (const auto& [key, value] : parameters) {
        // The text is built per alternative of the parameter variant. All branches must yield one
        // type, hence the explicit string return. The type prefix is part of the comparison, so an
        // int32 5 ("int=5") does not match an int64 5 ("long=5").
        std::string text = std::visit(
            [](const auto& v) -> std::string {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>)
                    return "null";
                else if constexpr (std::is_same_v<T, std::int32_t>)
                    return "int=" + std::to_string(v);
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    return "long=" + std::to_string(v);
                else if constexpr (std::is_same_v<T, float>)
                    return "float=" + std::to_string(v);
                else if constexpr (std::is_same_v<T, double>)
                    return "double=" + std::to_string(v);
                else if constexpr (std::is_same_v<T, bool>)
                    return std::string("bool=") + (v ? "true" : "false");
                else if constexpr (std::is_same_v<T, std::string>)
                    return "text=" + v;
                else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    // A ";" follows each element, the last one too: {"a", "b"} gives "texts=a;b;"
                    // and an empty list gives just "texts=".
                    std::string all = "texts=";
                    for (const auto& s : v) all += s + ";";
                    return all;
                } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
                    std::string all = "ints=";
                    for (auto i : v) all += std::to_string(i) + ";";
                    return all;
                } else {
                    // Alternatives not named above end up here, and their value is left out, so
                    // two different dates compare equal.
                    return "date";
                }
            },
            value);
        lines.push_back(key + ":" + text);
    }
    return lines;
}

// Event tests derive from this fixture, hand the recorder to the code under test and then check
// what it collected, event by event.
class AnalyticsEventTest : public ::testing::Test {
protected:
    // Index is the zero-based position in recording order. The ASSERT leaves only this helper when
    // the event is missing, so the calling test goes on. The flush flag is compared even when the
    // caller omits it, and then has to be false.
    void ExpectEvent(std::size_t index, const std::string& name, const Lines& parameters, bool flush = false) {
        ASSERT_LT(index, analytics.Events.size()) << name;
        EXPECT_EQ(analytics.Events[index].Name, name);
        EXPECT_EQ(Describe(analytics.Events[index].Parameters), parameters) << name;
        EXPECT_EQ(analytics.Events[index].Flush, flush) << name;
    }

    test::RecordingAnalytics analytics;
};

}  // namespace precinct::model::test
