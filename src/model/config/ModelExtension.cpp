/*
 * Reads design values with a fallback, and checks prices and durations before the model uses them.
 * The readers look up a MetaConfig by name and return the caller's default when there is no entry.
 * Time values continue through SecondsToTimeSpan, which throws on numbers it cannot convert.
 */
#include "model/config/ModelExtension.h"

#include <cmath>

#include "model/ModelErrors.h"
#include "model/config/CurrencyConfigs.h"

namespace precinct::model::ModelExtension {

std::int32_t GetDesignInt(const framework::IConfigManager& configManager, std::string_view variableName,
                          std::int32_t defaultValue) {
    const auto* config = configManager.Get<framework::MetaConfig>(variableName);
    return config ? config->GetInt(defaultValue) : defaultValue;
}

std::optional<std::string> GetDesignString(const framework::IConfigManager& configManager,
                                           std::string_view variableName, std::optional<std::string> defaultValue) {
    const auto* config = configManager.Get<framework::MetaConfig>(variableName);
    // An entry without a value counts as missing; an entry holding an empty string does not.
    if (!config || !config->Value) return defaultValue;
    return config->Value;
}

platform::TimeSpan GetDesignTimeSpan(const framework::IConfigManager& configManager, std::string_view variableName,
                                     platform::TimeSpan defaultValue) {
    const auto* config = configManager.Get<framework::MetaConfig>(variableName);
    if (!config) return defaultValue;
    // The default goes to GetFloat as float seconds, so a default that comes back this way is
    // rounded to float precision and whole milliseconds, unlike the exact one returned above.
    const double defaultSeconds = std::chrono::duration<double>(defaultValue).count();
    const float seconds = config->GetFloat(static_cast<float>(defaultSeconds));
    return SecondsToTimeSpan(seconds, "Design value " + std::string(variableName));
}

const CurrencyCostConfig& RequirePrice(const CurrencyCostConfig* price, std::string_view owner) {
    if (!price) throw MissingConfigError(std::string(owner) + " has no price");
    // Zero passes, so a price of 0 is valid.
    if (price->Amount < 0)
        throw MissingConfigError(std::string(owner) + " has the price " + price->Id + " with a negative amount");
    return *price;
}

bool HasEnough(const IWallet& wallet, const CurrencyCostConfig& costConfig) {
    return wallet.HasEnough(costConfig.CurrencyId, CurrencyAmount(costConfig.Amount));
}

}  // namespace precinct::model::ModelExtension

namespace precinct::model {

platform::TimeSpan SecondsToTimeSpan(double seconds, std::string_view what) {
    constexpr double Limit = 1e11;  // about 3000 years, well inside the tick range
    // The finite test is needed for NaN, which compares false with Limit. The bound also keeps the
    // product below within llround's range.
    if (!std::isfinite(seconds) || std::fabs(seconds) > Limit)
        throw ArgumentError(std::string(what) + ": " + std::to_string(seconds) + " seconds is not a usable duration");
    // Rounds to whole milliseconds: 2.5004 seconds becomes 2500 ms.
    return std::chrono::duration_cast<platform::TimeSpan>(std::chrono::milliseconds(std::llround(seconds * 1000.0)));
}

}  // namespace precinct::model
