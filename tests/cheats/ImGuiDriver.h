// Drives the cheat panel through Dear ImGui's own input, with no renderer: each Frame() is one ImGui
// frame of a 540 x 960 screen in which the panel builds itself; clicks go to where the panel drew the
// item of that label in the frame before.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "cheats/panel/CheatPanel.h"

namespace precinct::cheats::testing {

class ImGuiDriver {
public:
    ImGuiDriver() {
        _context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {540, 960};
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~ImGuiDriver() { ImGui::DestroyContext(_context); }
    ImGuiDriver(const ImGuiDriver&) = delete;
    ImGuiDriver& operator=(const ImGuiDriver&) = delete;

    // One frame: draw is called between NewFrame and Render with the frame's input.
    template <class Draw>
    void Frame(Draw&& draw, float delta = 1.0f / 60, int touches = 0) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = delta > 0 ? delta : 1e-4f;
        ImGui::NewFrame();
        draw(CheatFrameInput{delta, touches});
        ImGui::Render();
    }
    void Frame(CheatPanel& panel, float delta = 1.0f / 60, int touches = 0) {
        Frame([&](const CheatFrameInput& input) { panel.Frame(input); }, delta, touches);
    }

    void HoldRight(bool down) { ImGui::GetIO().MouseDown[ImGuiMouseButton_Right] = down; }

    // Moves onto the item, presses and releases the left button over it, then draws the result (four
    // frames).
    template <class Draw>
    bool Click(const CheatPanel& panel, const std::string& label, Draw&& draw) {
        const auto* item = panel.FindDrawn(label);
        if (!item) {
            ADD_FAILURE() << "nothing labelled \"" << label << "\" was drawn";
            return false;
        }
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {item->X + item->Width / 2, item->Y + item->Height / 2};
        Frame(draw);
        io.MouseDown[ImGuiMouseButton_Left] = true;
        Frame(draw);
        io.MouseDown[ImGuiMouseButton_Left] = false;
        Frame(draw);
        Frame(draw);  // what the click changed is drawn
        return true;
    }
    bool Click(CheatPanel& panel, const std::string& label) {
        return Click(panel, label, [&](const CheatFrameInput& input) { panel.Frame(input); });
    }

    // Types into the text input of that label (click, characters, then a frame).
    void Type(CheatPanel& panel, const std::string& label, const std::string& text) {
        Click(panel, label);
        ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
        Frame(panel);
    }

private:
    ImGuiContext* _context = nullptr;
};

}  // namespace precinct::cheats::testing
