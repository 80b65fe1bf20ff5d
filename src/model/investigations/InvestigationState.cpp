#include "model/investigations/InvestigationState.h"

namespace precinct::model {

namespace {

chunk_json::OrderedJson OptionalText(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return *text;
}

}  // namespace

chunk_json::OrderedJson InvestigationStateToJson(const InvestigationState& state) {
    chunk_json::OrderedJson steps = chunk_json::OrderedJson::array();
    for (const auto& step : state.Steps)
        steps.push_back(chunk_json::OrderedJson{{"Id", step.Id}, {"CopId", step.CopId}, {"Time", step.Time}});
    chunk_json::OrderedJson variables = chunk_json::OrderedJson::object();
    for (const auto& [name, value] : state.Variables) variables[name] = value;
    chunk_json::OrderedJson json = chunk_json::OrderedJson::object();
    json["Id"] = state.Id;
    json["Steps"] = std::move(steps);
    json["Variables"] = std::move(variables);
    json["timerId"] = OptionalText(state.timerId);
    json["isTaken"] = state.isTaken;
    json["isComplete"] = state.isComplete;
    json["needView"] = OptionalText(state.needView);
    return json;
}

InvestigationState InvestigationStateFromJson(const chunk_json::Json& value) {
    chunk_json::RequireObject(value);
    InvestigationState state;
    chunk_json::Read(value, "Id", state.Id);
    if (const auto* steps = chunk_json::FindArray(value, "Steps")) {
        for (std::size_t i = 0; i < steps->size(); ++i) {
            state.Steps.push_back(chunk_json::InContext("Steps[" + std::to_string(i) + "]", [&] {
                const auto& item = (*steps)[i];
                chunk_json::RequireObject(item);
                InvestigationStageState step;
                chunk_json::Read(item, "Id", step.Id);
                chunk_json::Read(item, "CopId", step.CopId);
                chunk_json::Read(item, "Time", step.Time);
                return step;
            }));
        }
    }
    if (const auto* variables = chunk_json::FindObject(value, "Variables")) {
        for (auto it = variables->begin(); it != variables->end(); ++it) {
            if (!it->is_string())
                throw framework::SaveFormatError("Variables." + it.key() + ": expected a string");
            state.Variables.emplace(it.key(), it->get<std::string>());
        }
    }
    chunk_json::Read(value, "timerId", state.timerId);
    chunk_json::Read(value, "isTaken", state.isTaken);
    chunk_json::Read(value, "isComplete", state.isComplete);
    chunk_json::Read(value, "needView", state.needView);
    return state;
}

}  // namespace precinct::model
