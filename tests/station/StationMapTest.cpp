// The authored station map: the shipped one reads and fits the shipped configuration, every sprite it
// or the station's templates name exists, and a broken map is refused naming what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "fixtures/TestEnvironment.h"
#include "framework/abtests/ABTestConfigs.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/localization/ResourceReader.h"
#include "model/install/ModelEntities.h"
#include "platform/log/Log.h"
#include "station/map/StationMap.h"
#include "station/screens/RoomWindow.h"

namespace precinct::station {
namespace {

std::filesystem::path Resources() { return precinct::testing::BinaryDir() / "resources"; }

// Binary mode keeps the bytes as they are, without newline conversion. A file that cannot be
// opened gives empty text here and no exception.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ShippedConfig {
    // The entity types of all three groups are registered before the load, because the manager
    // reads the rows through the registry. Loading once per test keeps the tests independent of
    // each other.
    ShippedConfig() {
        framework::RegisterConfigEntities(registry);
        framework::RegisterABTestEntities(registry);
        model::RegisterPoliceModelEntities(registry);
        manager.Load(Read(Resources() / "BinConfigs" / "config"), "config");
    }
    // Declared before the manager, which takes the registry and the log in its constructor and so
    // needs both to exist first and to outlive it.
    framework::EntityRegistry registry;
    platform::CaptureLog log;
    framework::ConfigManager manager{registry, log};
};

TEST(StationMap, TheShippedMapFitsTheShippedConfigurationAndEverySpriteItNamesExists) {
    ShippedConfig config;
    const StationMap map = ReadStationMap(Read(Resources() / "Scenes" / "station.json"));
    EXPECT_NO_THROW(CheckStationMap(map, config.manager));
    std::vector<std::string> sprites = map.SpritePaths();
    // Sprites named by the station's templates and by the configuration's icon columns.
    const std::regex named("\"(?:sprite|IconPath|CardIconPath|SmallIconPath)\": *\"([^\"]+)\"");
    for (const char* file : {"Ui/StationHudViewModel.json", "Ui/RoomWindowViewModel.json", "Ui/RoomItemCard.json",
                             "Ui/StaffWindowViewModel.json", "Ui/StaffPopupViewModel.json", "Ui/PoliceOfficerCard.json",
                             "Ui/ApplicantCard.json"}) {
        // The text needs a named variable, since the regex iterators and their matches point into
        // it for the whole loop.
        const std::string text = Read(Resources() / file);
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
            sprites.push_back((*it)[1]);
    }
    // The configuration is searched in its JSON source and not in the loaded binary form, because
    // the pattern works on key names in text.
    const std::string bundle = Read(precinct::testing::SourceDir() / "content" / "config" / "station.json") +
                               Read(precinct::testing::SourceDir() / "content" / "config" / "currencies.json");
    for (std::sregex_iterator it(bundle.begin(), bundle.end(), named), end; it != end; ++it)
        sprites.push_back((*it)[1]);
    // Without this floor, a pattern or path that stopped matching would leave little to check and
    // the loop below would pass for nothing.
    ASSERT_GT(sprites.size(), 40u);
    for (const std::string& sprite : sprites)
        EXPECT_TRUE(std::filesystem::exists(Resources() / (sprite + ".png"))) << sprite;
}

TEST(StationMap, ABrokenMapIsRefusedNamingWhatIsWrong) {
    ShippedConfig config;
    const std::string shipped = Read(Resources() / "Scenes" / "station.json");
    struct Case {
        const char* what;
        std::string from, to;  // one replacement in the shipped text
        const char* message;   // part of the error
    };
    // Each case changes one place in a map that is otherwise valid, so the expected message can
    // only come from that change. Renaming the lockers to the reception, for example, makes the
    // reception appear twice. The area case spans several lines and therefore depends on the
    // file's exact indentation.
    const Case cases[] = {
        {"not JSON", "{", "[", "not"},
        {"no borders", "\"borders\"", "\"bordersX\"", "camera"},
        {"a room twice", "\"room_lockers\"", "\"room_reception\"", "room 'room_reception': is placed twice"},
        {"a room without area", "\"rect\": [\n        0,\n        0,\n        8,",
         "\"rect\": [\n        0,\n        0,\n        0,", "room 'room_lockers'.rect: has no area"},
        {"zoom out of order", "\"defaultZoom\": 9", "\"defaultZoom\": 30", "minZoom <= defaultZoom <= maxZoom"},
        {"a configured room not placed", "\"id\": \"room_forensics\"", "\"id\": \"room_archive\"",
         "room 'room_forensics': is configured but not placed"},
        {"an item in the wrong room", "\"id\": \"item_lockers_coffee\"", "\"id\": \"item_reception_desk\"",
         "item 'item_reception_desk': has two slots"},
        {"a missing level template", "\"Station/Items/ForensicsKit_3\": ", "\"Station/Items/ForensicsKit_9\": ",
         "item 'item_forensics_kit': has no template 'Station/Items/ForensicsKit_3'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = shipped;
        const auto at = text.find(c.from);
        // Guards the cases against edits of the shipped map: once the searched text is gone, the
        // case has to be rewritten. Going on would make replace throw for a position past the end.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        try {
            // Reading and checking share one try block, because some defects show while the text
            // is parsed and others only against the configuration. An exception of another type is
            // not caught and fails the test.
            CheckStationMap(ReadStationMap(text), config.manager);
            ADD_FAILURE() << "accepted";
        } catch (const StationMapError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(RoomWindowFigures, PercentTextsAreRoundedNotCutByFloatingPointNoise) {
    // 0.29f is stored slightly below 0.29, so cutting off the decimals of its exact product with
    // 100 would give 28. 0.125 is stored exactly, which makes 12.5 a true half, and the expected
    // result is the even neighbour 12.
    const std::pair<float, std::int32_t> cases[] = {{0.29f, 29},       {0.05f, 5}, {0.3f, 30},
                                                    {0.44999999f, 45}, {0.f, 0},   {0.125f, 12}};
    for (auto [share, percent] : cases) EXPECT_EQ(PercentOf(share), percent) << share;
}

}  // namespace
}  // namespace precinct::station
