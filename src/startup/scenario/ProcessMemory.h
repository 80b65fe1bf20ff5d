// The peak resident memory of this process, the figure a run reports about its own size.
#pragma once

#include <cstdint>
#include <optional>

namespace precinct::startup {

// Kilobytes: VmHWM of /proc/self/status, else getrusage's maximum resident set; none where neither answers.
std::optional<std::int64_t> PeakResidentKilobytes();

}  // namespace precinct::startup
