// A gang: a dated event that groups investigation cases. Its dates are ISO 8601 UTC texts in the
// bundle, parsed when the configuration loads; a member id that names no case fails the load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityRegistry.h"
#include "framework/config/EntityWithId.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace precinct::model {

class GangConfig : public framework::EntityWithId {
public:
    std::string Name;
    std::int32_t Reward = 0;                     // shown by the gang window; nothing pays it
    std::string StartEventDate;                  // exclusive
    std::string FinishEventDate;                 // exclusive
    std::vector<std::string> InvestigationsIds;  // member cases, in display order

    // Parsed by PostParse.
    platform::UtcTime Start{};
    platform::UtcTime Finish{};

    // Strictly after the start and strictly before the finish.
    bool IsRunningAt(platform::UtcTime now) const { return Start < now && now < Finish; }

    // Parses the dates and checks the members; a ConfigLinkError "Found invalid investigation <id> in
    // pool <gang>" for a member that is no case.
    void PostParse(const framework::EntityMap& allEntities) override;
    // The base check, then the members: logs the same error and fails.
    bool Validate(const framework::EntityMap& allEntities) const override;
    bool Validate(const framework::EntityMap& allEntities, platform::ILog& log) const;
    static void DescribeFields(framework::EntityFields<GangConfig>& f);
};

void RegisterGangEntities(framework::EntityRegistry& registry);

}  // namespace precinct::model
