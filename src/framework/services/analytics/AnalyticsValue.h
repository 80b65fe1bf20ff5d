// Analytics event parameters: the value kinds an event may carry, the ordered parameter map with
// unique keys, the conversions applied before delivery, and the JSON text the senders write.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/time/Clock.h"

namespace precinct::framework {

// Date-times are turned into text before any sender sees them.
using AnalyticsValue = std::variant<std::nullptr_t, std::int32_t, std::int64_t, float, double, bool, std::string,
                                    std::vector<std::string>, std::vector<std::int32_t>, platform::UtcTime>;

// A key added twice to one parameter map.
class DuplicateAnalyticsKeyError : public std::invalid_argument {
public:
    explicit DuplicateAnalyticsKeyError(const std::string& key)
        : std::invalid_argument("analytics parameter \"" + key + "\" is already present"), _key(key) {}
    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

// A value that JSON cannot hold (a NaN or infinite number).
class AnalyticsJsonError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Parameters in the order they were added; a key may appear once.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries);

    // Throws DuplicateAnalyticsKeyError when the key is present already.
    void Add(std::string key, AnalyticsValue value);
    // Null when the key is absent.
    const AnalyticsValue* Find(std::string_view key) const;
    void Clear() { _entries.clear(); }

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

// What the pipeline hands on for a value: a date-time becomes "yyyy-MM-dd HH:mm:ss" (UTC,
// 24-hour clock); every other value is passed on unchanged.
AnalyticsValue ConvertForSenders(AnalyticsValue value);

// The parameters as one compact JSON object, members in order. Floats and doubles are written
// in their shortest round-trip form. Throws AnalyticsJsonError for a non-finite number and
// nlohmann's error for text that is not UTF-8.
std::string ToJson(const AnalyticsParameters& parameters);
void AppendJson(std::string& out, const AnalyticsValue& value);

}  // namespace precinct::framework
