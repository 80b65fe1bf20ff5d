// The game's audio on the fake backend: every scene plays its music when it loads and a scene change
// fades the new track in; the city's traffic gives way to rain while it rains; the day's result has its
// own music and the day's comes back after it; the music setting at 0 silences music but not sounds;
// and every clip id a template or the code names is in the clip lists, with its file beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "framework/commands/CommandsProcessor.h"
#include "framework/services/sound/SoundService.h"
#include "framework/ui/UiManager.h"
#include "model/station/StationCommands.h"
#include "model/wallet/IWallet.h"
#include "patrol/ambient/Ambient.h"
#include "patrol/ui/ResultWindowViewModel.h"
#include "platform/json/Json.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/tasks/RunDetached.h"
#include "startup/LaunchFixture.h"
#include "startup/SceneHub.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "station/scene/StationScene.h"

namespace precinct::startup {
namespace {

using testing::Launch;

// The source that loops the clip now, or null.
platform::FakeAudioSource* Playing(Launch& launch, std::string_view clip) {
    for (platform::FakeAudioSource* source : launch.audio.Sources())
        if (source->IsPlaying() && source->Loop() && source->Clip() && source->Clip()->Name() == clip) return source;
    return nullptr;
}

// How often the clip was started as a track.
int Starts(Launch& launch, std::string_view clip) {
    int starts = 0;
    for (platform::FakeAudioSource* source : launch.audio.Sources())
        starts += static_cast<int>(std::count(source->Tracks().begin(), source->Tracks().end(), clip));
    return starts;
}

int OneShots(Launch& launch, std::string_view clip) {
    int count = 0;
    for (platform::FakeAudioSource* source : launch.audio.Sources())
        count += static_cast<int>(std::count(source->OneShots().begin(), source->OneShots().end(), clip));
    return count;
}

// The volumes of the clip's track frame by frame while it comes in.
std::vector<float> FadeIn(Launch& launch, std::string_view clip, int frames) {
    std::vector<float> volumes;
    for (int i = 0; i < frames; ++i) {
        launch.Frames(1);
        if (auto* source = Playing(launch, clip)) volumes.push_back(source->Volume());
    }
    return volumes;
}

void ExpectFadeIn(const std::vector<float>& volumes, float target) {
    ASSERT_FALSE(volumes.empty()) << "the track never started";
    EXPECT_LT(volumes.front(), target / 2);
    EXPECT_TRUE(std::is_sorted(volumes.begin(), volumes.end()));
    EXPECT_FLOAT_EQ(volumes.back(), target);
}

void PastTheQuestionnaire(Launch& launch) {
    launch.AnswerTheQuestionnaire();
    launch.Frames(3);
}

TEST(SceneAudio, EachSceneHasItsMusicAndAChangeOfSceneFadesTheNewTrackIn) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    // The loading screen's track played and stopped with its scene; the station's came in.
    EXPECT_EQ(Starts(launch, "music_main"), 1);
    EXPECT_FALSE(Playing(launch, "music_main"));
    EXPECT_EQ(Starts(launch, "music_result"), 0);  // the result window is made hidden
    ASSERT_TRUE(Playing(launch, "music_station"));
    launch.Frames(70);
    EXPECT_FLOAT_EQ(Playing(launch, "music_station")->Volume(), 1.0f);
    PastTheQuestionnaire(launch);

    // To the patrol day: the station's track stops, the day's fades in over a second with the traffic.
    launch.Driver().Click("AppUi/Windows/StationHudViewModel/TopBar/Patrol");
    const auto volumes = FadeIn(launch, "music_city", 90);
    ExpectFadeIn(volumes, 1.0f);
    EXPECT_GE(volumes.size(), 50u);
    EXPECT_FALSE(Playing(launch, "music_station"));
    ASSERT_TRUE(Playing(launch, "ambience_city"));
    EXPECT_FLOAT_EQ(Playing(launch, "ambience_city")->Volume(), 0.6f);

    // Rain takes the ambience over and gives it back to the traffic when it stops.
    auto weather = launch.game->Services().Resolve<ISceneHub>()->TryToResolve<patrol::WeatherActivationController>();
    ASSERT_TRUE(weather);
    weather->SetWeatherView("rain");
    ExpectFadeIn(FadeIn(launch, "ambience_rain", 70), 0.8f);
    EXPECT_FALSE(Playing(launch, "ambience_city"));
    weather->SetWeatherView("sunny");
    ExpectFadeIn(FadeIn(launch, "ambience_city", 70), 0.6f);
    EXPECT_FALSE(Playing(launch, "ambience_rain"));
    EXPECT_TRUE(Playing(launch, "music_city"));

    // The day's result has its track; when it goes, the day's comes back.
    auto& windows = *launch.game->Services().Resolve<framework::IUiManager>();
    platform::RunDetached(windows.ShowInstanceAsync<patrol::GameplayIncidentMatchResultViewModel>(), launch.log);
    ExpectFadeIn(FadeIn(launch, "music_result", 70), 1.0f);
    EXPECT_FALSE(Playing(launch, "music_city"));
    EXPECT_EQ(OneShots(launch, "day_end"), 1);
    const int dayStarts = Starts(launch, "music_city");
    launch.game->Services().Resolve<patrol::GameplayIncidentMatchResultViewModel>()->Close();
    ExpectFadeIn(FadeIn(launch, "music_city", 70), 1.0f);
    EXPECT_EQ(Starts(launch, "music_city"), dayStarts + 1);
    EXPECT_FALSE(Playing(launch, "music_result"));

    // Back at the station: its track again, and only the station's ambience (none) is left.
    launch.Driver().Click("GameplayUi/GameplayUi/TopBar/Station");
    ExpectFadeIn(FadeIn(launch, "music_station", 90), 1.0f);
    EXPECT_FALSE(Playing(launch, "music_city"));
    EXPECT_FALSE(Playing(launch, "ambience_city"));
    for (const auto& line : launch.log.Lines())
        if (line.Text.find("not found in") != std::string::npos || line.Text.find("audio key") != std::string::npos)
            ADD_FAILURE() << line.Text;
}

TEST(SceneAudio, TheMusicSettingAtZeroSilencesMusicButNotSounds) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    PastTheQuestionnaire(launch);
    launch.Frames(70);
    auto& services = launch.game->Services();
    auto& sound = *services.Resolve<framework::ISoundService>();
    auto* music = Playing(launch, "music_station");
    ASSERT_TRUE(music);

    sound.SetMusicVolume(0);
    EXPECT_EQ(music->Volume(), 0.0f);
    EXPECT_TRUE(music->IsPlaying());
    // A button still clicks, and a room built still sounds, at the full sound volume.
    const int clicks = OneShots(launch, "click");
    launch.Driver().Click("AppUi/Windows/StationHudViewModel/TopBar/Staff");
    launch.Frames(2);
    EXPECT_EQ(OneShots(launch, "click"), clicks + 1);
    services.Resolve<model::IWallet>()->AddCurrency("SoftCurrency", framework::CurrencyAmount(5000));
    ASSERT_TRUE(
        services.Resolve<framework::ICommandsProcessor>()->Execute(model::BuyRoomCommand{"room_briefing"}).Ok());
    launch.Frames(2);
    EXPECT_EQ(OneShots(launch, station::StationViewController::BuiltSound), 1);
    for (platform::FakeAudioSource* source : launch.audio.Sources()) {
        if (!source->OneShots().empty()) {
            EXPECT_EQ(source->Volume(), 1.0f);
        }
    }

    // Music on again is heard at once, without a fade.
    sound.SetMusicVolume(1);
    EXPECT_EQ(music->Volume(), 1.0f);
}

// The clip ids of an audio component in a template: sounds for the one-shot and loop kinds, music for
// music and ambience.
void CollectIds(const platform::Json& node, const std::string& where,
                std::set<std::pair<std::string, std::string>>& sounds,
                std::set<std::pair<std::string, std::string>>& music) {
    if (node.contains("components"))
        for (const auto& component : node["components"]) {
            const std::string type = component.value("type", "");
            if (!type.ends_with("AudioComponent")) continue;
            const bool isMusic = type == "MusicAudioComponent" || type == "AmbienceAudioComponent";
            EXPECT_TRUE(component.contains("ids") && !component["ids"].empty()) << where << " " << type;
            for (const auto& id : component.value("ids", platform::Json::array()))
                (isMusic ? music : sounds).insert({id.get<std::string>(), where});
        }
    if (node.contains("children"))
        for (const auto& child : node["children"])
            CollectIds(child, where + "/" + child.value("name", "?"), sounds, music);
}

TEST(SceneAudio, EveryClipIdNamedByATemplateOrTheCodeIsInTheClipListsWithItsFile) {
    const auto resources = precinct::testing::BinaryDir() / "resources";
    const auto clips = resources / "Sounds";
    std::ifstream listFile(clips / "sounds.json");
    ASSERT_TRUE(listFile);
    const platform::Json list = platform::Json::parse(listFile);
    auto listed = [&](const char* kind) {
        std::set<std::string> ids;
        for (const auto& entry : list[kind]) {
            ids.insert(entry["Id"].get<std::string>());
            EXPECT_TRUE(std::filesystem::exists(clips / entry["File"].get<std::string>())) << entry.dump();
        }
        return ids;
    };
    const auto soundIds = listed("sounds");
    const auto musicIds = listed("music");

    std::set<std::pair<std::string, std::string>> sounds, music;
    int templates = 0;
    for (const auto& file : std::filesystem::directory_iterator(resources / "Ui")) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        CollectIds(platform::Json::parse(in), file.path().stem().string(), sounds, music);
        ++templates;
    }
    ASSERT_GT(templates, 0);
    sounds.insert({station::StationViewController::BuiltSound, "StationViewController"});
    // Each scene's music, and the loops and sounds of the patrol and the station, are named somewhere.
    for (const char* track :
         {"music_main", "music_station", "music_city", "music_result", "ambience_city", "ambience_rain"})
        EXPECT_TRUE(std::any_of(music.begin(), music.end(), [&](const auto& m) { return m.first == track; })) << track;
    for (const auto& [id, where] : sounds) EXPECT_TRUE(soundIds.contains(id)) << id << " in " << where;
    for (const auto& [id, where] : music) EXPECT_TRUE(musicIds.contains(id)) << id << " in " << where;
}

}  // namespace
}  // namespace precinct::startup
