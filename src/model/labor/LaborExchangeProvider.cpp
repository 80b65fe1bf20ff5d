/*
 * Keeps the current batch of applicants together with the exchange configuration it was made for,
 * and converts the two to and from the save chunk. AddApplicants and SetData finish all checks or
 * parsing before they assign anything, and raise the change signal last, so listeners find the new
 * batch and configuration already in place. The provider owns the applicants through shared
 * pointers but only borrows configurations, which it gets from its caller or the resolver.
 */
#include "model/labor/LaborExchangeProvider.h"

#include <set>

#include "model/ModelErrors.h"
#include "model/config/LaborConfigs.h"
#include "model/labor/LaborExchangeSave.h"
#include "platform/log/Check.h"

namespace precinct::model {

using chunk_json::Json;
using chunk_json::OrderedJson;

// The pointer is borrowed from the batch, so replacing the batch can free the applicant behind it.
ApplicantData* LaborExchangeProvider::GetApplicant(std::string_view id) const {
    for (const auto& applicant : _applicants)
        if (applicant->Id == id) return applicant.get();
    return nullptr;
}

void LaborExchangeProvider::AddApplicants(ApplicantList applicants, const LaborExchangeConfig* config) {
    if (!config) throw ArgumentError("Provided LaborExchangeConfig is null!");
    // Batches come from the generator, which makes exactly MaxItemsPerUpdate for the configuration.
    PRECINCT_CHECK(static_cast<std::int64_t>(applicants.size()) <= config->MaxItemsPerUpdate,
                   "The number of provided applicants is greater than MaxItemsPerUpdate");
    // An empty pointer is refused before anything is assigned, because GetApplicant and GetData
    // dereference every entry without a test.
    for (const auto& applicant : applicants)
        if (!applicant) throw framework::ArgumentNullError("applicants");
    _config = config;
    _applicants = std::move(applicants);
    Raise();
}

// Moves the configuration only and raises nothing; until AddApplicants runs, the new configuration
// stands beside the old batch.
void LaborExchangeProvider::UpdateLaborExchangeVersion() { _config = NextLaborExchangeConfig(_resolver, _config); }

std::optional<std::string> LaborExchangeProvider::GetData() const {
    OrderedJson applicants = OrderedJson::array();
    for (const auto& applicant : _applicants) applicants.push_back(ApplicantToJson(*applicant));
    OrderedJson save = OrderedJson::object();
    save["LaborExchangeId"] = _config ? OrderedJson(_config->Id) : OrderedJson(nullptr);
    save["Applicants"] = std::move(applicants);
    return save.dump();
}

void LaborExchangeProvider::SetData(const std::optional<std::string>& jsonData) {
    LaborExchangeSave save;
    // The batch is built in a local list, so an exception from a bad record leaves the present
    // batch and configuration in place and raises no signal.
    ApplicantList loaded = chunk_json::InContext("Chunk " + _key, [&] {
        const Json value = chunk_json::Parse(jsonData);
        chunk_json::RequireObject(value);
        chunk_json::Read(value, "LaborExchangeId", save.LaborExchangeId);
        ApplicantList applicants;
        const Json* list = chunk_json::FindArray(value, "Applicants");
        if (!list) return applicants;
        std::set<std::string> ids;
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto applicant = std::make_shared<ApplicantData>(chunk_json::InContext(
                "Applicants[" + std::to_string(i) + "]", [&] { return ApplicantFromJson((*list)[i]); }));
            applicant->Config = _configManager.GetAll().FindAs<ApplicantConfig>(applicant->ConfigId);
            // The id is recorded only once the kind is found. If two records share an id and the
            // first has an unknown kind, the second is still kept; if both kinds are known, the
            // first wins.
            if (!applicant->Config || !ids.insert(applicant->Id).second) {
                _log.Warning("[Labor]: the saved applicant " + applicant->Id + " of kind " + applicant->ConfigId +
                             " is not in the configuration or is saved twice; it is dropped");
                continue;
            }
            applicant->FluffData.FillPaths();
            applicants.push_back(std::move(applicant));
        }
        return applicants;
    });
    _applicants = std::move(loaded);
    // A saved id that the resolver does not know leaves no configuration, but the loaded
    // applicants stay.
    _config = save.LaborExchangeId ? _resolver.GetLaborExchangeById(*save.LaborExchangeId) : nullptr;
    Raise();
}

}  // namespace precinct::model
