// The design-value entity: a tuning number or text under a fixed id, with typed reads that fall
// back to the caller's default when the text does not parse. Every read is locale-free.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/config/EntityField.h"
#include "framework/config/EntityWithId.h"

namespace precinct::framework {

// A value that must parse does not.
class DesignValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MetaConfig : public EntityWithId {
public:
    // The design value as written in the data; none when the row has no value.
    std::optional<std::string> Value;

    // A whole number: white space around it and a leading sign allowed ("12 " reads 12, "1.5" does not).
    std::int32_t GetInt(std::int32_t defaultValue) const;
    // A number in any style of the invariant format ("1.5" reads 1.5, "1,5" reads 15).
    float GetFloat(float defaultValue) const;
    // "True" or "False" in any letter case, white space around allowed.
    bool GetBool(bool defaultValue) const;
    // Pieces between ";" (not trimmed), each read like GetFloat; a DesignValueError when any piece does not
    // parse, an empty or missing value included.
    std::vector<float> GetFloatArray() const;
    // Pieces between ";", each a whole number in any style; a DesignValueError as above.
    std::vector<std::int32_t> GetIntArray() const;

    static void DescribeFields(EntityFields<MetaConfig>& fields);
};

}  // namespace precinct::framework
