// Small helpers that the framework and the game lean on: text tests, guarded calls, random picks and
// the names of the configuration resource.
#pragma once

#include <cstddef>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace precinct::framework::Utils {

// The configuration resource is LocalConfigsPath and ConfigsTag joined by the path separator.
inline constexpr std::string_view LocalConfigsPath = "BinConfigs";
inline constexpr std::string_view ConfigsTag = "config";
inline constexpr char ListDivider = ';';
inline constexpr char ListDataDivider = ',';
inline constexpr std::string_view IgnoreCharId = "*";
inline constexpr std::string_view CustomDataCharId = "^";
inline constexpr std::string_view DateTimeJsonFormatString = "hh:mm dd.MM.yyyy";
inline constexpr std::string_view DateTimeParseExactFormatString = "HH':'mm dd'.'MM'.'yyyy";

inline bool IsNullOrEmpty(const char* s) { return s == nullptr || *s == '\0'; }
inline bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
inline bool IsNullOrEmpty(const std::string& s) { return s.empty(); }
inline bool IsNullOrEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }

template <typename Text>
bool NotNullOrEmpty(const Text& s) {
    return !IsNullOrEmpty(s);
}

// Calls the action with the values when it is set; failures go through to the caller.
template <typename Action, typename... Args>
void SafeInvoke(const Action& action, Args&&... args) {
    if constexpr (std::is_constructible_v<bool, const Action&>) {
        if (!static_cast<bool>(action)) return;
    }
    action(std::forward<Args>(args)...);
}

// Like SafeInvoke, but a failure of the call is written to the log and goes no further.
template <typename Action, typename... Args>
void TryInvoke(platform::ILog& log, const Action& action, Args&&... args) {
    try {
        SafeInvoke(action, std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        log.Exception(error);
    } catch (...) {
        log.Exception(std::current_exception());
    }
}

// The uniform pick: a pointer to one element, or null for an empty list.
template <typename List>
auto Random(platform::IRandom& random, const List& list) -> decltype(&*std::begin(list)) {
    const auto count = static_cast<int>(std::size(list));
    if (count == 0) return nullptr;
    auto it = std::begin(list);
    std::advance(it, random.Range(0, count));
    return &*it;
}

// The weighted pick. `weight` takes the element, or the index and the element, and is called once per
// element in order; weights are used unchanged. A draw r from [0, total] walks the weights: the first
// element whose weight exceeds what is left of r is picked, so a draw on a boundary goes to the later
// element and a weight of 0 is never picked by the walk. When the walk ends without a pick (r equal to
// the total, or inexact sums) the last element is returned. Null for an empty list or a total of 0 or less.
template <typename List, typename Weight>
auto Random(platform::IRandom& random, const List& list, const Weight& weight) -> decltype(&*std::begin(list)) {
    using Element = std::remove_cvref_t<decltype(*std::begin(list))>;
    if (std::size(list) == 0) return nullptr;
    std::vector<float> weights;
    weights.reserve(std::size(list));
    float total = 0.0f;
    std::size_t index = 0;
    for (const Element& element : list) {
        float w;
        if constexpr (std::is_invocable_v<const Weight&, std::size_t, const Element&>)
            w = static_cast<float>(weight(index, element));
        else
            w = static_cast<float>(weight(element));
        weights.push_back(w);
        total += w;
        ++index;
    }
    if (total <= 0.0f) return nullptr;
    float r = random.Range(0.0f, total);
    auto it = std::begin(list);
    for (std::size_t i = 0; i < weights.size(); ++i, ++it) {
        if (r < weights[i]) return &*it;
        r -= weights[i];
    }
    auto last = std::begin(list);
    std::advance(last, weights.size() - 1);
    return &*last;
}

}  // namespace precinct::framework::Utils
