/*
 * Both error paths end in one write of a freshly joined line, so the log gets tag and text in a
 * single call.
 */
#include "framework/helpers/NamedSimpleLogger.h"

namespace precinct::framework {

void NamedSimpleLogger::Error(const std::exception& ex) {
    Write(platform::LogLevel::Error, platform::DescribeException(ex));
}

void NamedSimpleLogger::Write(platform::LogLevel level, std::string_view message) {
    std::string line;
    line.reserve(_tag.size() + 1 + message.size());
    line.append(_tag).append(1, ' ').append(message);
    _log.Write(level, line);
}

}  // namespace precinct::framework
