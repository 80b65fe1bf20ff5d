// The save chunk map: one JSON object whose members are the providers' keys and whose values are
// each provider's own JSON text, stored as a string (or null for a provider that had nothing).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace precinct::framework {

struct SaveChunk {
    std::string Key;
    std::optional<std::string> Data;  // none: a JSON null in the map
    bool operator==(const SaveChunk&) const = default;
};

// Chunks in map order, each key at most once.
class SaveChunks {
public:
    const std::vector<SaveChunk>& Items() const { return _items; }
    std::size_t Size() const { return _items.size(); }
    bool Contains(std::string_view key) const { return _index.find(key) != _index.end(); }
    // The chunk under key; null when there is none.
    const SaveChunk* Find(std::string_view key) const;
    // Appends a chunk; false (and no change) when the key is present already.
    bool Add(std::string key, std::optional<std::string> data);
    // Replaces the chunk's data in place, or appends it when the key is new.
    void Set(std::string key, std::optional<std::string> data);
    bool Remove(std::string_view key);
    bool operator==(const SaveChunks& other) const { return _items == other._items; }

private:
    std::vector<SaveChunk> _items;
    std::map<std::string, std::size_t, std::less<>> _index;
};

// Reads a chunk map; anything but an object of string or null members, each key once, is a
// SaveFormatError that says what is wrong.
SaveChunks ReadSaveChunkMap(std::string_view text);

// Writes the map without indentation, members in order. A key or chunk that is not valid UTF-8
// is a SaveFormatError naming the key: the reader would refuse the result.
std::string WriteSaveChunkMap(const SaveChunks& chunks);

}  // namespace precinct::framework
