// An error logger that keeps the messages of the exceptions it receives.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "framework/helpers/SimpleLogger.h"

namespace precinct::ecs::testing {

class RecordingLogger final : public framework::ISimpleLogger {
public:
    void Error(const std::exception& ex) override { Messages.emplace_back(ex.what()); }
    std::vector<std::string> Messages;
};

}  // namespace precinct::ecs::testing
