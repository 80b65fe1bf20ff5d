#include "startup/flows/ClearDataFlow.h"

#include "framework/save/SaveLayout.h"

namespace precinct::startup {

void ClearDataFlow::Run() {
    const auto save = _preferences.TryGetString(framework::SaveKeys::LocalSaveDataKey);
    platform::PrefsBatch batch;
    batch.DeleteAllFirst = true;
    if (save) batch.Set(ClearedSaveBackupKey, *save);
    _preferences.Apply(std::move(batch));
}

}  // namespace precinct::startup
