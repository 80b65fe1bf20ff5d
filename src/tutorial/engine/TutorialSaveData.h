// The ids of the completed tutorial scripts, and their save chunk "TUTORIAL": a JSON array of the
// ids in the order they were completed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/SaveDataProvider.h"

namespace precinct::tutorial {

class ITutorialData {
public:
    virtual ~ITutorialData() = default;
    // In the order they were added; each id once.
    virtual const std::vector<std::string>& Completed() const = 0;
    virtual bool IsCompleted(std::string_view id) const = 0;
    // False when the id was there already.
    virtual bool AddCompleted(const std::string& id) = 0;
    virtual void RemoveCompleted(std::string_view id) = 0;
    virtual void ClearCompleted() = 0;
};

class TutorialSaveData final : public ITutorialData, public framework::ISaveDataProvider {
public:
    const std::vector<std::string>& Completed() const override { return _completed; }
    bool IsCompleted(std::string_view id) const override;
    bool AddCompleted(const std::string& id) override;
    void RemoveCompleted(std::string_view id) override;
    void ClearCompleted() override { _completed.clear(); }

    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override;
    // Empties the set, then adds the stored ids (a JSON null adds none). Anything but an array of texts
    // is a framework::SaveFormatError.
    void SetData(const std::optional<std::string>& jsonData) override;

private:
    const std::string _key = "TUTORIAL";
    std::vector<std::string> _completed;
};

}  // namespace precinct::tutorial
