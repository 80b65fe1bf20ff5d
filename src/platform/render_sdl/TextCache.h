// Rendered text textures, keyed by what decides their pixels: the text, its pixel size, its colour, the
// width it wraps at and how wrapped lines align. Opacity is not part of the key: it is applied when the
// texture is drawn, so a fading label does not render again every frame.
//
// Entries not used for a while are dropped at the end of a frame, and the least recently used go
// first when there are more than the cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/render_sdl/SdlHandles.h"

namespace precinct::platform {

struct TextKeyView {
    std::string_view Text;
    int PixelSize = 0;
    std::uint32_t Rgb = 0;  // 0xRRGGBB
    int WrapWidth = 0;      // pixels; 0: lines break only at '\n'
    int LineAlign = 0;      // of wrapped lines: 0 left, 1 centre, 2 right
    int MinPixelSize = 0;   // best fit down to this size; 0: the size is fixed
    int BoxHeight = 0;      // pixels the lines must fit in with best fit
};

struct RenderedText {
    UniqueTexture Texture;  // null: the text could not be rendered (kept, so it is not tried every frame)
    int Width = 0;
    int Height = 0;
};

class TextCache {
public:
    struct Options {
        // An entry not used during this many frames is dropped.
        int MaxIdleFrames = 300;
        std::size_t MaxEntries = 2048;
    };
    struct Stats {
        std::uint64_t Hits = 0;
        std::uint64_t Misses = 0;
        std::uint64_t Evictions = 0;
        std::size_t Entries = 0;
    };

    explicit TextCache(Options options) : _options(options) {}

    // The entry for the key; on a miss make() renders it (returning a RenderedText).
    template <class Make>
    const RenderedText& Get(const TextKeyView& key, Make&& make) {
        if (auto it = _entries.find(key); it != _entries.end()) {
            ++_stats.Hits;
            it->second.LastUsed = _frame;
            return it->second.Value;
        }
        ++_stats.Misses;
        Key stored{std::string(key.Text), key.PixelSize,    key.Rgb,      key.WrapWidth,
                   key.LineAlign,         key.MinPixelSize, key.BoxHeight};
        auto [it, inserted] = _entries.emplace(std::move(stored), Entry{make(), _frame});
        return it->second.Value;
    }

    // Ends a frame: drops the entries idle too long, then the least recently used above the cap.
    void EndFrame();
    void Clear() { _entries.clear(); }
    Stats GetStats() const {
        Stats s = _stats;
        s.Entries = _entries.size();
        return s;
    }

private:
    struct Key {
        std::string Text;
        int PixelSize;
        std::uint32_t Rgb;
        int WrapWidth;
        int LineAlign;
        int MinPixelSize;
        int BoxHeight;
    };
    struct Entry {
        RenderedText Value;
        std::uint64_t LastUsed;
    };
    struct Less {
        using is_transparent = void;
        template <class K>
        static auto Tie(const K& k) {
            return std::tuple<std::string_view, int, std::uint32_t, int, int, int, int>(
                k.Text, k.PixelSize, k.Rgb, k.WrapWidth, k.LineAlign, k.MinPixelSize, k.BoxHeight);
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Tie(a) < Tie(b);
        }
    };

    Options _options;
    std::map<Key, Entry, Less> _entries;
    std::uint64_t _frame = 0;
    Stats _stats;
};

}  // namespace precinct::platform
