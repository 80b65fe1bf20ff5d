/*
 * Builds the starting model in two passes over the configuration: FindProblems collects texts
 * about what is wrong, then Process writes currencies, rooms, items and officers. Process throws
 * before its first write when there is a problem, so a refused command leaves the model as it was.
 * Both passes pick rows by IsAvailableFromStart, so a new starting condition has to go into both.
 * The second pass leans on the first, for example by dereferencing FluffSetOf without a null check
 * of its own.
 */
#include "model/newplayer/CreateNewPlayer.h"

#include <nlohmann/json.hpp>

#include "model/config/CurrencyConfigs.h"
#include "model/config/DesignValues.h"
#include "model/config/OfficerConfigs.h"
#include "model/config/StationConfigs.h"

namespace precinct::model {

void to_json(nlohmann::ordered_json& json, const CreateNewPlayerCommand&) { json = nlohmann::ordered_json::object(); }

// The first set with a matching Id wins. Null means no such set, which FindProblems turns into a
// problem before Process dereferences the result.
const FluffSetConfig* CreateNewPlayerCommandHandler::FluffSetOf(const PoliceOfficerConfig& officer) const {
    for (const FluffSetConfig* set : _configManager.Get<FluffSetConfig>())
        if (set->Id == officer.FluffSet) return set;
    return nullptr;
}

std::vector<std::string> CreateNewPlayerCommandHandler::FindProblems() const {
    std::vector<std::string> problems;
    // Process asks for the first pool only near its end, when most of the model is written, so an
    // empty list has to be caught here.
    if (_configManager.Get<PatrolPoolConfig>().empty()) problems.push_back("the configuration holds no patrol pool");
    for (const CurrencyConfig* currency : _configManager.Get<CurrencyConfig>())
        if (currency->StartValue < 0)
            problems.push_back("currency " + currency->Id + " starts with the negative amount " +
                               std::to_string(currency->StartValue));
    for (const RoomConfig* room : _configManager.Get<RoomConfig>())
        if (room->IsAvailableFromStart && _station.GetRoom(room->Id))
            problems.push_back("room " + room->Id + " is owned already");
    for (const RoomItemConfig* item : _configManager.Get<RoomItemConfig>()) {
        if (!item->IsAvailableFromStart) continue;
        // The link is tested for null before it is followed, and the text uses RoomId so that an
        // unresolved room can still be named.
        if (!item->Room || !item->Room->IsAvailableFromStart)
            problems.push_back("starting item " + item->Id + " belongs to room " + item->RoomId +
                               ", which a new player does not own");
        if (_station.GetItem(item->Id)) problems.push_back("item " + item->Id + " is owned already");
    }
    // Officers already owned count too. With 2 owned, 3 starting and a limit of 4, the total of 5
    // is a problem; a limit of 5 passes.
    std::int64_t officers = static_cast<std::int64_t>(_copsProvider.Cops().size());
    for (const PoliceOfficerConfig* officer : _configManager.Get<PoliceOfficerConfig>()) {
        if (!officer->IsAvailableFromStart) continue;
        // Counted before the set lookup, so an officer with an unknown set still weighs on the
        // limit.
        ++officers;
        const FluffSetConfig* set = FluffSetOf(*officer);
        if (!set) {
            problems.push_back("starting officer " + officer->Id + " names the appearance set " + officer->FluffSet +
                               ", which is not configured");
            continue;
        }
        const std::pair<const char*, const std::vector<std::string>*> lists[] = {
            {"FaceFilename", &set->FaceFilename},   {"HairFilename", &set->HairFilename},
            {"EyesFilename", &set->EyesFilename},   {"NoseFilename", &set->NoseFilename},
            {"MouthFilename", &set->MouthFilename}, {"AccessoryFilename", &set->AccessoryFilename},
            {"HatFilename", &set->HatFilename},     {"NameLocKey", &set->NameLocKey},
            {"SurnameLocKey", &set->SurnameLocKey}, {"BiographyLocKey", &set->BiographyLocKey}};
        for (const auto& [name, list] : lists) {
            bool usable = !list->empty();
            // One blank entry spoils the whole list, since an empty sprite name would make
            // FillPaths throw. A set shared by two starting officers is reported twice.
            for (const auto& entry : *list) usable = usable && !entry.empty();
            if (!usable) problems.push_back("appearance set " + set->Id + " has an empty or blank " + name);
        }
    }
    if (officers > _copsProvider.MaxOwnedCops())
        problems.push_back(std::to_string(officers) + " officers would pass the owned-officer limit " +
                           std::to_string(_copsProvider.MaxOwnedCops()));
    return problems;
}

void CreateNewPlayerCommandHandler::Process(CreateNewPlayerCommand&, framework::CommandContext&) {
    if (const auto problems = FindProblems(); !problems.empty()) {
        std::string message = "A new player cannot be created:";
        for (const auto& problem : problems) message += "\n  " + problem;
        throw NewPlayerContentError(message);
    }

    _globalParameters.Init();
    for (const CurrencyConfig* currency : _configManager.Get<CurrencyConfig>())
        _wallet.AddCurrency(currency->Id, CurrencyAmount(currency->StartValue));
    // Rooms come before items because each starting item belongs to a starting room, as
    // FindProblems has checked.
    for (const RoomConfig* room : _configManager.Get<RoomConfig>())
        if (room->IsAvailableFromStart) _station.CreateRoom(room->Id);
    for (const RoomItemConfig* item : _configManager.Get<RoomItemConfig>())
        if (item->IsAvailableFromStart) _station.CreateItem(item->Id);

    const std::int32_t maxExperience = DesignValues::MaxCopExperience(_configManager);
    const std::int32_t maxEnergy = DesignValues::MaxCopEnergy(_configManager);
    const std::int32_t rest = DesignValues::EnergyReplenishTime(_configManager);
    for (const PoliceOfficerConfig* officer : _configManager.Get<PoliceOfficerConfig>()) {
        if (!officer->IsAvailableFromStart) continue;
        const FluffSetData appearance = _applicantGenerator.GenerateFluffSetData(*FluffSetOf(*officer));
        // Current and maximum energy are the same value, so a starting officer begins with full
        // energy.
        const EnergyData energy{maxEnergy, maxEnergy, rest};
        // Each addition raises the officer change event, so listeners run before the patrol pool
        // and the investigation states below are set.
        _copsProvider.AddNewOfficer(std::make_shared<CopData>(_idRandom, *officer, appearance, energy, maxExperience));
    }

    _globalParameters.Data()->PatrolPoolId = _resolver.GetFirstPatrolConfig().Id;
    _investigations.CreateStartingStates();
    // Dereferencing PatrolPoolId relies on the assignment two lines up.
    _log.Info("[NewPlayer]: created with pool " + *_globalParameters.Data()->PatrolPoolId);
}

}  // namespace precinct::model
