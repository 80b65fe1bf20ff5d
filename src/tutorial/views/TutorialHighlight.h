// Marks the element a tutorial step window asks the player to press: a ring around it and an arrow
// pointing at it, moved onto it every frame, hidden while it is not on screen.
//
// Template settings: "target", the element's node path from a root of any loaded scene
// ("AppUi/Windows/RoomWindowViewModel/Panel/CloseButton"). A name that several siblings share matches
// each of them in order, and ".." steps back up, so ".../Notifications/GameplayCallNotification/Done/.."
// is the first entry whose "Done" part is showing. Only nodes active in the scene count.
//
// The node carries a RectTransform; its children "Ring", "ArrowAbove" and "ArrowBelow" (each optional)
// are the drawn parts: the arrow goes above the target, or below it when there is no room above.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace precinct::tutorial {

class TutorialHighlight final : public platform::Component {
public:
    const std::string& Target() const { return _target; }
    void SetTarget(std::string path) { _target = std::move(path); }
    // Margin around the target, in canvas units.
    float Padding() const { return _padding; }
    void SetPadding(float value) { _padding = value; }

    // The element now, or null while it is missing or not active: what a scripted player presses.
    platform::Node* FindTarget() const;
    // Whether the ring is shown over the element (it was found at the last frame).
    bool IsShowing() const { return _showing; }

    // The first active node along path from the roots of the loaded scenes (see the file comment).
    static platform::Node* FindActive(const platform::SceneWorld& world, std::string_view path);

protected:
    void OnEnable() override;
    void LateUpdate(float delta) override;

private:
    void Show(bool shown);
    void Follow(platform::Node& target);

    std::string _target;
    float _padding = 8;
    bool _showing = true;
};

}  // namespace precinct::tutorial
