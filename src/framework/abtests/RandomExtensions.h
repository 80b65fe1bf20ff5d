// Weighted random choice over a sequence, one uniform draw per choice.
//
// The draw r = random.NextDouble() * (sum of weights) walks the elements in order, subtracting each
// weight, and the first element at which r is 0 or less is chosen. An empty sequence chooses nothing.
// Integer weights are summed with an overflow check (std::overflow_error); float weights as floats.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>

#include "platform/random/Random.h"

namespace precinct::framework {

template <std::ranges::forward_range R, class WeightGetter>
std::optional<std::size_t> WeightedRandomIndex(R&& source, WeightGetter weightGetter, platform::IRandom& random) {
    using Weight = std::remove_cvref_t<std::invoke_result_t<WeightGetter&, std::ranges::range_reference_t<R>>>;
    static_assert(std::is_arithmetic_v<Weight>, "weights are numbers");
    using Sum = std::conditional_t<std::is_integral_v<Weight>, Weight, float>;
    Sum total = 0;
    for (auto&& element : source) {
        const Sum weight = static_cast<Sum>(weightGetter(element));
        if constexpr (std::is_integral_v<Sum>) {
            if (__builtin_add_overflow(total, weight, &total))
                throw std::overflow_error("Arithmetic operation resulted in an overflow.");
        } else {
            total += weight;
        }
    }
    double r = random.NextDouble() * static_cast<double>(total);
    std::size_t index = 0;
    for (auto&& element : source) {
        r -= static_cast<double>(weightGetter(element));
        if (r <= 0) return index;
        ++index;
    }
    return std::nullopt;
}

// The chosen element; null when nothing is chosen.
template <std::ranges::forward_range R, class WeightGetter>
requires std::is_lvalue_reference_v<std::ranges::range_reference_t<R>>
auto WeightedRandom(R& source, WeightGetter weightGetter, platform::IRandom& random)
    -> std::remove_reference_t<std::ranges::range_reference_t<R>>* {
    const auto index = WeightedRandomIndex(source, weightGetter, random);
    if (!index) return nullptr;
    return &*std::next(std::ranges::begin(source), static_cast<std::ptrdiff_t>(*index));
}

// The index of the chosen element; 0 when nothing is chosen.
template <std::ranges::forward_range R, class WeightGetter>
std::size_t IndexedWeightedRandom(R&& source, WeightGetter weightGetter, platform::IRandom& random) {
    return WeightedRandomIndex(source, weightGetter, random).value_or(0);
}

}  // namespace precinct::framework
