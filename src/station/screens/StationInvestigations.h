// What the station screens ask of the investigations: the seam where the case model plugs in
// (ModelInvestigations); the stand-in says there is no investigation anywhere.
#pragma once

#include <optional>
#include <string_view>

#include "model/gangs/GangController.h"
#include "model/investigations/InvestigationFeature.h"

namespace precinct::station {

class IStationInvestigations {
public:
    virtual ~IStationInvestigations() = default;
    // A case stage runs, or has finished, in the room (for its badge and progress rows).
    virtual bool HasStageIn(std::string_view roomId) const = 0;
    // Some case has ended and waits for its reward (the HUD's mark).
    virtual bool IsAnyInvestigationComplete() const = 0;
    // The officer works on a case stage (such an officer cannot be fired).
    virtual bool IsOfficerOnCase(std::string_view officerId) const = 0;
    // A gang event runs now (the HUD's gang button).
    virtual bool HasCurrentGang() const { return false; }
    // The case a room's badge stands for: its stage running there, else its finished stage there not
    // yet viewed.
    virtual std::optional<model::RoomInvestigationStage> RoomStage(std::string_view) const { return std::nullopt; }
};

class NoInvestigations final : public IStationInvestigations {
public:
    bool HasStageIn(std::string_view) const override { return false; }
    bool IsAnyInvestigationComplete() const override { return false; }
    bool IsOfficerOnCase(std::string_view) const override { return false; }
};

// The case model behind the seam.
class ModelInvestigations final : public IStationInvestigations {
public:
    ModelInvestigations(model::IInvestigationFeature& feature, model::GangController& gangs)
        : _feature(feature), _gangs(gangs) {}
    bool HasStageIn(std::string_view roomId) const override { return RoomStage(roomId).has_value(); }
    std::optional<model::RoomInvestigationStage> RoomStage(std::string_view roomId) const override {
        return _feature.GetRoomStage(roomId);
    }
    bool IsAnyInvestigationComplete() const override {
        for (const auto& id : _feature.GetActiveInvestigations())
            if (const auto* state = _feature.FindState(id); state && state->IsEnded() && !state->isComplete)
                return true;
        return false;
    }
    bool IsOfficerOnCase(std::string_view officerId) const override {
        for (const auto& id : _feature.GetActiveInvestigations())
            if (auto stage = _feature.HasActiveStage(id); stage && stage->CopId == officerId) return true;
        return false;
    }
    bool HasCurrentGang() const override { return _gangs.GetCurrentGang() != nullptr; }

private:
    model::IInvestigationFeature& _feature;
    model::GangController& _gangs;
};

}  // namespace precinct::station
