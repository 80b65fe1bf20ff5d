/*
 * Keeps the officers in one vector, searched by id from the front, and reports changes through
 * Raise. The changes by id go through Require, which throws for an unknown id before anything is
 * written. AddNewOfficer and SetData are the two ways in, and both keep ids unique, which the
 * first-match searches rely on. GetData and SetData carry the list to and from its chunk text.
 */
#include "model/officers/CopsProvider.h"

#include <algorithm>
#include <set>

#include "model/ModelErrors.h"
#include "model/officers/OfficerJson.h"

namespace precinct::model {

const CopData* CopsProvider::GetOfficer(std::string_view id) const {
    for (const auto& cop : _cops)
        if (cop->Id == id) return cop.get();
    return nullptr;
}

CopData& CopsProvider::Require(const std::string& id) {
    for (const auto& cop : _cops)
        if (cop->Id == id) return *cop;
    throw ModelError("Officer with id:" + id + " does not exist");
}

void CopsProvider::SetOfficerEnergy(const std::string& id, std::int32_t amount) {
    CopData& cop = Require(id);
    if (amount < 0) throw ArgumentError("You are not able to setup negative energy amount");
    cop.EnergyData.Energy = amount;
    // Raised even when the new amount equals the old one, whereas adding or removing 0 logs a
    // warning and raises nothing.
    Raise(id);
}

void CopsProvider::AddOfficerEnergy(const std::string& id, std::int32_t amount) {
    CopData& cop = Require(id);
    if (amount < 0) throw ArgumentError("You trying to add negative energy amount");
    if (amount == 0) {
        _log.Warning("You trying to add 0 energy");
        return;
    }
    cop.EnergyData.Energy += amount;
    Raise(id);
}

void CopsProvider::RemoveOfficerEnergy(const std::string& id, std::int32_t amount) {
    CopData& cop = Require(id);
    if (amount < 0) throw ArgumentError("You trying to remove negative energy amount");
    if (amount == 0) {
        _log.Warning("You trying to remove 0 energy");
        return;
    }
    // There is no floor: removing 5 from 3 leaves -2, so a caller that needs one has to check
    // first.
    cop.EnergyData.Energy -= amount;
    Raise(id);
}

void CopsProvider::WriteOfficerEnergyQuietly(const std::string& id, std::int32_t energy) {
    // Skips the sign check as well as the event; an unknown id still throws.
    Require(id).EnergyData.Energy = energy;
}

void CopsProvider::SetOfficerExperience(const std::string& id, std::int32_t amount) {
    CopData& cop = Require(id);
    if (amount < 0) throw ArgumentError("You are not able to setup negative experience amount");
    cop.Experience = amount;
    Raise(id);
}

void CopsProvider::AddOfficerExperience(const std::string& id, std::int32_t amount) {
    CopData& cop = Require(id);
    if (amount < 0) throw ArgumentError("You trying to add negative experience amount");
    if (amount == 0) {
        _log.Warning("You trying to add 0 experience");
        return;
    }
    cop.Experience += amount;
    Raise(id);
}

void CopsProvider::AddNewOfficer(std::shared_ptr<CopData> newOfficer) {
    if (!newOfficer) throw framework::ArgumentNullError("newOfficer");
    // Compared before the addition, so a limit of 5 admits the fifth officer and refuses the
    // sixth. SetData does not apply the limit.
    if (static_cast<std::int64_t>(_cops.size()) >= MaxOwnedCops())
        throw ModelError("Unable to add new officer:" + newOfficer->Id + ". Reached the maximum limit of cops");
    if (GetOfficer(newOfficer->Id))
        throw ModelError("Unable to add new officer:" + newOfficer->Id + ". Officer is already added");
    // Copied first because the move below leaves newOfficer null.
    const std::string id = newOfficer->Id;
    _cops.push_back(std::move(newOfficer));
    Raise(id);
}

void CopsProvider::RemoveOfficer(const std::string& id) {
    // Throws for an unknown id, so the search below cannot give end(), which erase must not
    // receive.
    Require(id);
    auto it = std::find_if(_cops.begin(), _cops.end(), [&](const auto& cop) { return cop->Id == id; });
    _cops.erase(it);
    // The officer is already gone here, so a listener that looks up the id gets null.
    Raise(id);
}

std::optional<std::string> CopsProvider::GetData() const {
    chunk_json::OrderedJson list = chunk_json::OrderedJson::array();
    for (const auto& cop : _cops) list.push_back(CopToJson(*cop));
    return list.dump();
}

void CopsProvider::SetData(const std::optional<std::string>& jsonData) {
    // Built in a local list, so an exception on the way leaves _cops untouched.
    CopList loaded = chunk_json::InContext("Chunk " + _key, [&] {
        const auto list = chunk_json::Parse(jsonData);
        chunk_json::RequireArray(list);
        CopList cops;
        std::set<std::string> ids;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto cop = std::make_shared<CopData>(
                chunk_json::InContext("[" + std::to_string(i) + "]", [&] { return CopFromJson(list[i]); }));
            // Replaces the saved paths, so a changed folder constant also reaches older saves.
            cop->FluffSetData.FillPaths();
            // The first of two equal ids stays. The second has been parsed by now, so bad data in
            // it still fails the load.
            if (!ids.insert(cop->Id).second) {
                _log.Warning("[Officers]: the save holds officer " + cop->Id + " twice; the second is dropped");
                continue;
            }
            cops.push_back(std::move(cop));
        }
        return cops;
    });
    _cops = std::move(loaded);
    // Walks a copy of the list, because a listener that adds or removes an officer would
    // invalidate iterators into _cops.
    for (const auto& cop : std::vector<std::shared_ptr<CopData>>(_cops)) Raise(cop->Id);
}

}  // namespace precinct::model
