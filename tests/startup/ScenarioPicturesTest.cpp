// The pictures a scripted run keeps (--shots): the station and the city of its picture days, drawn by
// the software renderer from frames the run drew anyway, checked, and without effect on the model.
#include <gtest/gtest.h>

#ifdef PRECINCT_HAVE_SDL_RENDER

#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shots/PictureChecks.h"
#include "app/shots/PictureFiles.h"
#include "fixtures/TestEnvironment.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/render_sdl/SdlHandles.h"
#include "platform/time/Iso8601.h"
#include "startup/PlayedScenario.h"
#include "startup/scenario/ReproducibleRun.h"
#include "startup/scenario/ScenarioRunner.h"

namespace precinct::startup {
namespace {

using testing::Played;

// Greedy days of a new player, in Russian (its texts are the longer ones, so every text's fit is
// checked where it is tightest).
std::unique_ptr<Played> Play(IScenarioPictures* pictures, int days = 1) {
    auto played = std::make_unique<Played>();
    ScenarioOptions options;
    options.Scenario = "greedy";
    options.Days = days;
    options.Locale = "Russian";
    options.Pictures = pictures;
    testing::PlayOn(*played, options, 3);
    return played;
}

TEST(ScenarioPictures, TheStationAndTheCityOfAPictureDayAreDrawnAndTheRunEndsInTheSameModelAsOneWithout) {
    precinct::testing::TempDir dir;
    platform::NullLog quiet;
    app::PictureFiles files(dir.Path() / "shots", precinct::testing::BinaryDir() / "resources", quiet);
    const auto drawn = Play(&files);
    const auto plain = Play(nullptr);
    ASSERT_TRUE(drawn->Report.Finished) << drawn->Report.Failure;
    ASSERT_TRUE(plain->Report.Finished) << plain->Report.Failure;
    EXPECT_EQ(drawn->Report.Checksum, plain->Report.Checksum);
    EXPECT_EQ(drawn->Report.Frames, plain->Report.Frames);
    EXPECT_TRUE(plain->Report.Pictures.empty());
    EXPECT_EQ(drawn->Report.Pictures, (std::vector<std::string>{"station-day01", "city-day01"}));
    EXPECT_EQ(files.Written().size(), 2u);

    for (const auto& name : drawn->Report.Pictures) {
        SCOPED_TRACE(name);
        const auto file = dir.Path() / "shots" / (name + ".png");
        platform::UniqueSurface loaded{IMG_Load(file.string().c_str())};
        ASSERT_TRUE(loaded) << IMG_GetError();
        platform::UniqueSurface picture{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->w, 540);
        EXPECT_EQ(picture->h, 960);
        EXPECT_GT(app::PointsUnlikeTheCorner(*picture), app::FlatPictureLimit);
    }
}

TEST(ScenarioPictures, APictureOfOneColourOrWithATextOutsideItsFrameIsRefused) {
    precinct::testing::TempDir dir;
    platform::NullLog quiet;
    app::PictureFiles pictures(dir.Path(), precinct::testing::BinaryDir() / "resources", quiet);
    // Stripes over the whole screen: a picture with plenty going on.
    const auto busy = [] {
        platform::DrawList list;
        for (float i = 0; i < 12; ++i) list.Add(platform::RectCommand{{i * 45, 0, 20, 960}, {i / 12, 0.4f, 0.8f, 1}});
        return list;
    };
    const auto text = [](std::string words, platform::Rect area) {
        platform::TextCommand command;
        command.Area = area;
        command.Text = std::move(words);
        command.FontSize = 24;
        return command;
    };
    struct Case {
        const char* Name;
        platform::DrawList Frame;
        std::vector<std::string> Found;  // what the problems start with
    };
    platform::DrawList fits = busy(), spills = busy(), flat;
    fits.Add(text("Patrol", {10, 10, 300, 60}));
    spills.Add(text("A report far too long for its small frame", {10, 10, 80, 20}));
    flat.Add(platform::RectCommand{{0, 0, 540, 960}, {0.2f, 0.2f, 0.2f, 1}});
    const Case cases[] = {
        {"good", fits, {}},
        {"spills", spills, {"the text \"A report far too long for its small frame\" runs outside"}},
        {"flat", flat, {"nearly one flat colour"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto problems = pictures.Keep(c.Name, c.Frame);
        ASSERT_EQ(problems.size(), c.Found.size()) << (problems.empty() ? "" : problems.front());
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_TRUE(problems[i].starts_with(c.Found[i])) << problems[i];
        // Kept whatever the checks say, to be looked at.
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / (std::string(c.Name) + ".png")));
    }
}

// Records what the run asks to keep and refuses the city.
class RefusingPictures final : public IScenarioPictures {
public:
    std::vector<std::string> Keep(const std::string& name, const platform::DrawList& frame) override {
        Texts[name] = frame.Texts().size();
        if (name.starts_with("city")) return {"nearly one flat colour"};
        return {};
    }
    std::map<std::string, std::size_t> Texts;
};

TEST(ScenarioPictures, ARefusedPictureStopsTheRunWithItsName) {
    RefusingPictures pictures;
    const auto played = Play(&pictures, 2);
    EXPECT_FALSE(played->Report.Finished);
    EXPECT_EQ(played->Report.Failure, "the picture city-day01: nearly one flat colour");
    EXPECT_EQ(played->Report.Days.size(), 1u);
    EXPECT_EQ(played->Report.Pictures, (std::vector<std::string>{"station-day01", "city-day01"}));
    // Both frames were screens with their texts, not empty lists.
    EXPECT_GT(pictures.Texts["station-day01"], 0u);
    EXPECT_GT(pictures.Texts["city-day01"], 0u);
}

}  // namespace
}  // namespace precinct::startup

#endif
