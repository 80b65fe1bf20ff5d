// The labour exchange: its current configuration and batch of applicants, a change event and the save
// chunk "LABOR_EXCHANGE".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/save/SaveDataProvider.h"
#include "model/labor/LaborExchangeResolver.h"
#include "model/officers/ApplicantData.h"
#include "platform/log/Log.h"
#include "platform/scene/Signal.h"

namespace precinct::model {

using ApplicantList = std::vector<std::shared_ptr<ApplicantData>>;

class ILaborExchangeProvider {
public:
    virtual ~ILaborExchangeProvider() = default;
    virtual platform::Signal<>& OnLaborExchangeChanged() = 0;
    // In batch order; hired applicants stay in it.
    virtual const ApplicantList& Applicants() const = 0;
    // The applicant of that id, or null.
    virtual ApplicantData* GetApplicant(std::string_view id) const = 0;
    // Null before the first refresh.
    virtual const LaborExchangeConfig* Config() const = 0;
    // Replaces the batch and the configuration, then raises. A null configuration ("Provided
    // LaborExchangeConfig is null!") is refused, changing nothing; more applicants than it allows is a
    // broken invariant (InvariantError), also changing nothing.
    virtual void AddApplicants(ApplicantList applicants, const LaborExchangeConfig* config) = 0;
    // Moves to the first configuration when there is none, else to the next one.
    virtual void UpdateLaborExchangeVersion() = 0;
};

class LaborExchangeProvider final : public ILaborExchangeProvider, public framework::ISaveDataProvider {
public:
    LaborExchangeProvider(const framework::IConfigManager& configManager,
                          const ILaborExchangeResolver& laborExchangeResolver, platform::ILog& log)
        : _configManager(configManager), _resolver(laborExchangeResolver), _log(log) {}

    platform::Signal<>& OnLaborExchangeChanged() override { return _onLaborExchangeChanged; }
    const ApplicantList& Applicants() const override { return _applicants; }
    ApplicantData* GetApplicant(std::string_view id) const override;
    const LaborExchangeConfig* Config() const override { return _config; }
    void AddApplicants(ApplicantList applicants, const LaborExchangeConfig* config) override;
    void UpdateLaborExchangeVersion() override;

    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override;
    // Reads and links every applicant (one whose kind is gone from the configuration is dropped with a
    // warning), replaces the batch, takes the saved configuration (none when it is gone) and raises.
    void SetData(const std::optional<std::string>& jsonData) override;

private:
    void Raise() { _onLaborExchangeChanged.RaiseLogged(_log); }

    const framework::IConfigManager& _configManager;
    const ILaborExchangeResolver& _resolver;
    platform::ILog& _log;
    const std::string _key = "LABOR_EXCHANGE";
    ApplicantList _applicants;
    const LaborExchangeConfig* _config = nullptr;
    platform::Signal<> _onLaborExchangeChanged;
};

}  // namespace precinct::model
