// Picture textures by resource path ("Ui/Badge" is read from "<root>/Ui/Badge.png"), loaded through
// SDL2_image on first use and kept. A picture that cannot be loaded is drawn as a magenta checker and
// logged once, naming the path and why.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/render_sdl/SdlHandles.h"
#include "platform/resources/ResourceRoot.h"

namespace precinct::platform {

class ImageCache {
public:
    struct Image {
        SDL_Texture* Texture = nullptr;  // the placeholder's when missing
        int Width = 0;
        int Height = 0;
        bool Missing = false;
        // Every pixel fully opaque: drawn without blending when not faded.
        bool Opaque = false;
    };

    // root null: every picture is missing.
    ImageCache(SDL_Renderer& renderer, const ResourceRoot* root, ILog& log);

    const Image& Get(std::string_view path);
    std::size_t Loaded() const { return _images.size(); }
    std::size_t MissingCount() const;
    // Drops every texture (after the renderer lost them).
    void Clear();

private:
    struct Entry {
        UniqueTexture Texture;
        Image View;
    };
    Entry Load(std::string_view path);
    SDL_Texture* Placeholder();

    SDL_Renderer& _renderer;
    const ResourceRoot* _root;
    ILog& _log;
    UniqueTexture _placeholder;
    std::map<std::string, Entry, std::less<>> _images;
};

}  // namespace precinct::platform
