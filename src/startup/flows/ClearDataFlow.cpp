/*
 * Clears the player's data in one batch of preference changes that also writes back what must
 * survive. Each clear takes the lowest free number and stores its copies under names built from
 * that number, so the numbering lives in the preferences themselves and there is no separate
 * counter. The popup reads the coming prefix before the player confirms, and Run works out the
 * same number again when it clears.
 */
#include "startup/flows/ClearDataFlow.h"

#include <array>

#include "framework/save/SaveLayout.h"

namespace precinct::startup {

namespace {

// What a clear keeps: the save with what is needed to read it back, and its earlier versions.
constexpr std::array<std::string_view, 3> kKeptKeys = {framework::SaveKeys::LocalSaveDataKey,
                                                       framework::SaveKeys::ProfileVersionDataKey,
                                                       framework::SaveKeys::BackupDataKey};

}  // namespace

std::string ClearDataFlow::KeptKey(int number, std::string_view key) {
    return "cleared_" + std::to_string(number) + "_" + std::string(key);
}

// One copy is enough to take a number, because a clear copies only the keys that exist.
bool ClearDataFlow::HasKept(int number) const {
    for (auto key : kKeptKeys)
        if (_preferences.HasKey(KeptKey(number, key))) return true;
    return false;
}

// With copies under 1 and 2 this gives 3. Run carries over only lower numbers, so the numbers must
// stay without gaps; a clear that finds no save uses none up.
int ClearDataFlow::NextNumber() const {
    int number = 1;
    while (HasKept(number)) ++number;
    return number;
}

std::string ClearDataFlow::NextPrefix() const { return "cleared_" + std::to_string(NextNumber()) + "_"; }

std::vector<std::pair<std::string, std::string>> ClearDataFlow::Run() {
    // The batch only collects changes, so every value below is still read from the untouched
    // preferences until Apply.
    platform::PrefsBatch batch;
    batch.DeleteAllFirst = true;
    // The copies of earlier clears are written back unchanged.
    const int number = NextNumber();
    auto keep = [&](const std::string& key) {
        if (auto value = _preferences.TryGetString(key)) batch.Set(key, *value);
    };
    keep(LegacyClearedSaveKey);
    for (int earlier = 1; earlier < number; ++earlier)
        for (auto key : kKeptKeys) keep(KeptKey(earlier, key));

    std::vector<std::pair<std::string, std::string>> kept;
    std::string named;
    for (auto key : kKeptKeys) {
        auto value = _preferences.TryGetString(key);
        // A missing key, such as a backup never made, gets neither a copy nor an entry in the
        // result.
        if (!value) continue;
        kept.emplace_back(std::string(key), KeptKey(number, key));
        batch.Set(kept.back().second, std::move(*value));
        named += (named.empty() ? "" : ", ") + kept.back().first + " as " + kept.back().second;
    }
    _preferences.Apply(std::move(batch));
    _log.Info("[App] clear data: " + (named.empty() ? std::string("there was no save to keep") : "kept " + named) +
              " in " + _location);
    return kept;
}

}  // namespace precinct::startup
