// One TrueType font file opened at each pixel size asked for. Holds an SDL2_ttf reference for its
// lifetime, so fonts close before the library does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/render_sdl/SdlHandles.h"

namespace precinct::platform {

class FontSet {
public:
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;

    // Reads the file. Throws RenderError when it cannot be read or is not a font SDL2_ttf can open.
    explicit FontSet(const std::filesystem::path& file);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font at a pixel size (clamped to the limits above); opened on first use. Null when SDL2_ttf
    // fails to open it.
    TTF_Font* At(int pixelSize);
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    std::vector<std::uint8_t> _bytes;  // the fonts read from this buffer while they are open
    std::map<int, UniqueFont> _fonts;
};

}  // namespace precinct::platform
