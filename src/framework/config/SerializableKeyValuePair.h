// A key and a value as one record: entities keep small maps as lists of these.
#pragma once

namespace precinct::framework {

template <class TKey, class TValue>
struct SerializableKeyValuePair {
    TKey Key{};
    TValue Value{};
    bool operator==(const SerializableKeyValuePair&) const = default;
};

}  // namespace precinct::framework
