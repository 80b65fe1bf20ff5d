/*
 * Turns a gang's configured texts into a checked event. The field table ties the members to their
 * names in the bundle, PostParse derives the two times and refuses a bad gang by throwing, and
 * Validate repeats the member check with a log line and a false result. Both checks go through one
 * search and one message, so they stop at the same first bad member and word it alike.
 */
#include "model/gangs/GangConfig.h"

#include "model/config/ModelEntityTypes.h"
#include "model/investigations/InvestigationConfigs.h"
#include "platform/time/Iso8601.h"

namespace precinct::model {

namespace {

platform::UtcTime ParseDate(const std::string& text, const std::string& gangId, const char* member) {
    if (auto time = platform::TryParseIso8601(text)) return *time;
    throw framework::ConfigLinkError("Gang " + gangId + ": " + member + " '" + text + "' is no ISO 8601 date-time");
}

// The first member id that names no case, or null.
const std::string* InvalidMember(const GangConfig& gang, const framework::EntityMap& allEntities) {
    // The returned pointer aims into the gang's own list, so it holds only while that list is
    // unchanged. An empty list gives null and passes.
    for (const auto& id : gang.InvestigationsIds)
        if (!allEntities.FindAs<InvestigationConfig>(id)) return &id;
    return nullptr;
}

std::string InvalidMemberMessage(const std::string& id, const std::string& gangId) {
    return "Found invalid investigation " + id + " in pool " + gangId;
}

}  // namespace

void GangConfig::DescribeFields(framework::EntityFields<GangConfig>& f) {
    f.Field("Name", &GangConfig::Name)
        .Field("Reward", &GangConfig::Reward)
        .Field("StartEventDate", &GangConfig::StartEventDate)
        .Field("FinishEventDate", &GangConfig::FinishEventDate)
        .Field("InvestigationsIds", &GangConfig::InvestigationsIds);
}

void GangConfig::PostParse(const framework::EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    // A single separator character anywhere in the id is enough to refuse the gang. This comes
    // before the dates, so it is the error reported when both are wrong.
    if (Id.find_first_of(InvestigationIdSeparators) != std::string::npos)
        throw framework::ConfigLinkError("The gang id '" + Id + "' holds one of \"" +
                                         std::string(InvestigationIdSeparators) + "\"");
    Start = ParseDate(StartEventDate, Id, "StartEventDate");
    Finish = ParseDate(FinishEventDate, Id, "FinishEventDate");
    if (const std::string* invalid = InvalidMember(*this, allEntities))
        throw framework::ConfigLinkError(InvalidMemberMessage(*invalid, Id));
}

// Runs the logging overload with a log that drops its lines, so the two overloads cannot disagree.
bool GangConfig::Validate(const framework::EntityMap& allEntities) const {
    platform::NullLog quiet;
    return Validate(allEntities, quiet);
}

bool GangConfig::Validate(const framework::EntityMap& allEntities, platform::ILog& log) const {
    if (!EntityWithId::Validate(allEntities)) return false;
    if (const std::string* invalid = InvalidMember(*this, allEntities)) {
        log.Error(InvalidMemberMessage(*invalid, Id));
        return false;
    }
    return true;
}

void RegisterGangEntities(framework::EntityRegistry& registry) {
    registry.Register<GangConfig>(std::string(ConfigTypeNames::Namespace) + "GangConfig");
}

}  // namespace precinct::model
