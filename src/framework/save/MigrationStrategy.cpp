/*
 * Wraps a step's change to the chunks in parsing and writing of the map text. When the step
 * reports no change, the caller gets its input back byte for byte, not a reformatted copy.
 */
#include "framework/save/MigrationStrategy.h"

namespace precinct::framework {

namespace {
bool IsJsonNull(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text is not null: it goes on to the map reader, which refuses it.
    if (first == std::string_view::npos) return false;
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1) == "null";
}
}  // namespace

std::string BaseMigrationStrategy::Migrate(const std::string& dataChunk) {
    if (IsJsonNull(dataChunk)) return dataChunk;
    SaveChunks chunks = ReadSaveChunkMap(dataChunk);
    if (!MigrateChunks(chunks)) return dataChunk;
    std::string result = WriteSaveChunkMap(chunks);
    Log("Source:" + dataChunk);
    Log("Result:" + result);
    return result;
}

void BaseMigrationStrategy::Log(std::string_view message) const {
    _log.Info("[Migrate][" + std::to_string(_fromVersion) + "->" + std::to_string(_toVersion) +
              "]: " + std::string(message));
}

}  // namespace precinct::framework
