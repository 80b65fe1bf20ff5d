// Dear ImGui over the game's picture in the SDL window: SDL events go to ImGui first (and stay there
// while ImGui has the mouse or the keyboard), each frame builds an ImGui frame through the content
// callback, and the window draws it after the game, so it lies above everything.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>

#include "platform/log/Log.h"

struct ImGuiContext;

namespace precinct::platform {

struct ImGuiOverlayFrame {
    float Delta = 0;  // the frame's time, seconds
    int Touches = 0;  // fingers on the touch screens
};

class ImGuiOverlay {
public:
    // Builds the overlay's part of a frame between ImGui::NewFrame and ImGui::Render.
    using Content = std::function<void(const ImGuiOverlayFrame&)>;

    // The font (DejaVu Sans, with Cyrillic) at that pixel size; ImGui's own when it cannot be read.
    ImGuiOverlay(const std::filesystem::path& font, float fontSize, ILog& log);
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    void SetContent(Content content) { _content = std::move(content); }
    // The renderer's textures belong to it: attach once it exists, detach before it goes.
    void Attach(SDL_Renderer& renderer);
    void Detach();

    // True when the overlay keeps the event from the game.
    bool HandleEvent(const SDL_Event& event);
    // After the game's frame: builds the overlay's frame.
    void Frame(float delta);
    // Draws the frame built last, over what the window drew.
    void Draw();
    // The overlay showed something in this frame or the one before (the picture must be redrawn).
    bool NeedsDraw() const { return _drewNow || _drewBefore; }

private:
    ILog& _log;
    ImGuiContext* _context = nullptr;
    SDL_Renderer* _renderer = nullptr;
    Content _content;
    bool _drewNow = false;
    bool _drewBefore = false;
};

}  // namespace precinct::platform
