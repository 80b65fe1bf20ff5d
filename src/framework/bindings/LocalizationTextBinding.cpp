/*
 * Builds a localised text from view-model values and rewrites it when a value or the language
 * changes. ConnectSteps finds every property, records a first value for each, starts the watches
 * and only then sets _connected, without which Refresh does nothing. _endPoints and _localized run
 * in parallel, and their index is also the argument number. Disconnect can undo a partial
 * connection, so the failure path and an unbound property both use it.
 */
#include "framework/bindings/LocalizationTextBinding.h"

#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Graphic.h"

namespace precinct::framework {

namespace {

// Numbers and booleans keep their type as format arguments, while a text is itself looked up as a
// key; lists and objects are replaced by their description. Refresh does not pass null, since it
// substitutes the previous value or an empty text.
FormatArg ArgumentOf(const platform::Value& value, const ILocale& locale) {
    switch (value.Kind()) {
        case platform::ValueKind::Null:
            return {};
        case platform::ValueKind::Bool:
            return value.AsBool();
        case platform::ValueKind::Int:
            return value.AsInt();
        case platform::ValueKind::Double:
            return value.AsDouble();
        case platform::ValueKind::String:
            return locale.GetString(value.AsString());
        case platform::ValueKind::List:
        case platform::ValueKind::Object:
            break;
    }
    return value.Describe();
}

}  // namespace

void LocalizationTextBinding::Connect() {
    try {
        ConnectSteps();
    } catch (...) {
        const auto error = std::current_exception();
        platform::ILog& log = GetNode().World().Log();
        log.Exception(error);
        log.Error("Localization binding error on '" + GetNode().Name() +
                  "': " + platform::ExceptionMessage(error).value_or("unknown error"));
        // ConnectSteps may have thrown after adding the locale listener or some end points, and
        // this removes whatever was added.
        Disconnect();
    }
}

void LocalizationTextBinding::ConnectSteps() {
    // A language change before the connection is complete is harmless to the vectors, as Refresh
    // returns while _connected is false.
    _localeListener = _localization.AddOnLocaleChanged([this] { Guard([this] { Refresh(); }); });
    if (!GetNode().GetComponent<platform::Text>())
        throw std::logic_error("LocalizationTextBinding belongs on a node with a Text component ('" + GetNode().Path() +
                               "' has none)");
    // One unbound name gives up the whole connection: if the first of two names is bound and the
    // second is not, the first end point is dropped as well.
    for (const auto& name : _propertyNames) {
        auto endPoint = platform::ViewModelEndPoint::Find(Context().Types, GetNode(), name);
        if (!endPoint.IsBound()) {
            // A data context above is not set yet: connect again once it is.
            Disconnect();
            return;
        }
        _endPoints.push_back(std::move(endPoint));
    }
    // Disconnect leaves these values in place, so they are cleared here to keep an earlier
    // connection's values out. A null starts as an empty text, which gives Refresh something to
    // fall back on.
    _localized.clear();
    for (const auto& endPoint : _endPoints) {
        platform::Value value = endPoint.Read();
        _localized.push_back(value.IsNull() ? platform::Value("") : std::move(value));
    }
    for (const auto& endPoint : _endPoints)
        _watches.push_back(endPoint.Watch([this] { Guard([this] { Refresh(); }); }));
    // Must be set before the call below, which would otherwise return without writing the text.
    _connected = true;
    Refresh();
}

void LocalizationTextBinding::Refresh() {
    if (!_connected) return;
    auto& text = GetNode().RequireComponent<platform::Text>();
    const auto locale = _localization.Converter();
    if (_endPoints.empty()) {
        text.SetText(locale->GetString(_localizationKey, FormatArgs{}));
        return;
    }
    std::vector<FormatArg> args;
    args.reserve(_endPoints.size());
    for (std::size_t i = 0; i < _endPoints.size(); ++i) {
        // Every value is read again, whichever one changed. If the last values were 5 and 7 and
        // the second is now null, the arguments are still 5 and 7.
        platform::Value value = _endPoints[i].Read();
        if (!value.IsNull()) _localized[i] = std::move(value);
        args.push_back(ArgumentOf(_localized[i], *locale));
    }
    // Only a format mismatch is handled here; other exceptions leave Refresh, reaching Guard on a
    // change or Connect on the first call.
    try {
        text.SetText(locale->GetString(_localizationKey, FormatArgs(args)));
    } catch (const FormatError&) {
        const auto error = std::current_exception();
        std::string joined;
        for (std::size_t i = 0; i < args.size(); ++i) joined += (i > 0 ? "," : "") + args[i].Format("");
        platform::ILog& log = GetNode().World().Log();
        log.Warning("LocalizationException Locale=" + _localization.Locale() + " Key=" + _localizationKey + " Args='" +
                    joined + "'");
        log.Exception(error);
        // The text as written, and still following: the next change of a value may fit it.
        text.SetText(locale->GetString(_localizationKey, FormatArgs{}));
    }
}

void LocalizationTextBinding::LeaveLocaleChanged() {
    if (_localeListener) _localization.RemoveOnLocaleChanged(*_localeListener);
    // Forgetting the id lets Disconnect run repeatedly without removing the same listener twice.
    _localeListener.reset();
}

void LocalizationTextBinding::Disconnect() {
    // Cleared first, so that a refresh arriving during the teardown does not use the vectors being
    // emptied.
    _connected = false;
    LeaveLocaleChanged();
    _watches.clear();
    _endPoints.clear();
}

}  // namespace precinct::framework
