/*
 * Turns a typed number into a new experience or energy value for every officer and then saves.
 * Both input handlers go through Apply, which parses the text once, works out a target for each
 * officer, bounds it and writes it through the provider. Text that does not parse changes nothing.
 */
#include "cheats/classes/UpdateOfficersExperienceCheat.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace precinct::cheats {

namespace {

struct TypedNumber {
    bool Relative = false;
    std::int32_t Value = 0;
};

std::optional<TypedNumber> Parse(std::string_view text) {
    TypedNumber number;
    // A leading sign makes the number a change, so "-5" takes 5 away and can never mean a value of
    // minus five.
    number.Relative = !text.empty() && (text.front() == '+' || text.front() == '-');
    // std::from_chars accepts a minus but not a plus, so the plus is dropped; the minus stays and
    // gives a negative Value.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number.Value);
    // The whole text must be used: "5x", a lone "+" and numbers beyond 32 bits are all refused.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// A maximum of 0 or less counts as no maximum, leaving only the 32-bit limit. With a maximum of
// 100, 95 and "+10" give 105, which becomes 100.
std::int32_t Bounded(std::int64_t value, std::int32_t max) {
    const std::int64_t upper = max > 0 ? max : std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, upper));
}

}  // namespace

framework::CheatClass<UpdateOfficersExperienceCheat> UpdateOfficersExperienceCheat::DescribeCheats() {
    using C = UpdateOfficersExperienceCheat;
    return {.Name = "Officers",
            .Methods = {{&C::OnSetOfficersExperienceInputFieldChange,
                         "inputField_setOfficersExperience",
                         "Apply",
                         {.Group = {"updateOfficersExperience", "Update experience on selected officers"},
                          .Parameters = {{"value", {}}}}},
                        {&C::OnSetOfficersEnergyInputFieldChange,
                         "inputField_setOfficersEnergy",
                         "ApplyEnergy",
                         {.Group = {"updateOfficersEnergy", "Update energy on selected officers"},
                          .Parameters = {{"value", {}}}}}}};
}

void UpdateOfficersExperienceCheat::OnSetOfficersExperienceInputFieldChange(const std::string& value) {
    Apply(value, Field::Experience);
}

void UpdateOfficersExperienceCheat::OnSetOfficersEnergyInputFieldChange(const std::string& value) {
    Apply(value, Field::Energy);
}

void UpdateOfficersExperienceCheat::Apply(const std::string& value, Field field) {
    const auto number = Parse(value);
    if (!number) {
        _log.Error("[CHEATS] You should enter only number!");
        return;
    }
    // Ids are collected first, so the loop that changes officers does not walk the provider's list
    // meanwhile.
    std::vector<std::string> ids;
    for (const auto& officer : _cops.Cops()) ids.push_back(officer->Id);
    if (ids.empty()) return;
    for (const auto& id : ids) {
        const model::CopData* officer = _cops.GetOfficer(id);
        if (!officer) continue;
        if (field == Field::Experience) {
            // Added in 64 bits, so a large change cannot overflow before it is bounded.
            const std::int64_t target =
                number->Relative ? std::int64_t{officer->Experience} + number->Value : number->Value;
            _cops.SetOfficerExperience(id, Bounded(target, officer->MaxExperience));
        } else {
            const auto& energy = officer->EnergyData;
            const std::int64_t target = number->Relative ? std::int64_t{energy.Energy} + number->Value : number->Value;
            _cops.SetOfficerEnergy(id, Bounded(target, energy.MaxEnergy));
        }
    }
    // One save covers all officers; if it fails, the changes stay in memory.
    const auto saved = _saver.Save();
    if (!saved.Ok()) _log.Error("[CHEATS] The officers were changed but not saved: " + saved.Error);
}

}  // namespace precinct::cheats
