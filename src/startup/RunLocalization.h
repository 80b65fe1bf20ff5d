// The localisation manager as the UI's component factories see it: the game's component registry
// outlives every run, so its localised components hold this forwarder, which follows the manager of
// the current run. Listeners stay with the forwarder and hear every run's language changes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>

#include "framework/localization/LocalizationManager.h"

namespace precinct::startup {

class RunLocalization final : public framework::ILocalizationManager {
public:
    // Follows manager from now on (null between runs); the old run's manager is left.
    void SetCurrent(framework::ILocalizationManager* manager) {
        if (_current && _subscription) _current->RemoveOnLocaleChanged(*_subscription);
        _subscription.reset();
        _current = manager;
        if (_current) _subscription = _current->AddOnLocaleChanged([this] { Raise(); });
    }

    ListenerId AddOnLocaleChanged(std::function<void()> listener) override {
        _listeners.emplace(++_lastId, std::move(listener));
        return _lastId;
    }
    void RemoveOnLocaleChanged(ListenerId id) override { _listeners.erase(id); }
    const std::string& Locale() const override { return Require().Locale(); }
    void SetLocale(std::string_view locale) override { Require().SetLocale(locale); }
    const framework::LocaleKeySet& Keys() const override { return Require().Keys(); }
    std::shared_ptr<const framework::ILocale> Converter() const override { return Require().Converter(); }
    std::vector<std::string> Locales() const override { return Require().Locales(); }

private:
    framework::ILocalizationManager& Require() const {
        if (!_current) throw framework::LocalizationNotLoadedError("No run's localisation manager is current");
        return *_current;
    }
    // The run's manager isolates and logs each listener's failure around this whole call, so each
    // listener is isolated here too, over a snapshot.
    void Raise() {
        const auto listeners = _listeners;
        std::optional<std::exception_ptr> first;
        for (const auto& [id, listener] : listeners) {
            try {
                listener();
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        if (first) std::rethrow_exception(*first);
    }

    framework::ILocalizationManager* _current = nullptr;
    std::optional<ListenerId> _subscription;
    std::map<ListenerId, std::function<void()>> _listeners;
    ListenerId _lastId = 0;
};

}  // namespace precinct::startup
