/*
 * Moves a patrol day forward by adding and removing components on the entities that
 * StateCreateSystem makes. A call starts bare, gets a TimerComponent when IncidentStartSystem
 * schedules it, gains ActiveIncidentComponent once that timer reaches zero, and then reuses the
 * timer as its response window until IncidentDestroySystem removes it. A zero timer therefore
 * means "due" before activation and "expired" after it. The countdowns must run ahead of the
 * systems that test them, and PatrolFinishSystem comes last, ending the day when neither the state
 * nor the call records hold anything open.
 */
#include "patrol/systems/DaySystems.h"

#include <fmt/format.h>

#include "model/patrol/MatchAnalytics.h"
#include "model/reward/GrantPatrolReward.h"
#include "model/signals/GenericSignal.h"

namespace precinct::patrol {

using namespace ecs;
using model::GenericSignal;

void SendCallResult(framework::IAnalyticsService& analytics, const model::PatrolPoolConfig& pool,
                    const model::CallResult& record, const model::CallResultEvaluator* evaluator, float timeFromStart) {
    std::vector<const model::ICopViewData*> officers;
    // These pointers are borrowed from the record's PatrolCops, so the list must not outlive the
    // record.
    for (const auto& cop : record.PatrolCops) officers.push_back(cop.get());
    model::AnalyticExtensions::TrackCallResult(analytics, model::MakeCallReport(pool, record, evaluator),
                                               record.State == model::CallState::Completed, officers, timeFromStart);
}

void StateCreateSystem::Run() {
    GameState& state = AsGameState(_data.World().CurrentSimulating());
    const model::MatchParameters& parameters = _data.Parameters();
    _log.Info("[FILL_STATE] started");
    // The match has to be the first entity created, because the lookups elsewhere count on it
    // having id 0.
    const EntityId match = state.CreateEntity(EntitySpace);
    state.Add(match, MissionComponent{.IsFinished = false, .missionTime = 0});
    _log.Info("[FILL_STATE] Create match " + parameters.Config().Id);
    for (int i = 0; i < static_cast<int>(parameters.Cops().size()); ++i) {
        state.Add(state.CreateEntity(EntitySpace), OfficerComponent{.Index = i});
        _log.Info("[FILL_STATE] Create officer " + parameters.GetCop(i).Id);
    }
    for (int i = 0; i < parameters.CallsCount(); ++i) {
        const EntityId call = state.CreateEntity(EntitySpace);
        state.Add(call, IncidentComponent{.Index = i});
        const model::CallConfig& config = parameters.GetCallConfig(i);
        // The first call has no predecessor to wait for, so it is timed here whatever its
        // StartType, and the first tick already counts it down. Later calls stay without a timer
        // until IncidentStartSystem gives them one.
        if (i == 0) {
            state.Add(call, TimerComponent{.StartValue = config.SecondsAfter, .TimeLeft = config.SecondsAfter});
            _log.Info(fmt::format("[CALLS] Call {0} will start after {1:.1f}", config.Id, config.SecondsAfter));
        }
        _log.Info("[FILL_STATE] Create incident " + config.Id);
    }
    for (int i = 0; i < static_cast<int>(parameters.Weathers().size()); ++i) {
        const EntityId weather = state.CreateEntity(EntitySpace);
        const auto& define = parameters.Weathers()[static_cast<std::size_t>(i)];
        state.Add(weather, WeatherSetComponent{.Index = i});
        // Weather shares TimerComponent with the calls, so UpdateTimersSystem counts both down in
        // one pass.
        state.Add(weather, TimerComponent{.StartValue = define.TimeToAppear, .TimeLeft = define.TimeToAppear});
        _log.Info("[FILL_STATE] Create weather " + define.Weather->Id);
    }
    _log.Info("[FILL_STATE] finished");
    model::AnalyticExtensions::TrackDayStart(_analytics, model::CopyCops(parameters.Cops()), parameters.DayNumber());
}

void UpdateTimersSystem::Simulate(float delta) {
    for (const auto [id, timer] : Current().GetAll(TimerComponent::Default)) {
        if (timer.TimeLeft <= 0) continue;
        timer.TimeLeft -= delta;
        // Clamping gives an expired timer the exact value 0: with 0.05 left and a delta of 0.1, it
        // ends at 0 and not at -0.05. The component stays on the entity, since other systems read
        // its zero as their trigger.
        if (timer.TimeLeft < 0) timer.TimeLeft = 0;
    }
}

void UpdateMissionTimerSystem::Simulate(float delta) {
    for (const auto [id, mission] : Current().GetAll(MissionComponent::Default)) {
        if (mission.IsFinished) continue;
        mission.missionTime += delta;
        // The result is kept in step every tick, so the reward issued later in the closing tick
        // sees the full length; after that the finished match no longer advances it.
        Data().Result().TotalDayLength = mission.missionTime;
    }
}

void IncidentStartSystem::Simulate(float) {
    GameState& state = Current();
    for (const auto [id, incident] : state.GetAll(IncidentComponent::Default)) {
        // A timer marks a call as already scheduled; without this test its countdown would restart
        // every tick.
        if (state.Has(id, ActiveIncidentComponent::Default) || state.Has(id, TimerComponent::Default)) continue;
        const model::CallConfig& call = Parameters().GetCallConfig(incident.Index);
        // For call 0 this looks up index -1, which matches no entity, so the call counts as having
        // no predecessor.
        const auto previous = EcsExtension::GetCallEntity(state, incident.Index - 1);
        bool schedule = false;
        switch (call.StartType) {
            case model::CallStartType::Start:
                // The previous call must have appeared, and may already be gone. One that is still
                // waiting for its own activation holds this call back.
                schedule = !previous || state.Has(*previous, ActiveIncidentComponent::Default);
                break;
            case model::CallStartType::Answer:
                // Here the previous call's entity must be gone, so being active is not enough.
                // IncidentDestroySystem runs later in the tick, so a call that expires now
                // releases its successor on the next tick.
                schedule = !previous;
                break;
        }
        if (!schedule) continue;
        // This tick's countdown has already run, so the delay loses nothing until the next tick. A
        // SecondsAfter of 0 can still activate in this same tick.
        state.Add(id, TimerComponent{.StartValue = call.SecondsAfter, .TimeLeft = call.SecondsAfter});
        Log().Info(fmt::format("[CALLS] Call {0} will start after {1:.1f}", call.Id, call.SecondsAfter));
    }
}

void IncidentChoiceSystem::Simulate(float delta) {
    GameState& state = Current();
    for (const auto [id, choice] : state.GetAll(ChoiseCallComponent::Default)) {
        choice.TimeToChoise -= delta;
        if (choice.TimeToChoise > 0) continue;
        // The index is copied out first because removing the entity takes the choice component
        // with it. Removal also makes the request fire once.
        const int callIndex = choice.CallIndex;
        state.RemoveEntity(id);
        Log().Info(fmt::format("[CHOICE] Start choice for call {0}", callIndex));
        _controller().StartChoiceForCall(Parameters().GetCallConfig(callIndex).Id);
    }
}

void IncidentActivationSystem::Simulate(float) {
    GameState& state = Current();
    // The flags are indexed by call and sized on the first tick; a changed call count clears them.
    if (_warned.size() != static_cast<std::size_t>(Parameters().CallsCount()))
        _warned.assign(static_cast<std::size_t>(Parameters().CallsCount()), false);
    for (const auto [id, incident] : state.GetAll(IncidentComponent::Default)) {
        if (state.Has(id, ActiveIncidentComponent::Default)) continue;
        auto* timer = state.TryGet(id, TimerComponent::Default);
        if (!timer || timer->TimeLeft > 0) continue;
        const model::CallConfig& call = Parameters().GetCallConfig(incident.Index);
        MissionPointBehaviour* point = Data().FindPoint(call.Point);
        if (!point) {
            if (!_warned[static_cast<std::size_t>(incident.Index)]) Log().Warning("Couldn't find point " + call.Point);
            _warned[static_cast<std::size_t>(incident.Index)] = true;
            // The timer stays at zero, so the point is looked up again on each tick and the call
            // activates as soon as it is found.
            continue;
        }
        const platform::Vec3 at = point->Position();
        state.Add(id, ActiveIncidentComponent{});
        state.Add(id, PositionComponent{.x = at.X, .y = at.Y, .z = at.Z});
        // From here the timer measures the time left to respond. It must be above zero:
        // IncidentDestroySystem runs later in this tick and would expire a call with a
        // ResponseTime of 0 at once.
        timer->StartValue = call.ResponseTime;
        timer->TimeLeft = call.ResponseTime;
        const float time = TimeFromStart();
        Log().Info(fmt::format("Call {0} activated at {1}", call.Id, time));
        auto& record = Data().Result().FinishedMissions.emplace_back(
            std::make_shared<model::CallResult>(call, std::to_string(incident.Index)));
        model::AnalyticExtensions::TrackIncident(
            _analytics, model::MakeCallReport(Parameters().Config(), *record, nullptr), "available", time);
        _signals.Fire(GenericSignal::CallAppear(call));
        _signals.Fire(GenericSignal::CallAppearGeneric());
    }
}

void IncidentDestroySystem::Simulate(float) {
    GameState& state = Current();
    for (const auto [id, incident] : state.GetAll(IncidentComponent::Default)) {
        if (!state.Has(id, ActiveIncidentComponent::Default)) continue;
        // An active call without a timer does not expire here.
        const auto* timer = state.TryGet(id, TimerComponent::Default);
        if (!timer || timer->TimeLeft > 0) continue;
        // Copied before RemoveEntity, because the officers' marks below are matched by this index
        // and the component goes with its entity.
        const int callIndex = incident.Index;
        const model::CallConfig& call = Parameters().GetCallConfig(callIndex);
        const float time = TimeFromStart();
        Log().Info(fmt::format("Incident {0} destroyed at {1}", call.Id, time));
        state.RemoveEntity(id);
        for (const auto [officer, selected] : state.GetAll(SelectedForCallComponent::Default))
            if (selected.IncidentIndex == callIndex) state.Remove(officer, SelectedForCallComponent::Default);
        model::CallResult* record = Data().Result().GetCallResult(call);
        // The record is set to Ignored before the controller is notified and the report is built,
        // so both come after the outcome is settled. Without a record, the notification and the
        // signals still go out.
        if (record) record->State = model::CallState::Ignored;
        _controller().NotifyCallFinished(call.Id);
        if (record)
            model::AnalyticExtensions::TrackIncident(
                _analytics, model::MakeCallReport(Parameters().Config(), *record, nullptr), "ignored", time);
        _signals.Fire(GenericSignal::CallIgnored(call));
        _signals.Fire(GenericSignal::CallIgnoredGeneric());
    }
}

void NotifiersDestroySystem::Simulate(float) {
    GameState& state = Current();
    // Runs after the movement and car systems, so a tag set earlier in the tick can be seen by
    // them but does not reach the next tick.
    for (const auto [id, tag] : state.GetAll(MovementCompletedComponent::Default))
        state.Remove(id, MovementCompletedComponent::Default);
}

void UpdateGlobalAnalyticsParameterSystem::Simulate(float) {
    GameState& state = Current();
    std::int32_t onDuty = 0;
    std::int32_t skill = 0;
    for (const auto [id, officer] : state.GetAll(OfficerComponent::Default)) {
        // An officer counts toward one of the two totals. With Experience 10, 20 and 30 and the
        // second officer in a car, PoliceOnDuty is 1 and SkillAvailable is 40.
        if (state.Has(id, OfficerInCarComponent::Default))
            ++onDuty;
        else
            skill += Parameters().GetCop(officer.Index).Experience;
    }
    _provider.PoliceOnDuty = onDuty;
    _provider.SkillAvailable = skill;
}

bool PatrolFinishSystem::AnythingLeft(const GameState& state) {
    const auto any = [&state](const auto& typeKeeper) {
        for (const auto entry : state.GetAll(typeKeeper)) {
            static_cast<void>(entry);
            return true;
        }
        return false;
    };
    // Calls that have not been scheduled yet own an entity too, so they also keep the day open.
    if (any(CarComponent::Default) || any(IncidentComponent::Default)) return true;
    // A call whose questions are pending or open is not decided yet.
    if (any(WaitForCarIncidentComponent::Default) || any(ChoiseCallComponent::Default)) return true;
    // A record outlives its call's entity, so an undecided outcome has to be looked for here as
    // well.
    for (const auto& record : Data().Result().FinishedMissions)
        if (record->State == model::CallState::Active) return true;
    return false;
}

void PatrolFinishSystem::Simulate(float) {
    GameState& state = Current();
    for (const auto [id, mission] : state.GetAll(MissionComponent::Default)) {
        // The comparison is strict, so a day at exactly 1.0 second goes on. The scan of the state
        // comes last and is skipped while a cheaper test already decides.
        if (mission.IsFinished || !(mission.missionTime > MinimumDayLength) || AnythingLeft(state)) continue;
        // Set before the reward runs, so later ticks skip this match and the reward is not
        // requested twice.
        mission.IsFinished = true;
        Log().Info("mission finished");
        const model::MatchParameters& parameters = Parameters();
        const framework::CommandOutcome reward = _commands.Execute(model::GrantPatrolRewardCommand{
            .DayNumber = parameters.DayNumber(),
            .Result = Data().SharedResult(),
            .PatrolConfig = &parameters.Config(),
            .Cops = parameters.Cops(),
        });
        // A refused reward does not hold up the end of the day: the result screen gets the failed
        // outcome and the closing signal still fires.
        if (!reward.Ok()) Log().Error("The day's reward was not granted: " + reward.Message);
        _controller().ShowResult(reward);
        _signals.Fire(GenericSignal::EndOfTheDay());
    }
}

}  // namespace precinct::patrol
