// A scripted run shown in the desktop window: each frame the run plays is drawn and presented as the
// window game draws it (SDL's software renderer, an unchanged picture not drawn again), but as fast
// as the run goes rather than paced to the display. Input is not read: the script plays.
#pragma once

#ifdef PRECINCT_HAS_WINDOW

#include <filesystem>
#include <memory>

#include "platform/log/Log.h"
#include "platform/render_sdl/SdlHandles.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/resources/ResourceRoot.h"
#include "startup/scenario/ScenarioDisplay.h"

namespace precinct::app {

class ScenarioWindow final : public startup::IScenarioDisplay {
public:
    // Opens a window of the UI's fixed size, so the run lays out as it does headless. Throws RenderError
    // when no window or renderer can be had.
    ScenarioWindow(const std::filesystem::path& resources, platform::ILog& log);
    ~ScenarioWindow() override;
    ScenarioWindow(const ScenarioWindow&) = delete;
    ScenarioWindow& operator=(const ScenarioWindow&) = delete;

    platform::IRenderBackend& Backend() override { return _backend; }
    bool Show() override;

    int PresentedFrames() const { return _presented; }

private:
    struct Video {
        Video();
        ~Video();
    } _video;
    platform::ResourceRoot _images;
    platform::SdlRenderBackend _backend;
    platform::UniqueWindow _window;
    platform::UniqueRenderer _renderer;
    int _presented = 0;
};

}  // namespace precinct::app

#endif
