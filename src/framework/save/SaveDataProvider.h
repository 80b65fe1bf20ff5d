// One chunk of the player's save under a fixed key, serialised as JSON text.
#pragma once

#include <optional>
#include <string>

namespace precinct::framework {

class ISaveDataProvider {
public:
    virtual ~ISaveDataProvider() = default;
    virtual const std::string& Key() const = 0;
    // The provider's current state as JSON; none when it has nothing to say.
    virtual std::optional<std::string> GetData() const = 0;
    // Replaces the state from JSON text; none stands for a JSON null in the stored map.
    virtual void SetData(const std::optional<std::string>& jsonData) = 0;
};

}  // namespace precinct::framework
