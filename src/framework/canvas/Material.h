// The named float inputs of a shader, as the UI and the effects set them ("_globalAlpha", the mask's
// "_Size_X" ...). The art's shaders read them; nothing here draws with them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace precinct::framework {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetFloat(std::string_view property, float value) { _floats.insert_or_assign(std::string(property), value); }
    // 0 for a property that was never set.
    float GetFloat(std::string_view property) const {
        auto it = _floats.find(property);
        return it == _floats.end() ? 0.0f : it->second;
    }
    bool HasFloat(std::string_view property) const { return _floats.find(property) != _floats.end(); }

private:
    std::string _name;
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace precinct::framework
