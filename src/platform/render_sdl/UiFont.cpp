/*
 * Picks the UI font by probing fixed install locations in order; the first usable file wins, and a
 * failed search ends in an error built from the paths tried.
 */
#include "platform/render_sdl/UiFont.h"

#include <fstream>

#include "platform/render_sdl/SdlHandles.h"

namespace precinct::platform {

std::vector<std::filesystem::path> DefaultUiFontCandidates() {
    return {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
    };
}

std::filesystem::path FindUiFont(const std::vector<std::filesystem::path>& candidates) {
    std::string looked;
    for (const auto& candidate : candidates) {
        std::error_code ec;
        // Both tests are needed: opening a directory as a stream can succeed on Linux, and a
        // regular file may still deny reading.
        if (std::filesystem::is_regular_file(candidate, ec) && std::ifstream(candidate, std::ios::binary))
            return candidate;
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    throw RenderError("the UI font DejaVu Sans was not found (looked at " + (looked.empty() ? "nothing" : looked) +
                      "); install the package fonts-dejavu-core");
}

}  // namespace precinct::platform
