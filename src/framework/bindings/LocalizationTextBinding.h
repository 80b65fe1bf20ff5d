// A localised text formatted with view-model values, following them and the language.
//
// Template settings: "localizationKey" (default "{0}", a key without an entry, so the text is the first
// value) and "viewModelProperties" (names of the values, in argument order). Text values are
// translated before they are placed. The node must carry a Text.
//
// Failures are logged and swallowed: a failure while connecting logs "Localization binding error on
// '<object>': <error>" and leaves the binding disconnected; a text whose placeholders do not fit the
// values logs "LocalizationException Locale=... Key=... Args='...'" and the failure, shows the text
// unformatted, and the binding keeps following its values and the language.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedSceneComponent.h"
#include "platform/binding/BindingComponents.h"

namespace precinct::framework {

class LocalizationTextBinding final : public platform::BindingComponent, public ILocalizedSceneComponent {
public:
    LocalizationTextBinding(const platform::BindingContext& context, ILocalizationManager& localization)
        : BindingComponent(context), _localization(localization) {}

    const std::string& LocalizationKey() const override { return _localizationKey; }
    // Stores the key only; the text follows at the next refresh.
    void SetLocalizationKey(std::string key) override { _localizationKey = std::move(key); }
    const std::vector<std::string>& ViewModelProperties() const { return _propertyNames; }
    void SetViewModelProperties(std::vector<std::string> names) { _propertyNames = std::move(names); }

protected:
    void Connect() override;
    void Disconnect() override;

private:
    void ConnectSteps();
    void Refresh();
    void LeaveLocaleChanged();

    ILocalizationManager& _localization;
    std::string _localizationKey = "{0}";
    std::vector<std::string> _propertyNames;
    std::vector<platform::ViewModelEndPoint> _endPoints;
    std::vector<platform::Subscription> _watches;
    std::optional<ILocalizationManager::ListenerId> _localeListener;
    bool _connected = false;
    // The last value of each property; a property without a value keeps the one before.
    std::vector<platform::Value> _localized;
};

}  // namespace precinct::framework
