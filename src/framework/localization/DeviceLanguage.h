// The device's language as a locale name of the bundle ("English", "Russian", ...).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace precinct::framework {

class IDeviceLanguage {
public:
    virtual ~IDeviceLanguage() = default;
    virtual std::string SystemLanguage() const = 0;
};

// The language name of a POSIX locale ("ru_RU.UTF-8" gives "Russian", "en_GB" gives "English");
// "C", "POSIX", an empty text and languages without a name give "English".
std::string LanguageFromPosixLocale(std::string_view posixLocale);

// Reads the message locale from the environment: LC_ALL, then LC_MESSAGES, then LANG, the first
// that is set and not empty.
class EnvironmentDeviceLanguage final : public IDeviceLanguage {
public:
    using Lookup = std::function<std::optional<std::string>(const char* name)>;

    // The process environment.
    EnvironmentDeviceLanguage();
    explicit EnvironmentDeviceLanguage(Lookup lookup) : _lookup(std::move(lookup)) {}

    std::string SystemLanguage() const override;

private:
    Lookup _lookup;
};

}  // namespace precinct::framework
