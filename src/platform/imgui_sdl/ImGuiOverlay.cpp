/*
 * One ImGui context lives as long as the overlay, while the SDL backends are bound to a renderer
 * only between Attach and Detach; outside that span events, frames and drawing are ignored.
 * HandleEvent feeds input to the context, Frame turns it into draw data, and Draw sends that data
 * to the renderer.
 */
#include "platform/imgui_sdl/ImGuiOverlay.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <system_error>

namespace precinct::platform {

namespace {

int TouchCount() {
    int fingers = 0;
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) fingers += SDL_GetNumTouchFingers(SDL_GetTouchDevice(i));
    return fingers;
}

bool IsMouseEvent(Uint32 type) {
    // Touch counts as mouse input, so the WantCaptureMouse test also holds back fingers on an
    // overlay window.
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

bool IsKeyboardEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }

}  // namespace

ImGuiOverlay::ImGuiOverlay(const std::filesystem::path& font, float fontSize, ILog& log) : _log(log) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    std::error_code error;
    // With the error_code overload a path that cannot be examined counts as missing instead of
    // throwing.
    if (!font.empty() && std::filesystem::exists(font, error))
        io.Fonts->AddFontFromFileTTF(font.string().c_str(), fontSize, nullptr, io.Fonts->GetGlyphRangesCyrillic());
    else
        _log.Warning("[Cheats] overlay font not found, using the built-in one: " + font.string());
    ImGui::StyleColorsDark();
}

ImGuiOverlay::~ImGuiOverlay() {
    // The backends have to shut down while their context still exists.
    Detach();
    ImGui::DestroyContext(_context);
}

void ImGuiOverlay::Attach(SDL_Renderer& renderer) {
    Detach();
    ImGui::SetCurrentContext(_context);
    _renderer = &renderer;
    ImGui_ImplSDL2_InitForSDLRenderer(SDL_RenderGetWindow(&renderer));
    ImGui_ImplSDLRenderer_Init(&renderer);
}

void ImGuiOverlay::Detach() {
    if (!_renderer) return;
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    _renderer = nullptr;
}

bool ImGuiOverlay::HandleEvent(const SDL_Event& event) {
    if (!_renderer) return false;
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // ImGui sets these flags in NewFrame, so the answer reflects the last built frame rather than
    // this event alone.
    return (IsMouseEvent(event.type) && io.WantCaptureMouse) || (IsKeyboardEvent(event.type) && io.WantCaptureKeyboard);
}

void ImGuiOverlay::Frame(float delta) {
    if (!_renderer) return;
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (_content) _content({delta, TouchCount()});
    ImGui::Render();
    // The old result is kept for one more frame so that a vanished overlay gets painted over. If
    // only frame 1 has content, NeedsDraw is still true after frame 2 (now false, before true) and
    // false after frame 3.
    _drewBefore = _drewNow;
    const ImDrawData* data = ImGui::GetDrawData();
    _drewNow = data && data->CmdListsCount > 0;
}

void ImGuiOverlay::Draw() {
    if (!_renderer) return;
    ImGui::SetCurrentContext(_context);
    if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplSDLRenderer_RenderDrawData(data);
}

}  // namespace precinct::platform
