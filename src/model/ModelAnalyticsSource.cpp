/*
 * Answers analytics queries straight from the model's services, keeping no copy of the values.
 */
#include "model/ModelAnalyticsSource.h"

namespace precinct::model {

std::optional<framework::AnalyticsProfile> ModelAnalyticsSource::Profile() const {
    const PlayerGlobalParameters* data = _profile.Data();
    // Absent profile data gives an empty optional, not a profile of zeros.
    if (!data) return std::nullopt;
    return framework::AnalyticsProfile{data->FinishedDays, data->RegDate, data->TotalPaid, data->IsPayer,
                                       static_cast<float>(data->Playtime)};
}

std::string ModelAnalyticsSource::CurrencyAmount(std::string_view currencyId) const {
    return _wallet.GetCurrencyAmount(std::string(currencyId)).str();
}

std::vector<std::int32_t> ModelAnalyticsSource::OfficerExperience() const {
    std::vector<std::int32_t> experience;
    // One entry per officer, in the order of Cops(); no officers gives an empty list.
    for (const auto& cop : _cops.Cops()) experience.push_back(cop->Experience);
    return experience;
}

}  // namespace precinct::model
