/*
 * Keeps event parameters in the order they were added and writes them as JSON text in that same
 * order. ToJson walks the map and hands each value to AppendJson, which picks a writer by the
 * value's type. The writers append to the caller's string, so an exception partway through an
 * array leaves the earlier items in it; ToJson builds its own string and loses it with the
 * exception.
 */
#include "framework/services/analytics/AnalyticsValue.h"

#include <date/date.h>

#include <array>
#include <charconv>
#include <cmath>

#include "platform/json/Json.h"

namespace precinct::framework {

AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries) {
    _entries.reserve(entries.size());
    for (const auto& [key, value] : entries) Add(key, value);
}

void AnalyticsParameters::Add(std::string key, AnalyticsValue value) {
    if (Find(key)) throw DuplicateAnalyticsKeyError(key);
    _entries.emplace_back(std::move(key), std::move(value));
}

// A linear scan. The pointer holds only until the next Add or Clear, since a growing vector moves
// its entries.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view key) const {
    for (const auto& entry : _entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

AnalyticsValue ConvertForSenders(AnalyticsValue value) {
    // Cut to whole seconds first, because %T prints the fraction of a finer clock: 12:00:01.9
    // becomes 12:00:01.
    if (const auto* time = std::get_if<platform::UtcTime>(&value))
        return date::format("%F %T", std::chrono::floor<std::chrono::seconds>(*time));
    return value;
}

namespace {

template <typename Number>
void AppendNumber(std::string& out, Number number) {
    // to_chars would write nan or inf, which JSON does not allow, so these are refused before
    // anything is appended.
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(number))
            throw AnalyticsJsonError("analytics value " + std::to_string(number) + " is not a JSON number");
    }
    // The buffer holds the longest shortest-form double and any 64-bit integer, so the result's
    // error code is not checked. A float must stay a float here: 0.1f is written as 0.1, but
    // widened to double it would become 0.10000000149011612.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    out.append(buffer.data(), result.ptr);
}

void AppendString(std::string& out, const std::string& text) { out += nlohmann::json(text).dump(); }

template <typename Item>
void AppendArray(std::string& out, const std::vector<Item>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        if constexpr (std::is_same_v<Item, std::string>)
            AppendString(out, items[i]);
        else
            AppendNumber(out, items[i]);
    }
    out += ']';
}

}  // namespace

void AppendJson(std::string& out, const AnalyticsValue& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // bool has to be tested before the arithmetic branch, because it counts as arithmetic
            // and to_chars does not accept it.
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                out += "null";
            else if constexpr (std::is_same_v<T, bool>)
                out += v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>)
                AppendString(out, v);
            else if constexpr (std::is_same_v<T, platform::UtcTime>)
                AppendString(out, std::get<std::string>(ConvertForSenders(v)));
            else if constexpr (std::is_arithmetic_v<T>)
                AppendNumber(out, v);
            else
                AppendArray(out, v);
        },
        value);
}

std::string ToJson(const AnalyticsParameters& parameters) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        AppendJson(out, value);
    }
    out += '}';
    return out;
}

}  // namespace precinct::framework
