// Route texts and their parsed form: "Controller/Action?key=value&key2=value2".
// The separators "/", "?", "&" and "=" have no escape; empty pieces between them are dropped.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace precinct::framework {

// The text of a navigation request, as screens, the tutorial and cheats write it.
using RouteString = std::string;

// A route text that does not name a controller and an action, or has a pair without a key.
class RouteParseError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

enum class SplitOptions { None, RemoveEmptyEntries };

// Splits text at every occurrence of separator (non-empty). An empty text gives no piece; a text
// without the separator gives itself. The pieces view into text.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator,
                                    SplitOptions options = SplitOptions::None);

// Route arguments in the order in which each key first appeared; a later value for a key
// replaces the earlier one in its place. A value may be absent, which differs from empty.
class RouteArgs {
public:
    using Value = std::optional<std::string>;
    using Entry = std::pair<std::string, Value>;

    void Set(std::string key, Value value);
    // The value under key, or nullptr when the key is not there (a present key may hold no value).
    const Value* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // "" without arguments, else "?k=v&k2=" with an absent value written as nothing.
    std::string QueryText() const;

    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const RouteArgs&) const = default;

private:
    std::vector<Entry> _entries;
};

// A parsed route: which controller, which action, which arguments. Read-only once made.
class AppPath {
public:
    // Parses a route text; throws RouteParseError when it has no controller and action, or when a
    // pair is made of "=" only. Pieces beyond the second of the path or of a pair are ignored.
    explicit AppPath(std::string_view route);

    const std::string& Controller() const { return _controller; }
    const std::string& Action() const { return _action; }
    const RouteArgs& Args() const { return _args; }

    // "Controller/Action" or "Controller/Action?k=v&k2=" (an absent value written as nothing);
    // parsing it gives an equal path.
    std::string ToString() const;

    bool operator==(const AppPath&) const = default;

private:
    std::string _controller;
    std::string _action;
    RouteArgs _args;
};

}  // namespace precinct::framework
