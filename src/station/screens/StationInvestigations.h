// What the station screens ask of the investigations: the seam where the case model plugs in
// (ModelInvestigations); the stand-in says there is no investigation anywhere.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/gangs/GangController.h"
#include "model/investigations/InvestigationFeature.h"

namespace precinct::station {

// An active case as one room shows it: its stage running in the room, and whether the case's
// notification points at the room (its freshly finished stage there waits to be looked at).
struct RoomCase {
    std::string InvestigationId;
    std::string LidName;  // the case's name key
    bool Running = false;
    platform::TimeSpan TimeLeft{};  // of the running stage; at or below zero once it is due
    float FullSeconds = 0;          // the running stage's whole duration
    bool Notification = false;
};

// The elapsed share of a running stage, 0..1; a stage of no duration is done.
inline float ElapsedShare(platform::TimeSpan left, float fullSeconds) {
    if (!(fullSeconds > 0)) return 1;
    const double ratio = std::chrono::duration<double>(left).count() / static_cast<double>(fullSeconds);
    return static_cast<float>(1.0 - std::clamp(ratio, 0.0, 1.0));
}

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
    // The active cases, in their order, that have a stage running in the room or a notification for
    // it; none for an empty room id (a stage outside the station runs in no room).
    virtual std::vector<RoomCase> RoomCases(std::string_view) const { return {}; }
    // How many cases may be active at once (the rows a room's window lists).
    virtual std::int32_t MaxInvestigations() const { return 0; }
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
    std::vector<RoomCase> RoomCases(std::string_view roomId) const override {
        std::vector<RoomCase> cases;
        if (roomId.empty()) return cases;
        for (const auto& id : _feature.GetActiveInvestigations()) {
            RoomCase entry;
            entry.InvestigationId = id;
            if (auto stage = _feature.HasActiveStage(id); stage && stage->RoomId == roomId) {
                entry.Running = true;
                entry.TimeLeft = stage->TimeLeft;
                entry.FullSeconds = stage->Action ? _feature.GetActionFullTime(*stage->Action) : 0;
            }
            std::optional<std::string> room;
            entry.Notification = _feature.HasNotification(id, &room) && room == roomId;
            if (!entry.Running && !entry.Notification) continue;
            if (const auto* config = _feature.GetConfig(id)) entry.LidName = config->LidName;
            cases.push_back(std::move(entry));
        }
        return cases;
    }
    std::int32_t MaxInvestigations() const override { return _feature.GetMaxPossibleInvestigations(); }

private:
    model::IInvestigationFeature& _feature;
    model::GangController& _gangs;
};

}  // namespace precinct::station
