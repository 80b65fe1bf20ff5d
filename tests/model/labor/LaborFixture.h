// A small labour-exchange configuration: four exchanges whose ids sort ordinally as A, B, C, a, two
// priced applicant kinds, one without price and appearance sets.
#pragma once

#include <vector>

#include "../ModelTestSupport.h"

namespace precinct::model::test {

// Builds the configuration rows of a small labour exchange as JSON, one helper for each kind of
// row, and gathers them into the default set that tests load into a world. Rows refer to each
// other by id: an exchange names applicant kinds with their caps, and a kind names its price and
// appearance sets. Nothing here checks those references, so tests can add rows that point nowhere.
inline Json Exchange(const char* id, int maxItems, std::vector<std::pair<const char*, int>> groups,
                     int adsTimer = 600) {
    Json list = Json::array();
    for (const auto& [kind, cap] : groups) list.push_back({{"Key", kind}, {"Value", cap}});
    return Row("LaborExchangeConfig", id,
               {{"MaxItemsPerUpdate", maxItems}, {"AdsUpdateTimer", adsTimer}, {"ApplicantGroups", list}});
}

// Faces and, by default, hats have two entries, so a draw can be seen in the result. An empty hat
// list makes a set from which no appearance can be drawn.
inline Json FluffSet(const char* id, std::vector<std::string> hats = {"hat1", "hat2"}) {
    return Row("FluffSetConfig", id,
               {{"FaceFilename", {"face1", "face2"}},
                {"HairFilename", {"hair"}},
                {"EyesFilename", {"eyes"}},
                {"NoseFilename", {"nose"}},
                {"MouthFilename", {"mouth"}},
                {"AccessoryFilename", {"acc"}},
                {"HatFilename", hats},
                {"NameLocKey", {"LidN"}},
                {"SurnameLocKey", {"LidS"}},
                {"BiographyLocKey", {"LidB"}}});
}

// The weight is the kind's share in a draw among groups. An empty price id stands for no price.
inline Json Kind(const char* id, double weight, double coeff, double delta, const char* price,
                 std::vector<std::string> fluff = {"fluff_a"}) {
    return Row("ApplicantConfig", id,
               {{"Weight", weight},
                {"MidExpCoeff", coeff},
                {"ExperienceDelta", delta},
                {"FluffSet", fluff},
                {"PriceConfigId", price}});
}

// The exchanges are listed out of id order, so a test can tell sorting from row order. B is the
// one with two groups; x takes 0 to 1 of its draw range and y takes 1 to 4. No exchange here
// offers "bald" or "ghost", whose appearance sets are unusable; a test adds its own exchange to
// reach them.
inline std::vector<Json> LaborRows() {
    return {
        Currency("SoftCurrency"),
        Currency("HardCurrency"),
        Cost("hire_price", "SoftCurrency", 50),
        Cost("hard_hire", "HardCurrency", 10),
        FluffSet("fluff_a"),
        FluffSet("fluff_no_hat", {}),
        Kind("x", 1, 1.5, 0.2, "hire_price"),
        Kind("y", 3, 1, 0, "hard_hire"),
        Kind("free", 1, 1, 0, ""),
        Kind("bald", 1, 1, 0, "hire_price", {"fluff_no_hat"}),
        Kind("ghost", 1, 1, 0, "hire_price", {"nowhere"}),
        Exchange("B", 3, {{"x", 2}, {"y", 1}}),
        Exchange("C", 1, {{"free", 1}}, 30),
        Exchange("A", 1, {{"y", 1}}),
        Exchange("a", 2, {{"x", 2}}),
        Meta("MaxCopExperience", "90"),
        Meta("MaxCopEnergy", "4"),
        Meta("EnergyReplenishTime", "120"),
    };
}

}  // namespace precinct::model::test
