#include "tutorial/engine/TutorialSaveData.h"

#include <algorithm>

#include "framework/save/Errors.h"
#include "platform/json/Json.h"

namespace precinct::tutorial {

bool TutorialSaveData::IsCompleted(std::string_view id) const {
    return std::find(_completed.begin(), _completed.end(), id) != _completed.end();
}

bool TutorialSaveData::AddCompleted(const std::string& id) {
    if (IsCompleted(id)) return false;
    _completed.push_back(id);
    return true;
}

void TutorialSaveData::RemoveCompleted(std::string_view id) {
    std::erase_if(_completed, [id](const std::string& completed) { return completed == id; });
}

std::optional<std::string> TutorialSaveData::GetData() const { return nlohmann::json(_completed).dump(); }

void TutorialSaveData::SetData(const std::optional<std::string>& jsonData) {
    std::vector<std::string> stored;
    if (jsonData) {
        nlohmann::json value;
        try {
            value = nlohmann::json::parse(*jsonData);
        } catch (const nlohmann::json::exception& error) {
            throw framework::SaveFormatError("Chunk TUTORIAL: not valid JSON: " + std::string(error.what()));
        }
        if (!value.is_null() && !value.is_array())
            throw framework::SaveFormatError("Chunk TUTORIAL: expected an array, found " +
                                             std::string(value.type_name()));
        for (std::size_t i = 0; value.is_array() && i < value.size(); ++i) {
            if (!value[i].is_string())
                throw framework::SaveFormatError("Chunk TUTORIAL: [" + std::to_string(i) + "]: expected a text");
            const auto& id = value[i].get_ref<const std::string&>();
            if (std::find(stored.begin(), stored.end(), id) == stored.end()) stored.push_back(id);
        }
    }
    _completed = std::move(stored);
}

}  // namespace precinct::tutorial
