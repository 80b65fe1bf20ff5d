/*
 * Converts investigation timer ids between text and parts. Parsing drops the first part without
 * checking it, so callers test the prefix with IsInvestigationTimerId first. The two directions
 * mirror each other only while no part contains a colon.
 */
#include "model/timers/InvestigationHooks.h"

#include <vector>

namespace precinct::model {

bool IsInvestigationTimerId(std::string_view timerId) { return timerId.starts_with(InvestigationTimerPrefix); }

InvestigationTimerParts ParseInvestigationTimerId(std::string_view timerId) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end to store the last part; "FBI:a:b:c:" therefore yields a fifth,
    // empty part.
    for (std::size_t i = 0; i <= timerId.size(); ++i) {
        if (i == timerId.size() || timerId[i] == ':') {
            parts.push_back(timerId.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() < 4)
        throw InvestigationTimerIdError("Investigation timer " + std::string(timerId) + " has fewer than four parts");
    InvestigationTimerParts result{std::string(parts[1]), std::string(parts[2]), std::string(parts[3]), std::nullopt};
    if (parts.size() >= 5) result.RoomId = std::string(parts[4]);
    return result;
}

std::string MakeInvestigationTimerId(const InvestigationTimerParts& parts) {
    std::string id =
        std::string(InvestigationTimerPrefix) + parts.InvestigationId + ":" + parts.ActionId + ":" + parts.CopId;
    if (parts.RoomId) id += ":" + *parts.RoomId;
    return id;
}

}  // namespace precinct::model
