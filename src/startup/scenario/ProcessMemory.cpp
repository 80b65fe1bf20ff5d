/*
 * Reads the kernel's own status text first and turns to getrusage only when that gives no number.
 */
#include "startup/scenario/ProcessMemory.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace precinct::startup {

std::optional<std::int64_t> PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) {
            try {
                // stoll skips the padding after the six-character label and stops at the unit:
                // "VmHWM:   5120 kB" gives 5120.
                return std::stoll(line.substr(6));
            } catch (const std::exception&) {
                break;
            }
        }
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0 && usage.ru_maxrss > 0) return usage.ru_maxrss;
    return std::nullopt;
}

}  // namespace precinct::startup
