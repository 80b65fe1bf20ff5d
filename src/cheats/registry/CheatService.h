// The cheat registry: creates every cheat class the subsystems added (framework::AddCheatClass), checks
// each cheat's kind against its method, groups and orders the cheats, resolves their dependencies and
// keeps the result in two registers for the panel. It also keeps the panel's show-on-start preference.
#pragma once

#include <optional>
#include <string>

#include "cheats/registry/CheatReferences.h"
#include "framework/cheats/CheatClassEntry.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Signal.h"

namespace precinct::cheats {

// A cheat class whose declaration cannot be shown or executed (a kind that does not fit its method,
// parameter names that do not match, a toggle without a getter).
class CheatDeclarationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ICheatService {
public:
    virtual ~ICheatService() = default;
    virtual platform::Signal<>& OnShowOnStartChanged() = 0;
    // The preference "@cheats_show_on_start" is 1.
    virtual bool ShowOnStart() const = 0;
    // Writes 1 or 0, then raises OnShowOnStartChanged.
    virtual void SetShowOnStart(bool show) = 0;
    virtual const CheatsRegister& Register() const = 0;
    virtual const CheatGroups& GroupsRegister() const = 0;
    // Creates and registers every cheat class of the container; returns the groups of those registered
    // now. A class that fails is logged and left out; the others register. The key is only logged.
    virtual CheatGroups RegisterCheats(const std::optional<std::string>& contextKey) = 0;
    // Removes every registered class from both registers and returns what was removed.
    virtual CheatGroups UnregisterCheats(const std::optional<std::string>& contextKey) = 0;
};

class CheatService final : public ICheatService {
public:
    static constexpr const char* ShowOnStartKey = "@cheats_show_on_start";

    CheatService(platform::Container& container, platform::IPreferences& preferences, platform::ILog& log)
        : _container(container), _preferences(preferences), _log(log) {}

    platform::Signal<>& OnShowOnStartChanged() override { return _showOnStartChanged; }
    bool ShowOnStart() const override;
    void SetShowOnStart(bool show) override;
    const CheatsRegister& Register() const override { return _register; }
    const CheatGroups& GroupsRegister() const override { return _groups; }
    CheatGroups RegisterCheats(const std::optional<std::string>& contextKey) override;
    CheatGroups UnregisterCheats(const std::optional<std::string>& contextKey) override;

private:
    // The class's reference, cheats and groups. Throws CheatDeclarationError or what creating fails with.
    void RegisterClass(const framework::ICheatClassEntry& entry, CheatGroups& result);

    platform::Container& _container;
    platform::IPreferences& _preferences;
    platform::ILog& _log;
    platform::Signal<> _showOnStartChanged;
    CheatsRegister _register;
    CheatGroups _groups;
};

// The kind a cheat has when its markers name none (see framework/cheats/CheatClass.h).
CheatMethodTypes DefaultCheatKind(const framework::CheatSignature& signature);

}  // namespace precinct::cheats
