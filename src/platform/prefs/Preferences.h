// Device key-value preferences: the place where saves, the language choice and other
// device settings live. Reads come from memory; writes are applied to memory at once
// and committed to disk in order by the store's own writer.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace precinct::platform {

// The store cannot be opened, read or written (a corrupt file, a locked directory).
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PrefsWrite {
    std::string Key;
    std::optional<std::string> Value;  // none deletes the key
};

// Writes that reach the disk together or not at all, after every earlier batch.
struct PrefsBatch {
    bool DeleteAllFirst = false;
    std::vector<PrefsWrite> Writes;

    PrefsBatch& Set(std::string key, std::string value) {
        Writes.push_back({std::move(key), std::move(value)});
        return *this;
    }
    PrefsBatch& Delete(std::string key) {
        Writes.push_back({std::move(key), std::nullopt});
        return *this;
    }
};

// Ids count up from 1 in the order of the writes. 0 is never issued and stands for "no write":
// it is always Durable. An id the store did not issue yet is a std::out_of_range error.
using CommitId = std::uint64_t;

enum class CommitStatus { Pending, Durable, Failed };

class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The stored text, or defaultValue when the key is absent.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual std::optional<std::string> TryGetString(std::string_view key) const = 0;

    // Applies the batch to what reads return at once, and hands it over for storing.
    virtual CommitId Apply(PrefsBatch batch) = 0;
    // Single writes are batches of one.
    virtual CommitId SetString(std::string_view key, std::string_view value) {
        return Apply(PrefsBatch{}.Set(std::string(key), std::string(value)));
    }
    virtual CommitId DeleteKey(std::string_view key) { return Apply(PrefsBatch{}.Delete(std::string(key))); }
    virtual CommitId DeleteAll() {
        PrefsBatch batch;
        batch.DeleteAllFirst = true;
        return Apply(std::move(batch));
    }

    virtual CommitStatus StatusOf(CommitId id) const = 0;
    // Blocks until the batch is durable or failed; the error text of a failed commit is returned.
    virtual std::optional<std::string> WaitDurable(CommitId id) = 0;
    // Blocks until every batch handed over so far is durable or failed.
    virtual void Flush() = 0;
};

}  // namespace precinct::platform
