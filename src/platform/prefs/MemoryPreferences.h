// Preferences held only in memory: for headless runs without a data directory and for tests.
// Every commit is durable at once unless a failure is injected.
#pragma once

#include <map>
#include <set>

#include "platform/prefs/Preferences.h"

namespace precinct::platform {

class MemoryPreferences final : public IPreferences {
public:
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::optional<std::string> TryGetString(std::string_view key) const override;
    CommitId Apply(PrefsBatch batch) override;
    CommitStatus StatusOf(CommitId id) const override;
    std::optional<std::string> WaitDurable(CommitId id) override;
    void Flush() override {}

    // The next n commits fail with the given message (memory still changes, as with the real
    // store, whose reads come from memory).
    void FailNextCommits(int n, std::string message = "injected commit failure");
    const std::map<std::string, std::string, std::less<>>& Values() const { return _values; }
    // How many batches were applied; tests use it to see that nothing was written.
    int CommitCount() const { return static_cast<int>(_next - 1); }

private:
    void CheckId(CommitId id) const;

    std::map<std::string, std::string, std::less<>> _values;
    std::map<CommitId, std::string> _failed;
    CommitId _next = 1;
    int _failNext = 0;
    std::string _failMessage;
};

}  // namespace precinct::platform
