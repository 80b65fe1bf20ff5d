/*
 * Finds and writes timer records directly in the saved timer chunk, without going through the
 * timer service. Nothing is kept between calls: each one parses the chunk anew, so HasTimer sees
 * what an earlier AddTimer stored.
 */
#include "model/migrations/TimerChunk.h"

#include <nlohmann/json.hpp>
#include <string>

#include "framework/save/Errors.h"
#include "platform/time/Iso8601.h"

namespace precinct::model::migration {

namespace {

using OrderedJson = nlohmann::ordered_json;

// An absent chunk, or one holding null, reads as an empty list, so AddTimer can start one from
// nothing.
OrderedJson ReadTimers(const framework::SaveChunks& chunks) {
    const framework::SaveChunk* chunk = chunks.Find(TimersChunkKey);
    if (!chunk || !chunk->Data) return OrderedJson::array();
    OrderedJson list;
    try {
        list = OrderedJson::parse(*chunk->Data);
    } catch (const OrderedJson::parse_error& error) {
        throw framework::SaveFormatError(std::string("Chunk TIMERS: not JSON: ") + error.what());
    }
    if (list.is_null()) return OrderedJson::array();
    if (!list.is_array()) throw framework::SaveFormatError("Chunk TIMERS: expected an array of timers");
    // Every record is checked up front, because AddTimer assigns members by name, which throws on
    // a value that is neither an object nor null.
    for (const auto& record : list)
        if (!record.is_object()) throw framework::SaveFormatError("Chunk TIMERS: a timer is not an object");
    return list;
}

bool HasId(const OrderedJson& record, std::string_view timerId) {
    auto id = record.find("Id");
    return id != record.end() && id->is_string() && id->get_ref<const std::string&>() == timerId;
}

}  // namespace

bool HasTimer(const framework::SaveChunks& chunks, std::string_view timerId) {
    if (!chunks.Contains(TimersChunkKey)) return false;
    for (const auto& record : ReadTimers(chunks))
        if (HasId(record, timerId)) return true;
    return false;
}

// Restarts the first record with this id or appends a new one, so calling it twice adds no second
// record. Other members of an existing record are kept. With now at 10:00 and a duration of one
// hour, the record runs from 10:00 to 11:00.
void AddTimer(framework::SaveChunks& chunks, std::string_view timerId, platform::UtcTime now,
              platform::TimeSpan duration) {
    OrderedJson list = ReadTimers(chunks);
    OrderedJson* record = nullptr;
    for (auto& existing : list) {
        if (HasId(existing, timerId)) {
            record = &existing;
            break;
        }
    }
    if (!record) {
        list.push_back(OrderedJson{{"Id", std::string(timerId)}});
        // The address is taken after push_back, which may move the elements of the list.
        record = &list.back();
    }
    (*record)["StartDateTime"] = platform::FormatIso8601(now);
    (*record)["EndDateTime"] = platform::FormatIso8601(now + duration);
    chunks.Set(std::string(TimersChunkKey), list.dump());
}

}  // namespace precinct::model::migration
