/*
 * Keeps the current language name, the parsed bundle and the table in use, and tells listeners
 * when the table changes. Construction settles only the name, so keys come back as themselves
 * until SetLocale or Load brings in a table. SetLocale goes through LoadCurrent, which reads the
 * bundle the first time and afterwards takes tables from the source already held.
 */
#include "framework/localization/LocalizationManager.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace precinct::framework {

LocalizationManager::LocalizationManager(platform::IPreferences& preferences, const IResourceReader& resources,
                                         const IDeviceLanguage& deviceLanguage, platform::ILog& log)
    : _preferences(preferences),
      _resources(resources),
      _log(log),
      _serializer(log),
      _converter(std::make_shared<EmptyLocale>()) {
    _log.Info("[LocalizationManager]: manager created");
    const std::string device = deviceLanguage.SystemLanguage();
    auto saved = SavedLanguage::Read(_preferences.GetString(SavedLanguage::PreferenceKey, "{}"), device);
    if (saved.Problem)
        _log.Warning("[LocalizationManager] The saved language is unreadable (" + *saved.Problem +
                     "); using the device language " + device);
    _locale = std::move(saved.Value);
}

ILocalizationManager::ListenerId LocalizationManager::AddOnLocaleChanged(std::function<void()> listener) {
    const ListenerId id = _nextListenerId++;
    // The list and a running dispatch share each Listener through its pointer, so both see the
    // same Active flag. Ids are not reused, and removing an unknown one does nothing.
    _listeners.push_back(std::make_shared<Listener>(Listener{id, std::move(listener)}));
    return id;
}

void LocalizationManager::RemoveOnLocaleChanged(ListenerId id) {
    const auto it = std::find_if(_listeners.begin(), _listeners.end(), [&](const auto& l) { return l->Id == id; });
    if (it == _listeners.end()) return;
    // A dispatch under way holds its own copy; the flag keeps it from calling a removed listener.
    (*it)->Active = false;
    _listeners.erase(it);
}

void LocalizationManager::SetLocale(std::string_view locale) {
    Info("Switching to locale " + std::string(locale));
    if (locale.empty()) throw std::invalid_argument("[LocalizationManager] a locale name cannot be empty");
    // The new name goes in first because LoadCurrent and Load read it from _locale; the old one is
    // kept for the rollback below.
    std::string previous = std::exchange(_locale.Locale, std::string(locale));
    try {
        LoadCurrent();
    } catch (...) {
        _log.Warning("[LocalizationManager] Switching to locale " + std::string(locale) + " failed, keeping " +
                     previous + ": " + platform::DescribeException(std::current_exception()));
        _locale.Locale = std::move(previous);
        throw;
    }
    // Stored only once loading has succeeded, so a failed switch leaves the saved choice as it
    // was.
    _preferences.SetString(SavedLanguage::PreferenceKey, _locale.ToJson());
}

void LocalizationManager::LoadCurrent() {
    if (_localizationSource) {
        Info("Switch locale to " + _locale.Locale);
        ReplaceConverter(_localizationSource->GetLocale(_locale.Locale));
    } else {
        Info("Load localization");
        const auto path = (std::filesystem::path(LocalConfigsPath) / LocalizationTag).string();
        Load(_resources.ReadBytes(path), LocalizationTag);
    }
    RaiseLocaleChanged();
}

void LocalizationManager::Load(std::string_view bytes, std::string_view hash) {
    Info("Updating localization from source");
    // Parsed into a local first: if Deserialize throws, the earlier source, table and hash remain.
    auto source = _serializer.Deserialize(bytes);
    _localizationSource = std::move(source);
    Info("Switch locale to " + _locale.Locale);
    ReplaceConverter(_localizationSource->GetLocale(_locale.Locale));
    _hash = std::string(hash);
}

void LocalizationManager::ReplaceConverter(std::shared_ptr<const ILocale> converter) {
    // The table is swapped before listeners run, so one that calls Converter() gets the new table.
    // Holders of the old one keep it alive through their shared pointer.
    _converter = std::move(converter);
    RaiseLocaleChanged();
}

void LocalizationManager::RaiseLocaleChanged() {
    // Iterating over a copy lets a callback add or remove listeners without invalidating the loop.
    // One added during a dispatch is first called by the next.
    const auto snapshot = _listeners;
    for (const auto& listener : snapshot) {
        if (!listener->Active) continue;
        // Catching here also keeps a listener's exception from reaching SetLocale, where it would
        // roll back the language name.
        try {
            listener->Callback();
        } catch (...) {
            _log.Error("[LocalizationManager] A locale change listener failed: " +
                       platform::DescribeException(std::current_exception()));
        }
    }
}

const LocalizationSource& LocalizationManager::LoadedSource() const {
    if (!_localizationSource)
        throw LocalizationNotLoadedError("[LocalizationManager] the localization bundle is not loaded yet");
    // The reference lasts only until the next Load replaces the source.
    return *_localizationSource;
}

const LocaleKeySet& LocalizationManager::Keys() const { return LoadedSource().Keys(); }

std::vector<std::string> LocalizationManager::Locales() const { return LoadedSource().Locales(); }

}  // namespace precinct::framework
