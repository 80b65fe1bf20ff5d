// The route controller "Investigation": shows the case list, archive, gang and case windows and runs the
// case commands. Every argument is checked: an unknown case or action, or an officer position outside
// the picker's list, fails the route with an ArgumentError instead of reaching a window or a command.
#pragma once

#include <cstdint>
#include <string>

#include "framework/commands/CommandsProcessor.h"
#include "framework/routing/BaseController.h"
#include "framework/ui/UiManager.h"
#include "model/investigations/InvestigationFeature.h"
#include "platform/tasks/Task.h"

namespace precinct::investigations {

class InvestigationController final : public framework::RouteController<InvestigationController> {
public:
    using Result = platform::Task<framework::ActionResultPtr>;
    InvestigationController(framework::IUiManager& windows, framework::ICommandsProcessor& commands,
                            model::IInvestigationFeature& feature)
        : _windows(windows), _commands(commands), _feature(feature) {}
    static framework::ActionTable Actions();

    Result List();
    Result Archive();
    Result Gang();
    Result Info(std::string investigationId);
    Result Take(std::string investigationId);
    Result TakeTutorialInvestigation(std::string investigationId);
    Result SelectAction(std::string investigationId, std::string action);
    Result SelectCop(std::string investigationId, std::string action);
    Result FillOfficer(std::string investigationId, std::string actionId, std::int32_t copId);
    Result Do(std::string investigationId, std::string actionId, std::string copId);
    Result TutorialDo();
    Result Complete(std::string investigationId);

private:
    // The case's configuration, or the error the route fails with.
    const model::InvestigationConfig* Case(const std::string& investigationId, framework::ActionResultPtr& error) const;
    // The case exists and lists the action; else an error result naming argumentName.
    bool CaseAction(const std::string& investigationId, const std::string& actionId, const char* argumentName,
                    framework::ActionResultPtr& error) const;

    framework::IUiManager& _windows;
    framework::ICommandsProcessor& _commands;
    model::IInvestigationFeature& _feature;
};

}  // namespace precinct::investigations
