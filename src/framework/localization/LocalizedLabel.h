// A text label that shows the translation of its key and follows the language.
//
// Template setting: "localizationKey" (default "{0}", a key without an entry, so after the first load
// the label shows "{0}" unless the bundle has that key). The label listens to the language from its
// creation to its destruction. Its text becomes the current table's translation of the key, with the
// label's current text as the fallback for an empty key; before the first load the table gives that
// fallback too, so the label keeps its template text.
//
// The node must carry a Text. Without one a refresh fails; the failure is logged as "LocalizedLabel
// on '<path>': <error>" and swallowed, at creation and at every later language change (the label stays
// subscribed, so a Text added later is filled at the next change).
#pragma once

#include <optional>
#include <string>

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedSceneComponent.h"
#include "platform/scene/Component.h"

namespace precinct::framework {

class LocalizedLabel final : public platform::Component, public ILocalizedSceneComponent {
public:
    explicit LocalizedLabel(ILocalizationManager& localization) : _localization(localization) {}

    const std::string& LocalizationKey() const override { return _localizationKey; }
    // Stores the key only; the text follows at the next refresh.
    void SetLocalizationKey(std::string key) override { _localizationKey = std::move(key); }

    // Writes the translation into the node's Text; throws when the node has none.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Refresh, with a failure logged instead of passed on.
    void RefreshLogged();
    void LogFailure(const std::exception_ptr& error);

    ILocalizationManager& _localization;
    std::string _localizationKey = "{0}";
    std::optional<ILocalizationManager::ListenerId> _localeListener;
};

}  // namespace precinct::framework
