/*
 * Collects a controller, an action and arguments, checks each text as it is given, and joins them
 * into one route text. Build parses that text again instead of passing the parts on, so a composed
 * path meets the same rules as a written one.
 */
#include "framework/routing/PathBuilder.h"

#include <charconv>
#include <cmath>

#include "framework/routing/ControllerName.h"
#include "platform/log/TypeName.h"

namespace precinct::framework {
namespace {

constexpr std::string_view Separators = "/?&=";

// Names may be empty where the route rules allow it (an action never set); they may not hold a separator.
std::string CheckedName(std::string_view what, std::string_view name) {
    // Reports the first separator found, so the message for "a/b?c" names '/'.
    if (const auto at = name.find_first_of(Separators); at != std::string_view::npos)
        throw RouteValueError(std::string(what) + " \"" + std::string(name) + "\" holds '" + name[at] +
                              "', which a route text cannot carry");
    return std::string(name);
}

template <class F>
std::string FloatingText(std::string_view name, F value) {
    // to_chars would write "inf" or "nan", which ParseFloating refuses when the route is read
    // back.
    if (!std::isfinite(value))
        throw RouteValueError("route argument '" + std::string(name) + "' is not a finite number");
    // to_chars writes the shortest text that reads back as the same F, far below 64 characters, so
    // its error code is not examined. Keeping F as float matters: 0.1f becomes "0.1", not the long
    // digits of its double value.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

PathBuilder PathBuilder::Controller(std::string_view name) { return PathBuilder(CheckedName("controller", name)); }

PathBuilder PathBuilder::Controller(const std::type_info& controllerClass) {
    return Controller(ControllerRegistryName(platform::SimpleTypeName(controllerClass)));
}

PathBuilder& PathBuilder::Action(std::string_view name) {
    _action = CheckedName("action", name);
    return *this;
}

PathBuilder& PathBuilder::SetArg(std::string_view name, std::optional<std::string> text) {
    // CheckedName lets an empty name pass, so it is refused here first.
    if (name.empty()) throw RouteValueError("a route argument needs a name");
    _args.Set(CheckedName("route argument name", name), std::move(text));
    return *this;
}

// Text and enumeration names come through here; numbers and truth values skip it because their
// texts cannot hold a separator.
std::string PathBuilder::CheckedText(std::string_view what, std::string_view text) {
    // Parsing turns "k=" into an absent value, so an empty text would not arrive as itself.
    if (text.empty())
        throw RouteValueError("route argument '" + std::string(what) + "' is empty, which a route text cannot carry");
    if (const auto at = text.find_first_of(Separators); at != std::string_view::npos)
        throw RouteValueError("route argument '" + std::string(what) + "' value \"" + std::string(text) + "\" holds '" +
                              text[at] + "', which a route text cannot carry");
    return std::string(text);
}

std::string PathBuilder::NumberText(std::string_view name, double value) { return FloatingText(name, value); }

std::string PathBuilder::NumberText(std::string_view name, float value) { return FloatingText(name, value); }

// The "?" comes with QueryText, so none is added here. With no action the path part is "/App/".
std::string PathBuilder::ToString() const { return "/" + _controller + "/" + _action + _args.QueryText(); }

AppPath PathBuilder::Build() const { return AppPath(ToString()); }

}  // namespace precinct::framework
