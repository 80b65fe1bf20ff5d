// The save migrations' operations on the "TIMERS" chunk of a chunk map: a JSON array of
// {"Id", "StartDateTime", "EndDateTime"} records, dates as ISO 8601 UTC texts.
#pragma once

#include <string_view>

#include "framework/save/SaveChunkMap.h"
#include "platform/time/Clock.h"

namespace precinct::model::migration {

inline constexpr std::string_view TimersChunkKey = "TIMERS";

// False without a "TIMERS" chunk; otherwise whether a record has exactly this id. A chunk that is not
// an array of records is a framework::SaveFormatError.
bool HasTimer(const framework::SaveChunks& chunks, std::string_view timerId);

// The record of that id (appended when there is none) starts now and ends duration later; the other
// records stay as they were. A missing chunk is created.
void AddTimer(framework::SaveChunks& chunks, std::string_view timerId, platform::UtcTime now,
              platform::TimeSpan duration);

}  // namespace precinct::model::migration
