// Error kinds of the save store and of the framework's guard checks.
#pragma once

#include <stdexcept>
#include <string>

namespace precinct::framework {

// A required argument was missing or empty; ParamName() names it.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// The stored save (or a migration's output) is not in the shape the store reads and writes.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stored profile version is newer than every migration this build knows.
class SaveVersionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The list of migration steps does not form a chain (a step that does not raise the version,
// two steps from the same version).
class MigrationChainError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Two save-data providers claim the same chunk key.
class DuplicateProviderKeyError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace precinct::framework
