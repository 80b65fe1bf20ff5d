/*
 * Turns a route text into a controller, an action and arguments, and writes such a path back as
 * text. The AppPath constructor cuts the text with Split, first at "?", then at "/", "&" and "=",
 * dropping empty pieces at each step, and stores the pairs through RouteArgs::Set. Text the
 * constructor cannot use ends in a RouteParseError that quotes the whole route.
 */
#include "framework/routing/AppPath.h"

#include <algorithm>

namespace precinct::framework {

std::vector<std::string_view> Split(std::string_view text, std::string_view separator, SplitOptions options) {
    if (separator.empty()) throw std::invalid_argument("Split needs a non-empty separator");
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    const bool dropEmpty = options == SplitOptions::RemoveEmptyEntries;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        const auto piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!dropEmpty || !piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        // May equal text.size() after a trailing separator; substr still accepts that and gives an
        // empty last piece. "a/" split at "/" gives "a" and "" with None, but only "a" with
        // RemoveEmptyEntries.
        start = at + separator.size();
    }
    return pieces;
}

void RouteArgs::Set(std::string key, Value value) {
    // A linear search keeps the entries in order of first appearance, which QueryText writes out
    // and operator== compares.
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    if (it != _entries.end())
        it->second = std::move(value);
    else
        _entries.emplace_back(std::move(key), std::move(value));
}

const RouteArgs::Value* RouteArgs::Find(std::string_view key) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
}

AppPath::AppPath(std::string_view route) {
    const auto quoted = [&] { return "route \"" + std::string(route) + "\""; };
    const auto parts = Split(route, "?", SplitOptions::RemoveEmptyEntries);
    if (parts.empty()) throw RouteParseError(quoted() + " is empty");
    const auto path = Split(parts[0], "/", SplitOptions::RemoveEmptyEntries);
    if (path.size() < 2) throw RouteParseError(quoted() + " does not name a controller and an action");
    _controller = path[0];
    _action = path[1];
    if (parts.size() < 2) return;
    for (const auto pair : Split(parts[1], "&", SplitOptions::RemoveEmptyEntries)) {
        const auto kv = Split(pair, "=", SplitOptions::RemoveEmptyEntries);
        if (kv.empty()) throw RouteParseError(quoted() + " has an argument without a name");
        // Both "k" and "k=" leave one piece and so store an absent value; "k=1&k=2" ends as one
        // entry with "2".
        _args.Set(std::string(kv[0]), kv.size() > 1 ? RouteArgs::Value(std::string(kv[1])) : std::nullopt);
    }
}

std::string RouteArgs::QueryText() const {
    std::string text;
    char separator = '?';
    for (const auto& [key, value] : _entries) {
        text += separator;
        text += key;
        text += '=';
        if (value) text += *value;
        separator = '&';
    }
    return text;
}

std::string AppPath::ToString() const { return _controller + "/" + _action + _args.QueryText(); }

}  // namespace precinct::framework
