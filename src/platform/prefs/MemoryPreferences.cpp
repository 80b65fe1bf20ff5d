/*
 * Applies each batch straight to a map and gives it the next id. Only failed commits are
 * remembered, so an issued id without an entry in `_failed` is durable and waiting never blocks.
 */
#include "platform/prefs/MemoryPreferences.h"

#include <stdexcept>

namespace precinct::platform {

bool MemoryPreferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string(defaultValue) : it->second;
}

std::optional<std::string> MemoryPreferences::TryGetString(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

// Clearing comes first, then the writes in order, so the last write to a key wins. Deleting an
// absent key does nothing.
CommitId MemoryPreferences::Apply(PrefsBatch batch) {
    if (batch.DeleteAllFirst) _values.clear();
    for (auto& write : batch.Writes) {
        if (write.Value)
            _values.insert_or_assign(std::move(write.Key), std::move(*write.Value));
        else
            _values.erase(write.Key);
    }
    const CommitId id = _next++;
    // Decided after the values have changed, so a failed commit still shows in reads.
    if (_failNext > 0) {
        --_failNext;
        _failed.emplace(id, _failMessage);
    }
    return id;
}

void MemoryPreferences::CheckId(CommitId id) const {
    // Id 0 passes and, never being in `_failed`, reads as durable.
    if (id >= _next)
        throw std::out_of_range("commit id " + std::to_string(id) + " was not issued by this preferences store");
}

CommitStatus MemoryPreferences::StatusOf(CommitId id) const {
    CheckId(id);
    return _failed.count(id) ? CommitStatus::Failed : CommitStatus::Durable;
}

std::optional<std::string> MemoryPreferences::WaitDurable(CommitId id) {
    CheckId(id);
    auto it = _failed.find(id);
    if (it == _failed.end()) return std::nullopt;
    return it->second;
}

// Replaces any count still left: after a call with 2, the next two commits fail and the third is
// durable.
void MemoryPreferences::FailNextCommits(int n, std::string message) {
    _failNext = n;
    _failMessage = std::move(message);
}

}  // namespace precinct::platform
