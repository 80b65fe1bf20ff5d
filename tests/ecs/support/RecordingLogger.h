// An error logger that keeps the messages of the exceptions it receives.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/log/SimpleLogger.h"

namespace precinct::ecs::testing {

class RecordingLogger final : public platform::ISimpleLogger {
public:
    void Error(const std::exception& ex) override { Messages.emplace_back(ex.what()); }
    std::vector<std::string> Messages;
};

}  // namespace precinct::ecs::testing
