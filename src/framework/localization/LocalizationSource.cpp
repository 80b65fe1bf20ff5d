/*
 * Stores the language tables in a vector searched by exact name, so insertion order is the bundle
 * order. Reads and writes both go through Find; only Ensure adds a table. The key set is built on
 * the first request, and Add extends it from then on.
 */
#include "framework/localization/LocalizationSource.h"

#include <algorithm>

namespace precinct::framework {

std::shared_ptr<LocaleTable> LocalizationSource::Find(std::string_view locale) const {
    const auto it = std::find_if(_map.begin(), _map.end(), [&](const auto& entry) { return entry.first == locale; });
    return it == _map.end() ? nullptr : it->second;
}

std::shared_ptr<const ILocale> LocalizationSource::GetLocale(std::string_view locale) const {
    auto table = Find(locale);
    if (!table) table = Find(FallbackLocale);
    if (!table) {
        _log.Warning("Can not found locale " + std::string(locale));
        // This table is not stored in the source, so every further request for the missing locale
        // warns again.
        table = std::make_shared<LocaleTable>();
    }
    // The locale keeps the requested name even over the fallback table: "French" without a table
    // of its own is named "French" but given the "English" one.
    return std::make_shared<LocaleImpl>(std::string(locale), std::move(table));
}

std::shared_ptr<LocaleTable> LocalizationSource::Ensure(std::string_view locale) {
    auto table = Find(locale);
    if (!table) {
        table = std::make_shared<LocaleTable>();
        _map.emplace_back(std::string(locale), table);
    }
    return table;
}

void LocalizationSource::Add(std::string_view locale, std::string_view key, std::string_view text) {
    Ensure(locale)->insert_or_assign(std::string(key), std::string(text));
    // Keep an already built key set whole rather than stale.
    if (_keys) _keys->emplace(key);
}

const LocaleKeySet& LocalizationSource::Keys() const {
    if (!_keys) {
        _keys.emplace();
        for (const auto& [name, table] : _map)
            for (const auto& entry : *table) _keys->insert(entry.first);
    }
    return *_keys;
}

std::vector<std::string> LocalizationSource::Locales() const {
    std::vector<std::string> names;
    names.reserve(_map.size());
    for (const auto& entry : _map) names.push_back(entry.first);
    return names;
}

// The pointer is borrowed from the source, which never removes a table, so it must not outlive the
// source.
const LocaleTable* LocalizationSource::Table(std::string_view locale) const { return Find(locale).get(); }

}  // namespace precinct::framework
