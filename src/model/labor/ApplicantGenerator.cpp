/*
 * Builds a batch in two passes: first it draws which applicant kinds are offered, within a cap for
 * each group, then it makes one applicant for each accepted kind. The experience base, the limits
 * and the energy are worked out once between the passes and shared by the whole batch. Kinds and
 * appearances draw from _random in a fixed sequence, so reordering the draws changes what a given
 * random sequence produces. Applicant ids come from _idRandom.
 */
#include "model/labor/ApplicantGenerator.h"

#include <cmath>
#include <limits>

#include "model/ModelErrors.h"
#include "model/config/DesignValues.h"
#include "model/config/LaborConfigs.h"
#include "model/config/OfficerConfigs.h"
#include "model/officers/Guid.h"
#include "platform/log/Check.h"

namespace precinct::model {

namespace {

const std::string& Draw(platform::IRandom& random, const std::vector<std::string>& list) {
    if (list.empty()) throw ArgumentError("Collection is null!");
    // The upper bound is meant to be exclusive, and the check below catches a source that returns
    // the size itself.
    const int index = random.Range(0, static_cast<int>(list.size()));
    PRECINCT_CHECK(index >= 0 && static_cast<std::size_t>(index) < list.size(), "a random index outside the list");
    return list[static_cast<std::size_t>(index)];
}

// Returns one kind for each group at the same index, so an index from PickGroup is valid for both
// kinds and config.ApplicantGroups. A group whose kind is missing throws instead of being skipped,
// which would shift the later indices.
std::vector<const ApplicantConfig*> KindsOf(const framework::IConfigManager& configManager,
                                            const LaborExchangeConfig& config) {
    if (config.ApplicantGroups.empty())
        throw ModelError("Invalid ApplicantGroups Data value. ApplicantGroups is empty or null");
    const auto all = configManager.Get<ApplicantConfig>();
    std::vector<const ApplicantConfig*> kinds;
    for (const auto& group : config.ApplicantGroups) {
        const ApplicantConfig* kind = nullptr;
        for (const ApplicantConfig* candidate : all) {
            if (candidate->Id == group.Key) {
                kind = candidate;
                break;
            }
        }
        if (!kind) throw MissingConfigError("ApplicantConfig with id:" + group.Key + " is not found");
        kinds.push_back(kind);
    }
    return kinds;
}

// ceil((delta + 1) x (coefficient x base)) in single precision, checked into 32 bits.
std::int32_t ApplicantExperience(const ApplicantConfig& kind, std::int32_t base) {
    // For example, delta 0.5, coefficient 0.5 and base 101 give 1.5 x 50.5 = 75.75, rounded up to
    // 76.
    const float value = std::ceil((kind.ExperienceDelta + 1.0f) * (kind.MidExpCoeff * static_cast<float>(base)));
    // The upper test uses >= because the largest 32-bit integer, 2147483647, becomes 2147483648 as
    // a float, which no longer fits. The lower limit is exact as a float, so it is allowed.
    // Converting a value outside the range would be undefined behaviour.
    if (!std::isfinite(value) || value < static_cast<float>(std::numeric_limits<std::int32_t>::min()) ||
        value >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        throw ModelError("The applicant kind " + kind.Id + " gives an experience out of range");
    return static_cast<std::int32_t>(value);
}

}  // namespace

const FluffSetConfig& RequireFluffSet(const framework::IConfigManager& configManager, std::string_view id) {
    const auto* set = configManager.GetAll().FindAs<FluffSetConfig>(id);
    if (!set) throw MissingConfigError("There is no fluffConfig with id:" + std::string(id));
    return *set;
}

std::size_t ApplicantGenerator::PickGroup(const std::vector<const ApplicantConfig*>& kinds) {
    // A single kind needs no choice and uses up no random number.
    if (kinds.size() == 1) return 0;
    float total = 0;
    for (const ApplicantConfig* kind : kinds) total += kind->Weight;
    const float r = _random.Range(0.0f, total);
    float running = 0;
    // Weights 1, 2, 1 total 4; a draw of 2.5 passes the running sum 1 and stops at 3, so index 1
    // is picked. The last group is not tested but is the fallback, which also covers a draw equal
    // to the total or a rounding gap in the sums.
    for (std::size_t group = 0; group + 1 < kinds.size(); ++group) {
        running += kinds[group]->Weight;
        if (running > r) return group;
    }
    return kinds.size() - 1;
}

ApplicantList ApplicantGenerator::GenerateLaborExchange(const LaborExchangeConfig& config) {
    const std::size_t groups = config.ApplicantGroups.size();
    std::vector<std::vector<const ApplicantConfig*>> picks(groups);
    // With a maximum of zero or less the kinds are not even looked up, and the batch comes out
    // empty.
    if (config.MaxItemsPerUpdate > 0) {
        const auto kinds = KindsOf(_configManager, config);
        int attempts = 0;
        std::int32_t accepted = 0;
        while (accepted < config.MaxItemsPerUpdate) {
            if (attempts > MaxGenerateAttempts)
                throw ModelError("You reached the maximum attempt value. Generator is broken!");
            const std::size_t group = PickGroup(kinds);
            ++attempts;
            // A pick into a full group is thrown away but still counts as an attempt. With caps 2
            // and 1 and a maximum of 5, only three picks can be accepted, and the attempt limit is
            // what ends the loop.
            if (static_cast<std::int64_t>(picks[group].size()) < config.ApplicantGroups[group].Value) {
                picks[group].push_back(kinds[group]);
                ++accepted;
            }
        }
    }

    // The configured median serves only a player without officers; otherwise the average below
    // replaces it.
    std::int32_t base = DesignValues::MedianCopExperience(_configManager);
    const CopList& cops = _copsProvider.Cops();
    if (!cops.empty()) {
        // The sum is 64-bit so that many large values cannot overflow it. The division drops the
        // fraction: 10 and 11 average to 10.
        std::int64_t sum = 0;
        for (const auto& cop : cops) sum += cop->Experience;
        base = static_cast<std::int32_t>(sum / static_cast<std::int64_t>(cops.size()));
    }
    const std::int32_t maxExperience = DesignValues::MaxCopExperience(_configManager);
    const std::int32_t energy = DesignValues::MaxCopEnergy(_configManager);
    const std::int32_t rest = DesignValues::EnergyReplenishTime(_configManager);

    ApplicantList batch;
    // Walking the picks by group, not in the order drawn, is what groups the batch.
    for (const auto& groupPicks : picks)
        for (const ApplicantConfig* kind : groupPicks)
            batch.push_back(MakeApplicant(*kind, base, maxExperience, energy, rest));
    return batch;
}

std::shared_ptr<ApplicantData> ApplicantGenerator::MakeApplicant(const ApplicantConfig& kind, std::int32_t base,
                                                                 std::int32_t maxExperience, std::int32_t energy,
                                                                 std::int32_t rest) {
    const FluffSetConfig& set = RequireFluffSet(_configManager, Draw(_random, kind.FluffSet));
    auto applicant = std::make_shared<ApplicantData>();
    applicant->Id = NewGuidText(_idRandom);
    applicant->Experience = ApplicantExperience(kind, base);
    applicant->MaxExperience = maxExperience;
    applicant->FluffData = GenerateFluffSetData(set);
    applicant->EnergyData = {energy, energy, rest};
    applicant->ConfigId = kind.Id;
    // Points at the configuration's own object, not a copy, so that object must outlive the
    // applicant's use of it.
    applicant->Config = &kind;
    return applicant;
}

// Each list takes one draw, even a list with a single entry, so an applicant uses the same number
// of draws whatever the list sizes. FillPaths comes after all parts are set.
FluffSetData ApplicantGenerator::GenerateFluffSetData(const FluffSetConfig& config) {
    FluffSetData fluff;
    fluff.Face = Draw(_random, config.FaceFilename);
    fluff.Hair = Draw(_random, config.HairFilename);
    fluff.Eyes = Draw(_random, config.EyesFilename);
    fluff.Nose = Draw(_random, config.NoseFilename);
    fluff.Mouth = Draw(_random, config.MouthFilename);
    fluff.Accessory = Draw(_random, config.AccessoryFilename);
    fluff.Hat = Draw(_random, config.HatFilename);
    fluff.NameLocKey = Draw(_random, config.NameLocKey);
    fluff.SurnameLocKey = Draw(_random, config.SurnameLocKey);
    fluff.BiographyLocKey = Draw(_random, config.BiographyLocKey);
    fluff.FillPaths();
    return fluff;
}

}  // namespace precinct::model
