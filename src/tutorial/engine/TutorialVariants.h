// The script classes that decide, before their steps, whether and where to begin: each runs the
// shared step loop of TutorialScript from the index it picks.
#pragma once

#include "model/investigations/InvestigationFeature.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/station/PoliceStation.h"
#include "tutorial/engine/TutorialScript.h"

namespace precinct::tutorial {

// The first patrol: a player with exactly one finished day completes it without a step.
class FirstPatrolTutorial final : public TutorialScript {
public:
    FirstPatrolTutorial(TutorialScriptServices services, const model::IPlayerGlobalParameters& profile)
        : TutorialScript(services), _profile(profile) {}

protected:
    platform::Task<> Run(platform::CancellationToken token) override;

private:
    const model::IPlayerGlobalParameters& _profile;
};

// The first build: a station that holds an item above level 1 only shows the last step.
class TutorialBuildStep final : public TutorialScript {
public:
    TutorialBuildStep(TutorialScriptServices services, const model::IPoliceStation& station)
        : TutorialScript(services), _station(station) {}

protected:
    platform::Task<> Run(platform::CancellationToken token) override;

private:
    const model::IPoliceStation& _station;
};

// The first case: when the tutorial case has a finished stage, its window opens and only the last
// step runs. Without steps it completes at once and opens nothing.
class TutorialInvestigationStep final : public TutorialScript {
public:
    static constexpr const char* CaseId = "TutorialInvestigation";
    static constexpr const char* InfoRoute = "Investigation/Info?investigationId=TutorialInvestigation";

    TutorialInvestigationStep(TutorialScriptServices services, const model::IInvestigationFeature& investigations)
        : TutorialScript(services), _investigations(investigations) {}

protected:
    platform::Task<> Run(platform::CancellationToken token) override;

private:
    const model::IInvestigationFeature& _investigations;
};

}  // namespace precinct::tutorial
