// The localisation service: the current language, its table, loading the bundle and the
// notification that the table changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/DeviceLanguage.h"
#include "framework/localization/Locale.h"
#include "framework/localization/LocalizationSerializer.h"
#include "framework/localization/LocalizationSource.h"
#include "framework/localization/ResourceReader.h"
#include "framework/localization/SavedLanguage.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace precinct::framework {

// Keys or Locales asked for before the bundle was loaded.
class LocalizationNotLoadedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ILocalizationManager {
public:
    using ListenerId = std::uint64_t;

    virtual ~ILocalizationManager() = default;

    // Listeners run after every change of the current table; each one's failure is logged and
    // the others still run.
    virtual ListenerId AddOnLocaleChanged(std::function<void()> listener) = 0;
    virtual void RemoveOnLocaleChanged(ListenerId id) = 0;

    virtual const std::string& Locale() const = 0;
    // Switches the language, loading the bundle the first time, and stores the choice. On failure
    // the earlier language, table and stored choice stay and the error goes to the caller.
    virtual void SetLocale(std::string_view locale) = 0;

    virtual const LocaleKeySet& Keys() const = 0;
    // The current table. Hold it only as long as the text is needed: a switch replaces it.
    virtual std::shared_ptr<const ILocale> Converter() const = 0;
    // The bundle's locale names, in bundle order.
    virtual std::vector<std::string> Locales() const = 0;
};

class ILocalizationEditor {
public:
    virtual ~ILocalizationEditor() = default;
    // Replaces the source from bundle bytes; hash names them.
    virtual void Load(std::string_view bytes, std::string_view hash) = 0;
};

class LocalizationManager final : public ILocalizationManager, public ILocalizationEditor {
public:
    static constexpr std::string_view LogTagName = "LocalizationManager";
    static constexpr std::string_view LocalConfigsPath = "BinConfigs";
    static constexpr std::string_view LocalizationTag = "Locales";

    // Reads the stored choice; an unreadable one gives the device language and a warning.
    LocalizationManager(platform::IPreferences& preferences, const IResourceReader& resources,
                        const IDeviceLanguage& deviceLanguage, platform::ILog& log);

    ListenerId AddOnLocaleChanged(std::function<void()> listener) override;
    void RemoveOnLocaleChanged(ListenerId id) override;
    const std::string& Locale() const override { return _locale.Locale; }
    void SetLocale(std::string_view locale) override;
    const LocaleKeySet& Keys() const override;
    std::shared_ptr<const ILocale> Converter() const override { return _converter; }
    std::vector<std::string> Locales() const override;

    void Load(std::string_view bytes, std::string_view hash) override;

    // The name of the bundle last loaded ("Locales"); empty before.
    const std::string& Hash() const { return _hash; }

private:
    struct Listener {
        ListenerId Id;
        std::function<void()> Callback;
        bool Active = true;
    };

    void LoadCurrent();
    void ReplaceConverter(std::shared_ptr<const ILocale> converter);
    void RaiseLocaleChanged();
    const LocalizationSource& LoadedSource() const;
    void Info(std::string_view text) { _log.Info("[LocalizationManager] " + std::string(text)); }

    platform::IPreferences& _preferences;
    const IResourceReader& _resources;
    platform::ILog& _log;
    LocalizationSerializer _serializer;
    std::unique_ptr<LocalizationSource> _localizationSource;
    std::string _hash;
    SavedLanguage _locale;
    std::shared_ptr<const ILocale> _converter;
    std::vector<std::shared_ptr<Listener>> _listeners;
    ListenerId _nextListenerId = 1;
};

}  // namespace precinct::framework
