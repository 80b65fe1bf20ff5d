/*
 * Holds the chunks as an ordered list with a key index, and converts them from and to the JSON map
 * text. Reading is event driven: the parser calls the reader's handlers, which fill the chunks
 * directly or record an error and return false to stop. Writing goes through the list in order, so
 * the order of the chunks survives a round trip.
 */
#include "framework/save/SaveChunkMap.h"

#include "framework/save/Errors.h"
#include "framework/save/JsonText.h"
#include "platform/json/Json.h"

namespace precinct::framework {

// The pointer leads into the item list, so a later Add or Remove can invalidate it.
const SaveChunk* SaveChunks::Find(std::string_view key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_items[it->second];
}

bool SaveChunks::Add(std::string key, std::optional<std::string> data) {
    if (Contains(key)) return false;
    // The index entry is made first because the next line moves the key away; the current size is
    // the position the new chunk is about to take.
    _index.emplace(key, _items.size());
    _items.push_back({std::move(key), std::move(data)});
    return true;
}

void SaveChunks::Set(std::string key, std::optional<std::string> data) {
    auto it = _index.find(key);
    if (it == _index.end()) {
        Add(std::move(key), std::move(data));
        return;
    }
    _items[it->second].Data = std::move(data);
}

bool SaveChunks::Remove(std::string_view key) {
    auto it = _index.find(key);
    if (it == _index.end()) return false;
    const std::size_t removed = it->second;
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(removed));
    _index.erase(it);
    // Later chunks have moved down by one, so their positions must follow. Removing A from A, B, C
    // turns B from 1 into 0 and C from 2 into 1.
    for (auto& [name, position] : _index)
        if (position > removed) --position;
    return true;
}

namespace {

// Streams the map straight into SaveChunks, refusing every shape but a flat object of strings.
class ChunkMapReader {
public:
    using json = nlohmann::json;

    SaveChunks Chunks;
    std::string Error;

    bool null() { return Value(std::nullopt); }
    bool boolean(bool) { return Fail("is a boolean"); }
    bool number_integer(json::number_integer_t) { return Fail("is a number"); }
    bool number_unsigned(json::number_unsigned_t) { return Fail("is a number"); }
    bool number_float(json::number_float_t, const std::string&) { return Fail("is a number"); }
    bool string(std::string& text) { return Value(std::move(text)); }
    bool binary(json::binary_t&) { return Fail("is binary"); }
    bool start_object(std::size_t) {
        // The outer object raises the depth from 0 to 1 and is accepted. A nested one finds 1 and
        // fails, with the depth already above 0, so the message names the chunk rather than the
        // whole map.
        if (_depth++ == 0) return true;
        return Fail("is an object");
    }
    bool end_object() {
        --_depth;
        return true;
    }
    bool start_array(std::size_t) { return _depth == 0 ? TopLevel("an array") : Fail("is an array"); }
    bool end_array() { return true; }
    bool key(std::string& name) {
        // Each accepted value is added at once, so an earlier member with this name is already
        // among the chunks.
        if (Chunks.Contains(name)) {
            Error = "the key \"" + name + "\" appears twice";
            return false;
        }
        _key = std::move(name);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        Error = "not valid JSON at byte " + std::to_string(position) + ": " + ex.what();
        return false;
    }

private:
    bool Value(std::optional<std::string> data) {
        // At depth 0 the value is the entire document, not a member of the map.
        if (_depth == 0) return TopLevel(data ? "a string" : "null");
        Chunks.Add(std::move(_key), std::move(data));
        return true;
    }
    bool Fail(const char* what) {
        if (_depth == 0) return TopLevel(what + 3);  // "is a number" -> "a number"
        Error = "the chunk \"" + _key + "\" " + what + ", not a string";
        return false;
    }
    bool TopLevel(const char* what) {
        Error = std::string("the map is ") + what + ", not an object";
        return false;
    }

    int _depth = 0;
    std::string _key;
};

}  // namespace

SaveChunks ReadSaveChunkMap(std::string_view text) {
    ChunkMapReader reader;
    // A false result means that a handler stopped the parse, and each of those paths has set Error
    // first. Text after the closing brace is a parse error too.
    if (!nlohmann::json::sax_parse(text, &reader)) throw SaveFormatError("Save chunk map: " + reader.Error);
    return std::move(reader.Chunks);
}

std::string WriteSaveChunkMap(const SaveChunks& chunks) {
    std::size_t size = 2;
    // An estimate for the reserve only: the 4 is the length of null, and the 8 covers quotes,
    // colon and comma. Key a with data {} counts 2 + 1 + 2 + 8 = 13 for 10 bytes written. The
    // extra sixteenth below leaves room for escapes.
    for (const auto& chunk : chunks.Items()) size += chunk.Key.size() + (chunk.Data ? chunk.Data->size() : 4) + 8;
    std::string out;
    out.reserve(size + size / 16);
    out.push_back('{');
    bool first = true;
    for (const auto& chunk : chunks.Items()) {
        if (!first) out.push_back(',');
        first = false;
        if (!AppendJsonString(out, chunk.Key)) throw SaveFormatError("Save chunk map: a chunk key is not valid UTF-8");
        out.push_back(':');
        // Missing data becomes a bare null, which reads back as none; a chunk whose text is null
        // is written in quotes and stays a string.
        if (!chunk.Data) {
            out += "null";
        } else if (!AppendJsonString(out, *chunk.Data)) {
            throw SaveFormatError("Save chunk map: the chunk \"" + chunk.Key + "\" is not valid UTF-8");
        }
    }
    out.push_back('}');
    return out;
}

}  // namespace precinct::framework
