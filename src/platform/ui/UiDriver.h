// Drives the UI the way a player does, for headless tests and scripted runs: clicks a node by its path
// through the real raycast and event system, drags, scrolls, types, and reads widget state.
//
//   driver.Click("Canvas/Window/OkButton");
//   EXPECT_EQ(driver.ReadText("Canvas/Window/Title"), "Done");
//
// Paths start with a root node of any loaded scene (see SceneWorld::Find).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/scene/SceneWorld.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace precinct::platform {

// A scripted action that a player could not do: the node is missing, hidden or covered.
class UiDriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UiDriver {
public:
    UiDriver(SceneWorld& world, UiSystem& ui, EventSystem& events) : _world(world), _ui(ui), _events(events) {}

    Node& Find(std::string_view path) const;
    // The centre of the node's rectangle, in screen pixels (y up), after a fresh layout.
    Vec2 CenterOf(std::string_view path) const;
    // What the pointer at the node's centre would hit (null: nothing).
    Node* HitAt(std::string_view path) const;
    // Whether a press at the centre lands on the node or on something inside it.
    bool IsClickable(std::string_view path) const;

    // Presses and releases at the node's centre. Throws UiDriverError when the node is inactive or the
    // pointer there would hit something else (naming what it hits).
    void Click(std::string_view path, int pointerId = 0);
    // The same for a node in hand: one of several siblings that share a name, or one a screen names.
    void Click(Node& node, int pointerId = 0);
    void ClickAt(Vec2 position, int pointerId = 0);
    // A press at the node's centre that stays down (the same checks as Click), and its release there:
    // tick frames in between to hold it.
    void Press(std::string_view path, int pointerId = 0);
    void Release(std::string_view path, int pointerId = 0);
    // The player backs out, as with Escape; false when nothing took it.
    bool Cancel();
    // Press at from, move in steps, release at to.
    void Drag(Vec2 from, Vec2 to, int steps = 5, int pointerId = 0);
    void DragNode(std::string_view fromPath, std::string_view toPath, int steps = 5, int pointerId = 0);
    void Scroll(std::string_view path, Vec2 delta);
    // Clicks the node to focus it, then types the text.
    void Type(std::string_view path, std::string_view text);

    // The text of a Text, or of an InputField, on the node.
    std::string ReadText(std::string_view path) const;
    bool IsActive(std::string_view path) const;
    // Of the Selectable on the node.
    bool IsInteractable(std::string_view path) const;
    bool IsOn(std::string_view path) const;
    float SliderValue(std::string_view path) const;

private:
    // The centre of a node a player could press, or UiDriverError naming what is in the way.
    Vec2 PressableCenter(std::string_view path, const char* action) const;
    Vec2 PressableCenter(Node& node, const char* action) const;

    SceneWorld& _world;
    UiSystem& _ui;
    EventSystem& _events;
};

}  // namespace precinct::platform
