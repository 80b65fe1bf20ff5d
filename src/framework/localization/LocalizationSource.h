// All languages of the localisation bundle: locale name to language table, in bundle order.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/localization/Locale.h"
#include "platform/log/Log.h"

namespace precinct::framework {

using LocaleKeySet = std::set<std::string, std::less<>>;

class ILocalizationSource {
public:
    virtual ~ILocalizationSource() = default;

    // The table for a language; without it the "English" table; without that an empty table and a
    // warning.
    virtual std::shared_ptr<const ILocale> GetLocale(std::string_view locale) const = 0;
    // Adds or replaces one text, creating the language's table when needed.
    virtual void Add(std::string_view locale, std::string_view key, std::string_view text) = 0;
    // Every key of every language.
    virtual const LocaleKeySet& Keys() const = 0;
    // The locale names in bundle order.
    virtual std::vector<std::string> Locales() const = 0;
};

class LocalizationSource final : public ILocalizationSource {
public:
    static constexpr std::string_view FallbackLocale = "English";

    explicit LocalizationSource(platform::ILog& log) : _log(log) {}

    std::shared_ptr<const ILocale> GetLocale(std::string_view locale) const override;
    void Add(std::string_view locale, std::string_view key, std::string_view text) override;
    const LocaleKeySet& Keys() const override;
    std::vector<std::string> Locales() const override;

    // Makes an empty table for a language the source does not have yet.
    void AddLocale(std::string_view locale) { Ensure(locale); }
    // The table of a language as loaded, or nullptr.
    const LocaleTable* Table(std::string_view locale) const;

private:
    std::shared_ptr<LocaleTable> Find(std::string_view locale) const;
    std::shared_ptr<LocaleTable> Ensure(std::string_view locale);

    platform::ILog& _log;
    std::vector<std::pair<std::string, std::shared_ptr<LocaleTable>>> _map;
    mutable std::optional<LocaleKeySet> _keys;  // built at the first request
};

}  // namespace precinct::framework
