// Reads and writes a localisation source. The packed bundle and the text form are the same JSON:
// an object whose members are the locale names, each an object of key to text, e.g.
//   {"English": {"LidEnglish": "English"}, "Russian": {"LidEnglish": "English"}}
// The locale order of the bundle is kept.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/localization/LocalizationSource.h"
#include "platform/log/Log.h"

namespace precinct::framework {

// Bundle bytes that are not a map of locales to texts; the message names the locale and key.
class LocalizationBundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalizationSerializer {
public:
    // The sources it makes log their missing-locale warnings here.
    explicit LocalizationSerializer(platform::ILog& log) : _log(log) {}

    std::unique_ptr<LocalizationSource> Create() const;

    // The packed form, as the game reads it.
    std::unique_ptr<LocalizationSource> Deserialize(std::string_view bytes) const;
    std::string Serialize(const LocalizationSource& source) const;

    // The text form, indented for people, for tools.
    std::unique_ptr<LocalizationSource> Load(std::string_view text) const { return Deserialize(text); }
    std::string Save(const LocalizationSource& source) const;

private:
    platform::ILog& _log;
};

}  // namespace precinct::framework
