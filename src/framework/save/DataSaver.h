// The save store as the rest of the game calls it. Both operations finish their work before
// they return.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/prefs/Preferences.h"

namespace precinct::framework {

// Thrown by Load when no save exists yet.
class SaveNotExistException : public std::runtime_error {
public:
    SaveNotExistException() : std::runtime_error("no save exists") {}
};

enum class SaveOutcome {
    Written,   // handed to the preferences' writer
    NotArmed,  // nothing written: no load has succeeded or found no save yet
    Failed,    // a provider or the preferences failed; Error says what
};

struct SaveResult {
    SaveOutcome Outcome = SaveOutcome::Written;
    std::string Error;
    // The preferences batch that carries the save (Written only); wait on it to know it is durable.
    platform::CommitId Commit = 0;
    bool Ok() const { return Outcome == SaveOutcome::Written; }
};

class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    // Loads, migrates and hands every chunk to its provider; throws SaveNotExistException
    // when there is no save, and other errors when the save cannot be read.
    virtual void Load() = 0;
    // Collects every provider's chunk and writes the whole save.
    virtual SaveResult Save() = 0;
};

}  // namespace precinct::framework
