// Scene components that show the text of a localisation key (labels, text bindings).
#pragma once

#include <string>

namespace precinct::framework {

class ILocalizedSceneComponent {
public:
    virtual ~ILocalizedSceneComponent() = default;
    virtual const std::string& LocalizationKey() const = 0;
    // Stores the key only; the text follows at the component's next refresh.
    virtual void SetLocalizationKey(std::string key) = 0;
};

}  // namespace precinct::framework
