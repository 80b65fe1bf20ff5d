/*
 * Keeps at most one gang record and settles it against the clock before it is read, extended or
 * saved. The public calls go through Choose, which keeps, replaces or drops the record; a record
 * from the save is chosen again as soon as it is stored.
 */
#include "model/gangs/GangController.h"

#include "model/ModelErrors.h"
#include "model/save/ChunkJson.h"

namespace precinct::model {

void GangController::Choose() const {
    if (_configManager.GetAll().Empty()) return;
    const platform::UtcTime now = _gTime.Now();
    // A record whose gang still runs keeps its finished cases. Only the configuration link is set
    // again, since a record read from the save has none.
    if (_current) {
        const auto* config = _configManager.GetAll().FindAs<GangConfig>(_current->Id);
        if (config && config->IsRunningAt(now)) {
            _current->Config = config;
            return;
        }
    }
    // The id is copied because the reset destroys the record and the log line below still needs
    // it.
    const std::optional<std::string> before = _current ? std::optional(_current->Id) : std::nullopt;
    _current.reset();
    for (const auto* config : _configManager.Get<GangConfig>()) {
        if (!config->IsRunningAt(now)) continue;
        _current = GangData{config->Id, {}, config};
        break;
    }
    if (before)
        _log.Info("[Gangs] the gang " + *before + " is over; current gang: " + (_current ? _current->Id : "none"));
}

// The pointer aims at the held record, so do not keep it: a later call may find the gang over and
// destroy what it points to.
const GangData* GangController::GetCurrentGang() {
    Choose();
    return _current ? &*_current : nullptr;
}

void GangController::FinishGangInvestigation(const std::string& investigationId) {
    Choose();
    if (!_current) throw InvalidOperationError("There is no current gang to finish " + investigationId + " for");
    _current->FinishInvestigationsIds.push_back(investigationId);
}

std::optional<std::string> GangController::GetData() const {
    Choose();
    if (!_current) return std::nullopt;
    chunk_json::OrderedJson json = chunk_json::OrderedJson::object();
    json["Id"] = _current->Id;
    json["FinishInvestigationsIds"] = _current->FinishInvestigationsIds;
    return json.dump();
}

void GangController::SetData(const std::optional<std::string>& jsonData) {
    std::optional<GangData> loaded = chunk_json::InContext("Chunk " + _key, [&]() -> std::optional<GangData> {
        if (!jsonData || *jsonData == "null") return std::nullopt;
        const chunk_json::Json value = chunk_json::Parse(jsonData);
        chunk_json::RequireObject(value);
        GangData data;
        chunk_json::Read(value, "Id", data.Id);
        chunk_json::Read(value, "FinishInvestigationsIds", data.FinishInvestigationsIds);
        return data;
    });
    // Assigned only after the whole text was read, so a chunk that throws leaves the held record
    // untouched.
    _current = std::move(loaded);
    Choose();
}

}  // namespace precinct::model
