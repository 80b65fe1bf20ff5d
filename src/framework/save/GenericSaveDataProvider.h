// A save chunk that is the JSON array of a list of plain records. A record type needs to_json and
// from_json for nlohmann::ordered_json, as PRECINCT_JSON_RECORD writes them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/save/Errors.h"
#include "framework/save/JsonRecord.h"
#include "framework/save/SaveDataProvider.h"
#include "platform/json/Json.h"
#include "platform/log/TypeName.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

template <class T>
class GenericSaveDataProvider : public ISaveDataProvider {
public:
    explicit GenericSaveDataProvider(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const override { return _key; }

    // The JSON array of Values.
    std::optional<std::string> GetData() const override {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const T& value : _values) list.push_back(value);
        return list.dump();
    }

    // Replaces Values with the records of a JSON array and raises ValuesChanged. Missing text or a
    // JSON null is an ArgumentNullError; text that is not an array of records is a SaveFormatError.
    // On failure Values keeps what it held.
    void SetData(const std::optional<std::string>& jsonData) override {
        if (!jsonData) throw ArgumentNullError("jsonData");
        std::vector<T> values;
        try {
            const auto list = nlohmann::ordered_json::parse(*jsonData);
            if (list.is_null()) throw ArgumentNullError("jsonData");
            if (!list.is_array()) throw SaveFormatError("the chunk is not a JSON array");
            values.reserve(list.size());
            for (const auto& record : list) values.push_back(record.template get<T>());
        } catch (const nlohmann::json::exception& error) {
            throw SaveFormatError("Chunk " + _key + ": " + error.what());
        } catch (const SaveFormatError& error) {
            throw SaveFormatError("Chunk " + _key + ": " + error.what());
        }
        _values = std::move(values);
        TriggerChanged();
    }

    std::vector<T>& Values() { return _values; }
    const std::vector<T>& Values() const { return _values; }

    // The saved list was replaced from JSON.
    platform::Signal<>& ValuesChanged() { return _valuesChanged; }

    virtual std::string ToString() const { return "GenericSaveDataProvider<" + platform::ShortTypeName<T>() + ">"; }

protected:
    // A listener's failure reaches the caller of SetData: a load fails when what it feeds cannot take the
    // records.
    virtual void TriggerChanged() { _valuesChanged.Raise(); }

private:
    std::string _key;
    std::vector<T> _values;
    platform::Signal<> _valuesChanged;
};

}  // namespace precinct::framework
