/*
 * Turns sounds.json into loaded clips: the file is opened and parsed once, then one helper walks
 * the "sounds" array and after it the "music" array. Clips keep the order of the list. The first
 * bad entry ends the whole load with an exception, so a caller gets either both lists or nothing.
 */
#include "framework/services/sound/AudioClipList.h"

#include <fstream>

#include "platform/json/Json.h"

namespace precinct::framework {

namespace {

std::vector<AudioClipModel> LoadList(platform::IAudioBackend& backend, const std::filesystem::path& directory,
                                     const nlohmann::json& root, const char* member, const std::string& where) {
    std::vector<AudioClipModel> clips;
    const auto it = root.find(member);
    // A missing list is allowed and gives no clips; a member that is present but not an array is
    // an error.
    if (it == root.end()) return clips;
    if (!it->is_array()) throw AudioClipListError(where + ": \"" + member + "\" must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        const auto at = where + ": " + member + "[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("Id") || !entry["Id"].is_string() || !entry.contains("File") ||
            !entry["File"].is_string())
            throw AudioClipListError(at + " needs the text members \"Id\" and \"File\"");
        const auto file = std::filesystem::path(entry["File"].get<std::string>());
        // A name with a directory part differs from its own filename(): "a/b.ogg" gives "b.ogg"
        // and is refused.
        if (file.empty() || file.is_absolute() || file.filename() != file)
            throw AudioClipListError(at + ": \"File\" must be a plain file name");
        clips.push_back({entry["Id"].get<std::string>(), backend.LoadClip(directory / file)});
    }
    return clips;
}

}  // namespace

AudioClips LoadAudioClips(platform::IAudioBackend& backend, const std::filesystem::path& directory) {
    const auto listFile = directory / "sounds.json";
    std::ifstream in(listFile, std::ios::binary);
    if (!in) throw AudioClipListError("cannot open " + listFile.string());
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // reports as AudioClipListError.
    const auto root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw AudioClipListError(listFile.string() + ": not a JSON object");
    const auto where = listFile.string();
    return {LoadList(backend, directory, root, "sounds", where), LoadList(backend, directory, root, "music", where)};
}

}  // namespace precinct::framework
