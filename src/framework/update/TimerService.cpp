/*
 * Keeps timers in a list ordered by when they were last set, and finishes the expired ones from
 * the update queue. Times are measured against GTime's sample, not the live clock, so results
 * agree within a frame. Edits made through SetTimer, RemoveTimer and SetData raise a change
 * counter, which DoUpdate compares around each event to notice handlers that altered the list.
 * GetData and SetData convert the list to and from JSON text.
 */
#include "framework/update/TimerService.h"

#include <algorithm>
#include <stdexcept>

#include "platform/json/Json.h"
#include "platform/time/Iso8601.h"

namespace precinct::framework {

namespace {

using Json = nlohmann::ordered_json;

// The returned reference points into the record, so it is valid only while the parsed document
// lives.
const std::string& RequireString(const Json& record, std::size_t index, const char* member) {
    const auto found = record.find(member);
    if (found == record.end() || !found->is_string())
        throw TimerDataError("TIMERS: timer " + std::to_string(index) + " has no string member \"" + member + "\"");
    return found->get_ref<const std::string&>();
}

// Parse failures are rethrown as TimerDataError, so a caller of SetData sees one error type that
// names the zero-based record and the member.
platform::UtcTime RequireTime(const Json& record, std::size_t index, const char* member) {
    const std::string& text = RequireString(record, index, member);
    try {
        return platform::ParseIso8601(text);
    } catch (const platform::Iso8601Error& error) {
        throw TimerDataError("TIMERS: timer " + std::to_string(index) + " member \"" + member + "\": " + error.what());
    }
}

}  // namespace

TimerNotFoundError::TimerNotFoundError(const std::string& id)
    : std::runtime_error("Timer with id [" + id + "] not found!") {}

TimerService::TimerService(IUpdateService& updateService, const GTime& gTime)
    : _updateService(updateService), _gTime(gTime) {
    _updateService.AddToUpdateQueue(*this);
}

void TimerService::SetTimer(const std::string& id, platform::TimeSpan delay) {
    const auto now = _gTime.Now();
    // Checked before adding: the sum could overflow, and the save could not write such an end.
    if (delay > platform::Iso8601MaxTime() - now || delay < platform::Iso8601MinTime() - now)
        throw std::out_of_range("the timer " + id + " would end outside the years 0001-9999");
    // A 30 s delay set at a sample of 12:00:00 ends at 12:00:30. A zero delay is accepted and
    // finishes once a later sample is taken.
    TimerModel model{id, now, now + delay};
    // Erasing before appending keeps one record per id and puts a restarted timer last.
    std::erase_if(_timers, [&](const TimerModel& timer) { return timer.Id == id; });
    _timers.push_back(std::move(model));
    ++_changes;
}

bool TimerService::RemoveTimer(const std::string& id) {
    if (std::erase_if(_timers, [&](const TimerModel& timer) { return timer.Id == id; }) == 0) return false;
    ++_changes;  // a running tick looks at the list again
    return true;
}

// The pointer leads into the vector, so any edit of the list may invalidate it; use it at once and
// do not store it.
const TimerModel* TimerService::Find(const std::string& id) const {
    const auto found = std::find_if(_timers.begin(), _timers.end(), [&](const TimerModel& t) { return t.Id == id; });
    return found == _timers.end() ? nullptr : &*found;
}

bool TimerService::HasTimer(const std::string& id) const { return Find(id) != nullptr; }

platform::TimeSpan TimerService::GetTimer(const std::string& id) const {
    const TimerModel* timer = Find(id);
    if (timer == nullptr) throw TimerNotFoundError(id);
    // With an end of 12:00:30 and a sample of 12:00:10 this gives 20 s. An expired timer can still
    // be read until a tick removes it.
    return timer->EndDateTime - _gTime.Now();
}

TimerModel TimerService::GetTimerModel(const std::string& id) const {
    const TimerModel* timer = Find(id);
    if (timer == nullptr) throw TimerNotFoundError(id);
    return *timer;
}

// An empty list gives "[]", never an empty optional, which SetData would reject.
std::optional<std::string> TimerService::GetData() const {
    Json list = Json::array();
    for (const auto& timer : _timers) {
        list.push_back({{"Id", timer.Id},
                        {"StartDateTime", platform::FormatIso8601(timer.StartDateTime)},
                        {"EndDateTime", platform::FormatIso8601(timer.EndDateTime)}});
    }
    return list.dump();
}

void TimerService::SetData(const std::optional<std::string>& jsonData) {
    if (!jsonData) throw TimerDataError("TIMERS: the chunk is null, expected a JSON array of timers");
    Json parsed;
    try {
        parsed = Json::parse(*jsonData);
    } catch (const Json::parse_error& error) {
        throw TimerDataError(std::string("TIMERS: not JSON: ") + error.what());
    }
    if (!parsed.is_array()) throw TimerDataError("TIMERS: expected a JSON array of timers");

    // Records are gathered apart from the live list, so a throw at a later record discards only
    // this vector.
    std::vector<TimerModel> loaded;
    loaded.reserve(parsed.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const Json& record = parsed[i];
        if (!record.is_object()) throw TimerDataError("TIMERS: timer " + std::to_string(i) + " is not an object");
        loaded.push_back({RequireString(record, i, "Id"), RequireTime(record, i, "StartDateTime"),
                          RequireTime(record, i, "EndDateTime")});
    }
    // Replaces the whole list without raising events; loaded timers that are already past their
    // end finish on the next tick.
    _timers = std::move(loaded);
    ++_changes;
}

void TimerService::DoUpdate(float) {
    const auto now = _gTime.Now();
    std::size_t i = 0;
    while (i < _timers.size()) {
        // An end equal to the sample is not yet finished: a timer ending at 12:00:30 survives a
        // tick sampled at exactly 12:00:30.
        if (!(_timers[i].EndDateTime < now)) {
            ++i;
            continue;
        }
        // Taken out before the erase, because the handlers receive a reference to the id after its
        // record is gone.
        const std::string id = std::move(_timers[i].Id);
        _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(i));
        // Remembers the count including this erase, so only a handler's edit makes it differ. From
        // 7 the erase gives 8; a handler's SetTimer makes it 9, and the scan restarts. With no
        // edit, i stays put because the next record has slid into its place.
        const std::uint64_t before = ++_changes;
        if (!_onTimerFinish.Empty()) _onTimerFinish.Raise(id);
        // A handler that edited the list may have moved anything; records before i were all unfinished,
        // but look again from the start rather than reason about what moved.
        if (_changes != before) i = 0;
    }
}

}  // namespace precinct::framework
