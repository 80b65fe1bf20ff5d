// Fakes for the localisation tests: a fixed device language and resources held in memory.
#pragma once

#include <map>
#include <string>

#include "framework/localization/DeviceLanguage.h"
#include "framework/localization/ResourceReader.h"

namespace precinct::framework::testing {

class FixedDeviceLanguage final : public IDeviceLanguage {
public:
    explicit FixedDeviceLanguage(std::string language) : Language(std::move(language)) {}
    std::string SystemLanguage() const override { return Language; }
    // Public and changeable, so a test can switch the device's language before it builds a
    // manager.
    std::string Language;
};

class MemoryResources final : public IResourceReader {
public:
    std::string ReadBytes(std::string_view path) const override {
        // Counted before the lookup, so a read that fails is counted as well.
        ++Reads;
        const auto it = Files.find(path);
        if (it == Files.end()) throw ResourceError("resource " + std::string(path) + " does not exist");
        return it->second;
    }
    // The transparent comparator lets find take the string_view directly, without building a
    // string for each lookup.
    std::map<std::string, std::string, std::less<>> Files;
    // Mutable because ReadBytes is const.
    mutable int Reads = 0;
};

}  // namespace precinct::framework::testing
