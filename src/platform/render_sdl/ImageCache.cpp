/*
 * Turns resource paths into textures, decoding each picture once and answering later requests from
 * a map. Failures are stored in the same map, with the one shared checker as their texture, so a
 * bad path is neither read nor logged again until the cache is cleared. The views handed out only
 * borrow their textures: they hold until Clear.
 */
#include "platform/render_sdl/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>

namespace precinct::platform {

namespace {

bool IsOpaque(SDL_Surface& picture) {
    if (!SDL_ISPIXELFORMAT_ALPHA(picture.format->format)) return true;
    // In RGBA32 the alpha is the fourth byte of a pixel on any byte order. If the conversion fails
    // the answer is false, which only costs blending.
    UniqueSurface rgba(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer& renderer, const ResourceRoot* root, ILog& log)
    : _renderer(renderer), _root(root), _log(log) {}

const ImageCache::Image& ImageCache::Get(std::string_view path) {
    // Map nodes do not move when others are added, so a returned reference stays valid across
    // later calls.
    if (auto it = _images.find(path); it != _images.end()) return it->second.View;
    auto [it, inserted] = _images.emplace(std::string(path), Load(path));
    return it->second.View;
}

std::size_t ImageCache::MissingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_images.begin(), _images.end(), [](const auto& e) { return e.second.View.Missing; }));
}

void ImageCache::Clear() {
    // Missing entries point at the placeholder without owning it, so both go together.
    _images.clear();
    _placeholder.reset();
}

ImageCache::Entry ImageCache::Load(std::string_view path) {
    auto missing = [&](const std::string& why) {
        _log.Warning("[Render]: missing image '" + std::string(path) + "' (" + why + "); drawing a placeholder");
        return Entry{nullptr, Image{Placeholder(), 16, 16, true, true}};
    };
    if (!_root) return missing("no resources to read it from");
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = _root->TryReadBytes(std::string(path) + ".png");
    } catch (const ResourceError& error) {
        return missing(error.what());
    }
    if (!bytes) return missing("no file " + (_root->Directory() / (std::string(path) + ".png")).string());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The pixels are decoded before this returns, so the byte buffer need only live as long as
    // this call.
    UniqueSurface surface(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!surface) return missing(SdlFailure("not a readable picture"));
    UniqueTexture texture(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
    if (!texture) return missing(SdlFailure("no texture"));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // The raw pointer is taken before the texture moves into the entry; moving the owner does not
    // change the address.
    Image view{texture.get(), surface->w, surface->h, false, IsOpaque(*surface)};
    return Entry{std::move(texture), view};
}

// A 16 x 16 magenta and near-black checker, drawn without smoothing so it stays loud at any size.
SDL_Texture* ImageCache::Placeholder() {
    if (_placeholder) return _placeholder.get();
    UniqueSurface surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 dark = SDL_MapRGBA(surface->format, 32, 0, 32, 255);
    for (int y = 0; y < 16; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        // Squares are 4 pixels wide: at x = 5, y = 0 the sum is 1 + 0, odd, so the pixel is dark.
        for (int x = 0; x < 16; ++x) row[x] = ((x / 4 + y / 4) % 2 == 0) ? magenta : dark;
    }
    _placeholder.reset(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
    if (_placeholder) SDL_SetTextureScaleMode(_placeholder.get(), SDL_ScaleModeNearest);
    return _placeholder.get();
}

}  // namespace precinct::platform
