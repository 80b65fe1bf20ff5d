// The packed locales of the build, read by the game's own serializer.
#include "ShippedContent.h"
#include "framework/localization/LocalizationSerializer.h"

namespace precinct::model::test {

std::vector<ShippedLocale> LoadShippedLocales(const framework::IResourceReader& resources) {
    platform::NullLog quiet;
    const auto source = framework::LocalizationSerializer(quiet).Deserialize(resources.ReadBytes("BinConfigs/Locales"));
    std::vector<ShippedLocale> locales;
    for (const auto& name : source->Locales())
        if (const auto* table = source->Table(name)) locales.emplace_back(name, *table);
    return locales;
}

}  // namespace precinct::model::test
