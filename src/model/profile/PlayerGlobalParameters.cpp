/*
 * Converts the player profile to and from the text of its save chunk and owns the one live
 * profile. Init and SetData replace that object, while GetData and DoUpdate change it in place. A
 * pointer obtained from Data() therefore must not be kept across Init or SetData.
 */
#include "model/profile/PlayerGlobalParameters.h"

#include "model/save/ChunkJson.h"
#include "platform/time/Iso8601.h"

namespace precinct::model {

using chunk_json::Json;
using chunk_json::OrderedJson;

PlayerGlobalParameters::PlayerGlobalParameters()
    : RegDate(platform::Iso8601MinTime()), LastSaveDate(platform::Iso8601MinTime()) {}

namespace {

// Reads the text into an optional first, so out keeps its default when there is none. Text that
// does not parse throws an error naming the field, and out is assigned only after a successful
// parse.
void ReadDate(const Json& object, const char* name, platform::UtcTime& out) {
    std::optional<std::string> text;
    chunk_json::Read(object, name, text);
    if (!text) return;
    auto parsed = platform::TryParseIso8601(*text);
    if (!parsed) throw framework::SaveFormatError(std::string(name) + ": \"" + *text + "\" is not a date-time");
    out = *parsed;
}

}  // namespace

std::string WritePlayerGlobalParameters(const PlayerGlobalParameters& data) {
    OrderedJson json = OrderedJson::object();
    json["RegDate"] = platform::FormatIso8601(data.RegDate);
    json["LastSaveDate"] = platform::FormatIso8601(data.LastSaveDate);
    json["FinishedDays"] = data.FinishedDays;
    json["TotalPaid"] = data.TotalPaid;
    json["IsPayer"] = data.IsPayer;
    json["wasShownGenderPopup"] = data.wasShownGenderPopup;
    json["Playtime"] = data.Playtime;
    // An unset pool is written as an explicit null, so the key is present in every save.
    json["PatrolPoolId"] = data.PatrolPoolId ? OrderedJson(*data.PatrolPoolId) : OrderedJson(nullptr);
    return json.dump();
}

PlayerGlobalParameters ReadPlayerGlobalParameters(const std::optional<std::string>& text) {
    return chunk_json::InContext("Chunk SHARED", [&] {
        const Json value = chunk_json::Parse(text);
        chunk_json::RequireObject(value);
        PlayerGlobalParameters data;
        ReadDate(value, "RegDate", data.RegDate);
        ReadDate(value, "LastSaveDate", data.LastSaveDate);
        chunk_json::Read(value, "FinishedDays", data.FinishedDays);
        chunk_json::Read(value, "TotalPaid", data.TotalPaid);
        chunk_json::Read(value, "IsPayer", data.IsPayer);
        chunk_json::Read(value, "wasShownGenderPopup", data.wasShownGenderPopup);
        chunk_json::Read(value, "Playtime", data.Playtime);
        chunk_json::Read(value, "PatrolPoolId", data.PatrolPoolId);
        return data;
    });
}

PlayerGlobalParametersProvider::PlayerGlobalParametersProvider(framework::IUpdateService& update,
                                                               const framework::GTime& time,
                                                               framework::PersistentRunner& runner)
    : UpdatableService(update), _time(time), _runner(runner) {
    // Both callbacks capture this, so the subscriptions must be released before the object goes
    // away; Dispose does that.
    _pausedWatch = _runner.OnPaused.Subscribe([this] { _paused = true; });
    _resumedWatch = _runner.OnResumed.Subscribe([this] { _paused = false; });
    Begin();
}

PlayerGlobalParametersProvider::~PlayerGlobalParametersProvider() { Dispose(); }

void PlayerGlobalParametersProvider::Init() {
    // Replaces any profile already held. LastSaveDate stays at the minimum date until the first
    // GetData.
    _data = std::make_unique<PlayerGlobalParameters>();
    _data->RegDate = _time.Now();
}

std::optional<std::string> PlayerGlobalParametersProvider::GetData() const {
    if (!_data) return std::nullopt;
    // The method is const, but the constness does not extend to the object behind the unique_ptr.
    // The stamp comes before the write so that the saved text carries the time of this very save.
    _data->LastSaveDate = _time.Now();
    return WritePlayerGlobalParameters(*_data);
}

void PlayerGlobalParametersProvider::SetData(const std::optional<std::string>& jsonData) {
    // A save written before any profile existed holds none; it loads as none.
    if (!jsonData || *jsonData == "null") {
        // Handled before the reader is called, because chunk_json::Parse throws on both missing
        // text and a JSON null.
        _data.reset();
        return;
    }
    // The text is read in full before the assignment, so a chunk that throws leaves the previous
    // profile in place.
    _data = std::make_unique<PlayerGlobalParameters>(ReadPlayerGlobalParameters(jsonData));
}

void PlayerGlobalParametersProvider::DoUpdate(float delta) {
    if (_paused || !IsRunning() || !_data) return;
    // The sum is kept as a double: from 524288 seconds on, a float moves in steps of 0.0625 and
    // would lose a frame of 0.016.
    _data->Playtime += static_cast<double>(delta);
}

void PlayerGlobalParametersProvider::Dispose() {
    if (_disposed) return;
    // Set before the releases, so the destructor's call after an explicit Dispose returns at once.
    _disposed = true;
    _pausedWatch.Release();
    _resumedWatch.Release();
    End();
}

}  // namespace precinct::model
