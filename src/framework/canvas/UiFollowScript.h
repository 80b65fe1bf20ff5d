// Keeps a UI element over a target object that it finds by path every frame.
#pragma once

#include <optional>
#include <string>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace precinct::framework {

// In the late pass: finds the target at TargetFullPath (with IndexInCollection above 0, the sibling of
// that index among the equally named ones), takes its screen point (a UI element's pivot from the
// layout, any other object through the main camera), and moves this element's anchored position onto
// it in its parent's rectangle. A frame in which any of this is missing changes nothing.
class UiFollowScript final : public platform::Component {
public:
    const std::string& TargetFullPath() const { return _targetFullPath; }
    void SetTargetFullPath(std::string path) { _targetFullPath = std::move(path); }
    int IndexInCollection() const { return _indexInCollection; }
    void SetIndexInCollection(int index) { _indexInCollection = index; }

    // The target of this frame, or null.
    platform::Node* FindTarget() const;

protected:
    void LateUpdate(float) override;

private:
    std::optional<platform::Vec2> ScreenPointOf(const platform::Node& target) const;

    std::string _targetFullPath;
    int _indexInCollection = 0;
};

}  // namespace precinct::framework
