// The pattern for a new command and its handler; nothing in the game sends it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/commands/CommandHandler.h"
#include "framework/config/ConfigManager.h"
#include "framework/save/JsonRecord.h"
#include "platform/log/Log.h"

namespace precinct::framework {

struct TemplateCommand {
    std::string SomeArg1;
    std::int32_t SomeArg2 = 0;
};

PRECINCT_JSON_RECORD(TemplateCommand, SomeArg1, SomeArg2)

class TemplateCommandHandler final : public CommandHandler<TemplateCommand> {
public:
    TemplateCommandHandler(const IConfigManager& configManager, platform::ILog& log)
        : _configManager(configManager), _log(log) {}

    void Process(TemplateCommand& command, CommandContext& context) override;

private:
    [[maybe_unused]] const IConfigManager& _configManager;
    platform::ILog& _log;
};

}  // namespace precinct::framework
