/*
 * Answers key lookups from one language's shared, read-only table, falling back to the key itself.
 */
#include "framework/localization/Locale.h"

namespace precinct::framework {

std::string EmptyLocale::GetString(std::string_view key, FormatArgs) const { return std::string(key); }

std::string EmptyLocale::GetString(std::string_view, std::string_view defaultKey, FormatArgs) const {
    return std::string(defaultKey);
}

// The table must not be null, since lookups dereference it unchecked.
LocaleImpl::LocaleImpl(std::string locale, std::shared_ptr<const LocaleTable> table)
    : EmptyLocale(std::move(locale)), _map(std::move(table)) {}

std::string LocaleImpl::Translate(std::string_view key, FormatArgs args) const {
    const auto it = _map->find(key);
    // A missing key stands in as the text and is formatted like one when arguments are given.
    // Without arguments, braces stay as written.
    const std::string_view text = it == _map->end() ? key : std::string_view(it->second);
    return args.empty() ? std::string(text) : FormatComposite(text, args);
}

std::string LocaleImpl::GetString(std::string_view key, FormatArgs args) const {
    if (key.empty()) return {};
    return Translate(key, args);
}

std::string LocaleImpl::GetString(std::string_view key, std::string_view defaultKey, FormatArgs args) const {
    // Only an empty key gives defaultKey; a missing one still gives the key.
    if (key.empty()) return std::string(defaultKey);
    return Translate(key, args);
}

std::vector<std::string> LocaleImpl::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_map->size());
    // Keys come out in the map's ascending order.
    for (const auto& entry : *_map) keys.push_back(entry.first);
    return keys;
}

}  // namespace precinct::framework
