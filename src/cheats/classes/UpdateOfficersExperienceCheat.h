// Sets or changes the experience or energy of the station's officers from a typed number: "+5" and
// "-5" change it, "5" sets it. Experience stays within 0 and the officer's maximum, energy within 0 and
// its maximum; the whole save is written after a change.
#pragma once

#include <string>

#include "framework/cheats/CheatClass.h"
#include "framework/save/DataSaver.h"
#include "model/officers/CopsProvider.h"
#include "platform/log/Log.h"

namespace precinct::cheats {

class UpdateOfficersExperienceCheat {
public:
    UpdateOfficersExperienceCheat(model::ICopsProvider& cops, framework::IDataSaver& saver, platform::ILog& log)
        : _cops(cops), _saver(saver), _log(log) {}
    static framework::CheatClass<UpdateOfficersExperienceCheat> DescribeCheats();

    void OnSetOfficersExperienceInputFieldChange(const std::string& value);
    void OnSetOfficersEnergyInputFieldChange(const std::string& value);

private:
    enum class Field { Experience, Energy };
    void Apply(const std::string& value, Field field);

    model::ICopsProvider& _cops;
    framework::IDataSaver& _saver;
    platform::ILog& _log;
};

}  // namespace precinct::cheats
