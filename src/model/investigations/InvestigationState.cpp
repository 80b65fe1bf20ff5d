/*
 * Converts the list of case states to JSON text and back. Writing appends straight to one string,
 * state by state. Reading is a state machine driven by the JSON parser's events: _at tells where
 * in the document the reader stands, key() notes which member comes next, and the value event that
 * follows stores into the newest state or step and moves _at back. Both directions report bad data
 * by throwing SaveFormatError, so a caller gets a whole result or none.
 */
#include "model/investigations/InvestigationState.h"

#include <charconv>
#include <span>

#include "framework/save/Errors.h"
#include "framework/save/JsonText.h"

namespace precinct::model {

namespace {

// The chunk is written and read by hand rather than through a JSON tree: a few hundred cases must
// round-trip well within a frame.

void Text(std::string& out, std::string_view text) {
    if (!framework::AppendJsonString(out, text))
        throw framework::SaveFormatError("Chunk INVESTIGATION: a text is not valid UTF-8");
}

// Keeps no value (null) apart from an empty text (""), so both survive a round trip.
void OptionalText(std::string& out, const std::optional<std::string>& text) {
    if (text)
        Text(out, *text);
    else
        out += "null";
}

// to_chars without a precision writes the shortest digits that still identify the float, whatever
// the locale: 2.5 gives "2.5" and 90 gives "90", with no decimal point.
void Number(std::string& out, float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc() ? end : buffer);
}

// The member names here must match those StatesReader compares against, since a name it does not
// know is skipped without an error.
void WriteState(std::string& out, const InvestigationState& state) {
    out += "{\"Id\":";
    Text(out, state.Id);
    out += ",\"Steps\":[";
    for (std::size_t i = 0; i < state.Steps.size(); ++i) {
        const auto& step = state.Steps[i];
        out += i ? ",{\"Id\":" : "{\"Id\":";
        Text(out, step.Id);
        out += ",\"CopId\":";
        Text(out, step.CopId);
        out += ",\"Time\":";
        Number(out, step.Time);
        out += '}';
    }
    out += "],\"Variables\":{";
    bool first = true;
    // The map iterates in name order, so equal states give equal text.
    for (const auto& [name, value] : state.Variables) {
        if (!first) out += ',';
        first = false;
        Text(out, name);
        out += ':';
        Text(out, value);
    }
    out += "},\"timerId\":";
    OptionalText(out, state.timerId);
    out += state.isTaken ? ",\"isTaken\":true" : ",\"isTaken\":false";
    out += state.isComplete ? ",\"isComplete\":true" : ",\"isComplete\":false";
    out += ",\"needView\":";
    OptionalText(out, state.needView);
    out += '}';
}

// Reads the array of states event by event. Unknown members are skipped whole; a known member of the
// wrong kind is a SaveFormatError naming the state and the member.
class StatesReader final : public nlohmann::json_sax<chunk_json::Json> {
public:
    InvestigationStateList States;

    // The scalar events all end in Scalar, which gets the kind and fills only the argument that
    // belongs to it. Whole and fractional numbers become double alike, because a Time written as
    // "90" arrives as an integer event.
    bool null() override { return Scalar(Value::Null, {}, 0, false); }
    bool boolean(bool value) override { return Scalar(Value::Bool, {}, 0, value); }
    bool number_integer(number_integer_t value) override {
        return Scalar(Value::Number, {}, static_cast<double>(value), false);
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar(Value::Number, {}, static_cast<double>(value), false);
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Scalar(Value::Number, {}, value, false);
    }
    bool string(string_t& value) override { return Scalar(Value::Text, value, 0, false); }
    bool binary(binary_t&) override { return Fail("binary data"); }

    bool start_object(std::size_t) override {
        // Inside a skipped value only the nesting depth is counted; _at stays on the member that
        // is being skipped.
        if (_skip) return ++_skip, true;
        switch (_at) {
            case At::List:
                // The state is added before its members are read, so States.back() is the one
                // being filled until its object closes.
                States.emplace_back();
                _at = At::State;
                return true;
            case At::StateMember:
                if (_member == "Variables") {
                    _at = At::Variables;
                    return true;
                }
                return SkipOrFail(true);
            case At::Steps:
                States.back().Steps.emplace_back();
                _at = At::Step;
                return true;
            case At::StepMember:
                return SkipOrFail(true);
            // Reached for an object at the top level or as the value of a variable, among others.
            default:
                return Fail("an object");
        }
    }
    // Closing an object returns _at to the level that holds it. Variables goes back to State
    // rather than StateMember, because its value is then complete and another key may follow.
    bool end_object() override {
        if (_skip) return --_skip, EndSkipped();
        if (_at == At::State)
            _at = At::List;
        else if (_at == At::Variables)
            _at = At::State;
        else if (_at == At::Step)
            _at = At::Steps;
        return true;
    }
    bool start_array(std::size_t) override {
        if (_skip) return ++_skip, true;
        // The outermost value has to be an array; an object or a plain value there ends in Fail.
        if (_at == At::Top) {
            _at = At::List;
            return true;
        }
        if (_at == At::StateMember && _member == "Steps") {
            _at = At::Steps;
            return true;
        }
        if (_at == At::StateMember || _at == At::StepMember) return SkipOrFail(false);
        return Fail("an array");
    }
    bool end_array() override {
        if (_skip) return --_skip, EndSkipped();
        if (_at == At::Steps)
            _at = At::State;
        else if (_at == At::List)
            _at = At::Done;
        return true;
    }
    bool key(string_t& name) override {
        // Keys within a skipped value must not overwrite _member or move _at, or the reader would
        // lose its place when the skip ends.
        if (_skip) return true;
        if (_at == At::State) {
            _member = name;
            _at = At::StateMember;
        } else if (_at == At::Step) {
            _member = name;
            _at = At::StepMember;
        } else if (_at == At::Variables) {
            // _at stays at Variables here: each name is followed by its text, and then by another
            // name or the closing brace.
            _variable = name;
        }
        return true;
    }
    // Throws rather than returning false, so a syntax error cannot end as a partly filled list.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        throw framework::SaveFormatError("not valid JSON at " + std::to_string(position) + ": " + error.what());
    }

private:
    enum class At { Top, List, State, StateMember, Variables, Steps, Step, StepMember, Done };
    enum class Value { Null, Bool, Number, Text };

    // Declared bool so that the callbacks can return it, though it never returns. A text as Time
    // in the second state gives "[1]: Steps.Time: unexpected a value that is no number".
    [[noreturn]] bool Fail(const std::string& found) {
        std::string where = States.empty() ? "" : "[" + std::to_string(States.size() - 1) + "]: ";
        if (_at == At::StateMember || _at == At::StepMember || _at == At::Variables)
            where += (_at == At::StepMember ? "Steps." : "") +
                     (_at == At::Variables ? "Variables." + _variable : _member) + ": ";
        throw framework::SaveFormatError(where + "unexpected " + found);
    }
    // A nested value of a member this reader does not know is skipped; known members are scalars.
    bool SkipOrFail(bool object) {
        static const std::string_view stateMembers[] = {"Id", "timerId", "isTaken", "isComplete", "needView"};
        static const std::string_view stepMembers[] = {"Id", "CopId", "Time"};
        const auto& known = _at == At::StateMember ? std::span<const std::string_view>(stateMembers)
                                                   : std::span<const std::string_view>(stepMembers);
        for (auto name : known)
            if (name == _member) return Fail(object ? "an object" : "an array");
        // Counts the bracket just opened. For an unknown member {"a":[1]} the depth goes 1, 2 at
        // the inner array, 1 at its end and 0 at the closing brace.
        _skip = 1;
        return true;
    }
    // Called after each close within a skip. Only at depth 0 is the unknown member over, and _at
    // returns to the object that holds it, ready for the next key.
    bool EndSkipped() {
        if (_skip == 0) _at = _at == At::StateMember ? At::State : At::Step;
        return true;
    }

    // Stores a plain value according to _at and the last key. An unknown member matches no branch
    // and is dropped, yet _at still moves back so that the next key is accepted.
    bool Scalar(Value kind, const std::string& text, double number, bool flag) {
        if (_skip) return true;
        switch (_at) {
            case At::StateMember: {
                InvestigationState& state = States.back();
                if (_member == "Id")
                    ReadText(kind, text, state.Id);
                else if (_member == "timerId")
                    ReadOptional(kind, text, state.timerId);
                else if (_member == "needView")
                    ReadOptional(kind, text, state.needView);
                else if (_member == "isTaken")
                    ReadBool(kind, flag, state.isTaken);
                else if (_member == "isComplete")
                    ReadBool(kind, flag, state.isComplete);
                else if ((_member == "Steps" || _member == "Variables") && kind != Value::Null)
                    Fail("a plain value");
                _at = At::State;
                return true;
            }
            case At::StepMember: {
                InvestigationStageState& step = States.back().Steps.back();
                if (_member == "Id")
                    ReadText(kind, text, step.Id);
                else if (_member == "CopId")
                    ReadText(kind, text, step.CopId);
                else if (_member == "Time" && kind != Value::Number)
                    Fail("a value that is no number");
                else if (_member == "Time")
                    step.Time = static_cast<float>(number);
                _at = At::Step;
                return true;
            }
            case At::Variables:
                if (kind != Value::Text) return Fail("a value that is no text");
                // A name that occurs twice keeps its last value.
                States.back().Variables.insert_or_assign(_variable, text);
                return true;
            default:
                return Fail(kind == Value::Null ? "null" : "a plain value");
        }
    }
    // The result may be ignored by callers, since a wrong kind leaves through the exception in
    // Fail.
    bool ReadText(Value kind, const std::string& text, std::string& out) {
        if (kind == Value::Null)
            out.clear();
        else if (kind == Value::Text)
            out = text;
        else
            return Fail("a value that is no text");
        return true;
    }
    bool ReadOptional(Value kind, const std::string& text, std::optional<std::string>& out) {
        if (kind == Value::Null)
            out.reset();
        else if (kind == Value::Text)
            out = text;
        else
            return Fail("a value that is no text");
        return true;
    }
    // Null is no boolean here, so unlike the texts a flag must be true or false when it is
    // present.
    bool ReadBool(Value kind, bool flag, bool& out) {
        if (kind != Value::Bool) return Fail("a value that is no boolean");
        out = flag;
        return true;
    }

    At _at = At::Top;
    std::string _member;
    std::string _variable;
    // Open brackets of the value being skipped; 0 when nothing is skipped.
    int _skip = 0;
};

}  // namespace

std::string WriteInvestigationStates(const InvestigationStateList& states) {
    std::string out;
    // Only an estimate that saves regrowth; longer states still fit.
    out.reserve(states.size() * 320);
    out += '[';
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (i) out += ',';
        WriteState(out, states[i]);
    }
    out += ']';
    return out;
}

InvestigationStateList ReadInvestigationStates(std::string_view text) {
    StatesReader reader;
    // The returned flag can be dropped because failures throw. By default sax_parse also demands
    // the end of input after the array, so trailing text is an error as well.
    chunk_json::Json::sax_parse(text, &reader);
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // deque would be copied.
    return std::move(reader.States);
}

}  // namespace precinct::model
