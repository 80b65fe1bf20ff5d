/*
 * Converts between a localisation source and its JSON text. Both written forms share one tree
 * builder and differ only in indentation. Reading parses the whole text first, then fills a new
 * source locale by locale, so a caller gets either a complete source or an exception.
 */
#include "framework/localization/LocalizationSerializer.h"

#include "platform/json/Json.h"

namespace precinct::framework {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const LocalizationSource& source) {
    Json root = Json::object();
    // The ordered JSON type keeps members in insertion order, so locales are written in the order
    // the source lists them.
    for (const auto& locale : source.Locales()) {
        Json table = Json::object();
        if (const auto* texts = source.Table(locale))
            for (const auto& [key, text] : *texts) table[key] = text;
        // Set even when the table is empty, so {"English": {}} survives a round trip.
        root[locale] = std::move(table);
    }
    return root;
}

}  // namespace

std::unique_ptr<LocalizationSource> LocalizationSerializer::Create() const {
    return std::make_unique<LocalizationSource>(_log);
}

std::unique_ptr<LocalizationSource> LocalizationSerializer::Deserialize(std::string_view bytes) const {
    Json root;
    try {
        root = Json::parse(bytes);
    } catch (const Json::exception& e) {
        throw LocalizationBundleError(std::string("localization bundle is not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw LocalizationBundleError("localization bundle must be an object of locales");
    // Owned here until the return; a throw further down discards the half-filled source.
    auto source = Create();
    for (const auto& [locale, table] : root.items()) {
        if (locale.empty()) throw LocalizationBundleError("localization bundle has a locale without a name");
        if (!table.is_object())
            throw LocalizationBundleError("localization bundle: locale \"" + locale + "\" must be an object of texts");
        // A language without texts is still a language of the bundle.
        source->AddLocale(locale);
        for (const auto& [key, text] : table.items()) {
            if (!text.is_string())
                throw LocalizationBundleError("localization bundle: locale \"" + locale + "\", key \"" + key +
                                              "\": the text must be a string");
            source->Add(locale, key, text.get_ref<const std::string&>());
        }
    }
    return source;
}

// dump throws the JSON library's own exception, not LocalizationBundleError, when a text is not
// valid UTF-8.
std::string LocalizationSerializer::Serialize(const LocalizationSource& source) const { return ToJson(source).dump(); }

std::string LocalizationSerializer::Save(const LocalizationSource& source) const { return ToJson(source).dump(2); }

}  // namespace precinct::framework
