// Picks from a list through the injected random source: uniform, or by weights.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

#include "platform/random/Random.h"

namespace precinct::framework::Utils {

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
