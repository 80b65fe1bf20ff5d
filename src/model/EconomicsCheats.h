// The testers' wallet operations: add or empty each currency, then write the whole save.
#pragma once

#include "framework/cheats/CheatClass.h"
#include "framework/save/DataSaver.h"
#include "model/wallet/IWallet.h"
#include "platform/log/Log.h"

namespace precinct::model {

class EconomicsCheats {
public:
    EconomicsCheats(IWallet& wallet, framework::IDataSaver& saver, platform::ILog& log)
        : _wallet(wallet), _saver(saver), _log(log) {}
    static framework::CheatClass<EconomicsCheats> DescribeCheats();

    void AddSoft();
    void ResetSoft();
    void AddHard();
    void ResetHard();

private:
    void Save();

    IWallet& _wallet;
    framework::IDataSaver& _saver;
    platform::ILog& _log;
};

}  // namespace precinct::model
