// Base of the save migration steps: parses the chunk map, lets the step change chunks in place and
// writes the map back only when the step changed something.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/save/MigrationService.h"
#include "framework/save/SaveChunkMap.h"
#include "platform/log/Log.h"

namespace precinct::framework {

class BaseMigrationStrategy : public IMigrationStrategy {
public:
    BaseMigrationStrategy(std::int32_t fromVersion, std::int32_t toVersion, platform::ILog& log)
        : _fromVersion(fromVersion), _toVersion(toVersion), _log(log) {}

    std::int32_t FromVersion() const final { return _fromVersion; }
    std::int32_t ToVersion() const final { return _toVersion; }
    // The map text unchanged when the step changes nothing or the text is a JSON null; otherwise the
    // re-written map, with the source and the result logged.
    std::string Migrate(const std::string& dataChunk) final;

protected:
    // The step's own change; true when it changed a chunk. A failure propagates to the load.
    virtual bool MigrateChunks(SaveChunks& chunks) = 0;
    // Writes "[Migrate][from->to]: " + message at info level.
    void Log(std::string_view message) const;
    platform::ILog& Logger() const { return _log; }

private:
    std::int32_t _fromVersion;
    std::int32_t _toVersion;
    platform::ILog& _log;
};

}  // namespace precinct::framework
