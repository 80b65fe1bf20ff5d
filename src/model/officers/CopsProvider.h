// The player's officers: the owned-officer limit, checked changes of energy and experience, a change
// event by officer id and the save chunk "OFFICERS".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/SaveDataProvider.h"
#include "model/config/Resolvers.h"
#include "model/officers/OfficerData.h"
#include "platform/log/Log.h"
#include "platform/scene/Signal.h"

namespace precinct::model {

using CopList = std::vector<std::shared_ptr<CopData>>;

class ICopsProvider {
public:
    virtual ~ICopsProvider() = default;
    // Raised with the officer's id after each change, removal included.
    virtual platform::Signal<const std::string&>& OnOfficerDataChanged() = 0;
    // Loaded order, then additions at the end. The list object stays the same for the provider's life.
    virtual const CopList& Cops() const = 0;
    // The design value "MaxOwnedCops", read on every call.
    virtual std::int32_t MaxOwnedCops() const = 0;
    // The first officer of that id, or null.
    virtual const CopData* GetOfficer(std::string_view id) const = 0;
    // Each of these fails with "Officer with id:<id> does not exist" for an unknown id; none clamps.
    virtual void SetOfficerEnergy(const std::string& id, std::int32_t amount) = 0;
    virtual void AddOfficerEnergy(const std::string& id, std::int32_t amount) = 0;
    virtual void RemoveOfficerEnergy(const std::string& id, std::int32_t amount) = 0;
    // Writes the energy as given and raises nothing: the end-of-day reward spends energy this way,
    // leaving the events to the experience it pays.
    virtual void WriteOfficerEnergyQuietly(const std::string& id, std::int32_t energy) = 0;
    virtual void SetOfficerExperience(const std::string& id, std::int32_t amount) = 0;
    virtual void AddOfficerExperience(const std::string& id, std::int32_t amount) = 0;
    // Appends the officer itself; refused at the limit or for an id present already.
    virtual void AddNewOfficer(std::shared_ptr<CopData> newOfficer) = 0;
    virtual void RemoveOfficer(const std::string& id) = 0;
};

class CopsProvider final : public ICopsProvider, public framework::ISaveDataProvider {
public:
    CopsProvider(const IDesignDataResolver& designDataResolver, platform::ILog& log)
        : _designDataResolver(designDataResolver), _log(log) {}

    platform::Signal<const std::string&>& OnOfficerDataChanged() override { return _onOfficerDataChanged; }
    const CopList& Cops() const override { return _cops; }
    std::int32_t MaxOwnedCops() const override { return _designDataResolver.GetMaxOwnedCopsValue(); }
    const CopData* GetOfficer(std::string_view id) const override;
    void SetOfficerEnergy(const std::string& id, std::int32_t amount) override;
    void AddOfficerEnergy(const std::string& id, std::int32_t amount) override;
    void RemoveOfficerEnergy(const std::string& id, std::int32_t amount) override;
    void WriteOfficerEnergyQuietly(const std::string& id, std::int32_t energy) override;
    void SetOfficerExperience(const std::string& id, std::int32_t amount) override;
    void AddOfficerExperience(const std::string& id, std::int32_t amount) override;
    void AddNewOfficer(std::shared_ptr<CopData> newOfficer) override;
    void RemoveOfficer(const std::string& id) override;

    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override;
    // Reads every officer and recomputes its portrait paths; a bad officer fails the whole chunk before
    // anything changes. Then replaces the list and raises once per officer, in order.
    void SetData(const std::optional<std::string>& jsonData) override;

private:
    CopData& Require(const std::string& id);
    void Raise(const std::string& id) { _onOfficerDataChanged.RaiseLogged(_log, id); }

    const IDesignDataResolver& _designDataResolver;
    platform::ILog& _log;
    const std::string _key = "OFFICERS";
    CopList _cops;
    platform::Signal<const std::string&> _onOfficerDataChanged;
};

}  // namespace precinct::model
