#include "startup/scenario/PlaythroughChecks.h"

#include <memory>
#include <variant>

#include "model/config/StationConfigs.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/time/Iso8601.h"
#include "startup/ApplicationController.h"
#include "startup/Game.h"
#include "startup/scenario/ReproducibleRun.h"

namespace precinct::startup {
namespace {

constexpr std::string_view SaveKey = "local_player_save";
// What a run reads from the preferences: the save, its version and backup, and the language.
constexpr std::string_view CopiedKeys[] = {SaveKey, "local_player_profile_version", "local_player_backup",
                                           "SavedLanguage"};
constexpr int ReloadFrameLimit = 60 * 30;

// Keeps the error lines of the fresh run and drops the rest: its start-up is the original's again.
class ErrorsOnly final : public platform::ILog {
public:
    void Write(platform::LogLevel level, std::string_view text) override {
        if (level == platform::LogLevel::Error) Errors.emplace_back(text);
    }
    std::vector<std::string> Errors;
};

// The chunks of a stored save as the game reads them: chunk key to its JSON text. The profile's
// clock fields are dropped.
std::map<std::string, nlohmann::json> Chunks(const std::optional<std::string>& save) {
    std::map<std::string, nlohmann::json> chunks;
    if (!save) return chunks;
    const auto map = nlohmann::json::parse(*save, nullptr, false);
    if (!map.is_object()) return chunks;
    for (const auto& [key, text] : map.items()) {
        nlohmann::json chunk = text.is_string() ? nlohmann::json::parse(text.get<std::string>(), nullptr, false) : text;
        if (key == "SHARED" && chunk.is_object()) {
            chunk.erase("LastSaveDate");
            chunk.erase("Playtime");
        }
        chunks[key] = std::move(chunk);
    }
    return chunks;
}

// The timers of a TIMERS chunk but those started from `start` on (the text has a fixed width, so it
// orders as the times do).
nlohmann::json WithoutTimersStartedFrom(const nlohmann::json& timers, platform::UtcTime start) {
    if (!timers.is_array()) return timers;
    const std::string from = platform::FormatIso8601(start);
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& timer : timers)
        if (!(timer.is_object() && timer.value("StartDateTime", "") >= from)) kept.push_back(timer);
    return kept;
}

}  // namespace

bool LooksLikeKey(std::string_view text) {
    if (text.size() < 4 || !text.starts_with("Lid")) return false;
    for (const char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

void CheckingRenderBackend::Report(std::string problem) {
    if (_reported.insert(problem).second) _problems.push_back(std::move(problem));
}

void CheckingRenderBackend::Submit(const platform::DrawList& frame) {
    if (_next) _next->Submit(frame);
    if (!_inspect) return;
    _inspect = false;
    ++_inspected;
    for (const auto& command : frame.Commands()) {
        if (const auto* sprite = std::get_if<platform::SpriteCommand>(&command)) {
            if (sprite->Path.empty() || _seenSprites.contains(sprite->Path)) continue;
            _seenSprites.insert(sprite->Path);
            std::error_code error;
            if (!std::filesystem::is_regular_file(_resources / (sprite->Path + ".png"), error))
                Report("sprite " + sprite->Path);
        } else if (const auto* text = std::get_if<platform::TextCommand>(&command)) {
            if (LooksLikeKey(text->Text)) Report("text key " + text->Text);
        }
    }
}

std::vector<std::string> Unbought(const framework::IConfigManager& config, const model::IPoliceStation& station) {
    std::vector<std::string> missing;
    for (const auto* room : config.Get<model::RoomConfig>())
        if (!station.GetRoom(room->Id)) missing.push_back(room->Id);
    for (const auto* item : config.Get<model::RoomItemConfig>())
        if (!station.GetItem(item->Id)) missing.push_back(item->Id);
    return missing;
}

ReloadOutcome ReloadAndCompare(const platform::IPreferences& source, const ReloadSetup& setup) {
    ReloadOutcome outcome;
    platform::MemoryPreferences copy;
    platform::PrefsBatch batch;
    for (const auto key : CopiedKeys)
        if (auto value = source.TryGetString(key)) batch.Set(std::string(key), std::move(*value));
    copy.Apply(std::move(batch));

    // A save never migrated (a new player's, before its first restart) goes through the migration
    // chain on this load, which adds the labour exchange's timers it lacks, started during the load.
    const bool unversioned = !source.HasKey("local_player_profile_version");
    ErrorsOnly log;
    FrameSteppedClocks clocks(setup.Now);
    {
        GameOptions options;
        options.Log = &log;
        options.Preferences = &copy;
        options.ResourcesDir = setup.ResourcesDir;
        options.UtcClock = &clocks.Utc();
        options.SteadyClock = &clocks.Steady();
        options.RandomSeed = setup.RandomSeed;
        options.IdSeed = setup.IdSeed;
        options.FastThread = false;
        options.Overrides.Tutorials = false;  // the chunk "TUTORIAL" is compared, not played
        Game game(std::move(options));
        clocks.Attach(game.Listener());
        for (int frame = 0; frame < ReloadFrameLimit && !outcome.Loaded; ++frame) {
            clocks.OnFrame(1.0f / 60.0f);
            clocks.OnLateFrame(1.0f / 60.0f);
            outcome.Loaded = game.IsStartupDone() &&
                             !game.Services().Resolve<ApplicationController>()->IsFlowRunning() &&
                             game.World().FindScene("Station") != nullptr;
        }
    }
    outcome.Errors = std::move(log.Errors);
    const auto before = Chunks(source.TryGetString(SaveKey));
    const auto after = Chunks(copy.TryGetString(SaveKey));
    std::set<std::string> keys;
    for (const auto& [key, chunk] : before) keys.insert(key);
    for (const auto& [key, chunk] : after) keys.insert(key);
    for (const auto& key : keys) {
        const auto a = before.find(key);
        const auto b = after.find(key);
        if (a == before.end() || b == after.end()) {
            outcome.Differ.push_back(key);
            continue;
        }
        nlohmann::json reloaded = b->second;
        if (key == "TIMERS" && unversioned) reloaded = WithoutTimersStartedFrom(reloaded, setup.Now);
        if (a->second != reloaded) outcome.Differ.push_back(key);
    }
    return outcome;
}

}  // namespace precinct::startup
