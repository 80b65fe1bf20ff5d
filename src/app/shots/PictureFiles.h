// A scripted run's pictures as PNG files in a folder: each frame drawn by SDL's software renderer into
// memory at the screen's size, with the build's pictures and font (no display needed), then checked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render_sdl/SdlHandles.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/resources/ResourceRoot.h"
#include "startup/scenario/ScenarioDisplay.h"

namespace precinct::app {

class PictureFiles final : public startup::IScenarioPictures {
public:
    // Makes the folder. Throws RenderError when the font or the software renderer cannot be had, and
    // std::filesystem::filesystem_error when the folder cannot be made.
    PictureFiles(std::filesystem::path folder, const std::filesystem::path& resources, platform::ILog& log,
                 int width = 540, int height = 960);
    ~PictureFiles() override;
    PictureFiles(const PictureFiles&) = delete;
    PictureFiles& operator=(const PictureFiles&) = delete;

    // Writes <folder>/<name>.png, whatever the checks find, so that a bad picture can be looked at.
    std::vector<std::string> Keep(const std::string& name, const platform::DrawList& frame) override;

    const std::vector<std::filesystem::path>& Written() const { return _written; }

private:
    std::filesystem::path _folder;
    platform::ResourceRoot _images;
    platform::SdlRenderBackend _backend;
    platform::UniqueSurface _surface;
    platform::UniqueRenderer _renderer;
    std::vector<std::filesystem::path> _written;
};

}  // namespace precinct::app
