// Objects that release what they hold when their container is torn down.
#pragma once

namespace precinct::platform {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    // Called once by the container that created the object, in reverse creation order.
    virtual void Dispose() = 0;
};

}  // namespace precinct::platform
