/*
 * Reads the text of a design value as typed values. The scalar reads treat a missing text and an
 * unreadable one alike and hand back the caller's default, while the list reads share one splitter
 * that throws instead. The parsers from NumberStyles decide which spellings count.
 */
#include "framework/config/MetaConfig.h"

#include "framework/config/EntityFields.h"
#include "framework/config/NumberStyles.h"

namespace precinct::framework {

void MetaConfig::DescribeFields(EntityFields<MetaConfig>& fields) { fields.Field("Value", &MetaConfig::Value); }

namespace {

template <class T, class Parse>
std::vector<T> ParsePieces(const MetaConfig& config, Parse parse) {
    if (!config.Value) throw DesignValueError("Design value " + config.Id + " has no value");
    std::vector<T> result;
    std::string_view rest = *config.Value;
    while (true) {
        const auto separator = rest.find(';');
        // Without a further separator the piece runs to the end of the text. A closing ";" leaves
        // an empty last piece, so "1;2;" throws rather than giving two values.
        const std::string_view piece = rest.substr(0, separator);
        auto value = parse(piece);
        if (!value)
            throw DesignValueError("Design value " + config.Id + ": \"" + std::string(piece) +
                                   "\" was not in a correct format");
        result.push_back(*value);
        if (separator == std::string_view::npos) break;
        rest.remove_prefix(separator + 1);
    }
    return result;
}

}  // namespace

std::int32_t MetaConfig::GetInt(std::int32_t defaultValue) const {
    if (!Value) return defaultValue;
    // Integer style is narrower than the style of GetIntArray: "1e3" gives the default here but
    // reads as 1000 there.
    return ParseInt32IntegerStyle(*Value).value_or(defaultValue);
}

float MetaConfig::GetFloat(float defaultValue) const {
    if (!Value) return defaultValue;
    return ParseFloatAnyStyle(*Value).value_or(defaultValue);
}

bool MetaConfig::GetBool(bool defaultValue) const {
    if (!Value) return defaultValue;
    return ParseBoolean(*Value).value_or(defaultValue);
}

std::vector<float> MetaConfig::GetFloatArray() const { return ParsePieces<float>(*this, ParseFloatAnyStyle); }

std::vector<std::int32_t> MetaConfig::GetIntArray() const {
    return ParsePieces<std::int32_t>(*this, ParseInt32AnyStyle);
}

}  // namespace precinct::framework
