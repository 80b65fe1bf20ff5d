// Language tables: the text of a localisation key in one language, formatted with arguments.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text/CompositeFormat.h"

namespace precinct::framework {

// One language: localisation key to text.
using LocaleTable = std::map<std::string, std::string, std::less<>>;

class ILocale {
public:
    virtual ~ILocale() = default;

    // The key's text, formatted when arguments are given (a FormatError goes to the caller).
    virtual std::string GetString(std::string_view key, FormatArgs args) const = 0;
    // As above, but an empty key gives defaultKey exactly as passed.
    virtual std::string GetString(std::string_view key, std::string_view defaultKey, FormatArgs args) const = 0;
    virtual std::vector<std::string> Keys() const = 0;

    std::string GetString(std::string_view key) const { return GetString(key, FormatArgs{}); }
    std::string GetString(std::string_view key, std::initializer_list<FormatArg> args) const {
        return GetString(key, FormatArgs(args.begin(), args.size()));
    }
    std::string GetString(std::string_view key, std::string_view defaultKey) const {
        return GetString(key, defaultKey, FormatArgs{});
    }
    std::string GetString(std::string_view key, std::string_view defaultKey,
                          std::initializer_list<FormatArg> args) const {
        return GetString(key, defaultKey, FormatArgs(args.begin(), args.size()));
    }
};

// The table before anything is loaded: every key comes back as itself, never formatted.
class EmptyLocale : public ILocale {
public:
    EmptyLocale() = default;
    using ILocale::GetString;

    std::string GetString(std::string_view key, FormatArgs args) const override;
    std::string GetString(std::string_view key, std::string_view defaultKey, FormatArgs args) const override;
    std::vector<std::string> Keys() const override { return {}; }

    // The locale name this table was asked for ("NL" before anything is loaded).
    const std::string& MainText() const { return _mainText; }

protected:
    explicit EmptyLocale(std::string mainText) : _mainText(std::move(mainText)) {}

private:
    std::string _mainText = "NL";
};

// One language of a loaded source. Wraps the source's table without copying it.
class LocaleImpl final : public EmptyLocale {
public:
    LocaleImpl(std::string locale, std::shared_ptr<const LocaleTable> table);
    using ILocale::GetString;

    // An empty key gives the empty text; a key without an entry gives the key itself.
    std::string GetString(std::string_view key, FormatArgs args) const override;
    std::string GetString(std::string_view key, std::string_view defaultKey, FormatArgs args) const override;
    std::vector<std::string> Keys() const override;

private:
    std::string Translate(std::string_view key, FormatArgs args) const;

    std::shared_ptr<const LocaleTable> _map;
};

}  // namespace precinct::framework
