// The testers' shortcuts through the investigation cases: end the running stage of a case now, or end
// a case with success. Both act on the first active case (the one the case list shows first) and
// write the whole save.
//
// A stage ended by a cheat finishes the ordinary way: its timer is set to end now, so the next timer
// check finishes it through the finish command (results, room slot, experience). The officer's busy
// period of the stage is dropped at once, since nothing is left for it to wait for.
#pragma once

#include "framework/cheats/CheatClass.h"
#include "framework/save/DataSaver.h"
#include "framework/update/TimerService.h"
#include "model/investigations/InvestigationFeature.h"
#include "platform/log/Log.h"

namespace precinct::model {

class InvestigationCheats {
public:
    InvestigationCheats(IInvestigationFeature& feature, framework::ITimerService& timers, framework::IDataSaver& saver,
                        platform::ILog& log)
        : _feature(feature), _timers(timers), _saver(saver), _log(log) {}
    static framework::CheatClass<InvestigationCheats> DescribeCheats();

    // The first active case: its running stage ends now, then its variables get "success".
    void FinishInvestigation();
    // The first active case with a running stage: that stage ends now.
    void FinishStage();

private:
    void EndStageNow(const InvestigationState& state);
    void Save();

    IInvestigationFeature& _feature;
    framework::ITimerService& _timers;
    framework::IDataSaver& _saver;
    platform::ILog& _log;
};

}  // namespace precinct::model
