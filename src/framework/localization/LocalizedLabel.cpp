/*
 * Keeps a node's text in step with the current language. Waking subscribes to language changes and
 * then does the first refresh; each later change runs the same logged refresh, until destruction
 * unsubscribes.
 */
#include "framework/localization/LocalizedLabel.h"

#include "platform/log/Errors.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Graphic.h"

namespace precinct::framework {

void LocalizedLabel::Awake() {
    try {
        _localeListener = _localization.AddOnLocaleChanged([this] { RefreshLogged(); });
    } catch (...) {
        LogFailure(std::current_exception());
        // Without a subscription the label would not follow the language, so the first refresh is
        // skipped as well.
        return;
    }
    RefreshLogged();
}

void LocalizedLabel::OnDestroy() {
    // Empty when subscribing failed in Awake; the reset below makes a repeated call harmless.
    if (_localeListener) _localization.RemoveOnLocaleChanged(*_localeListener);
    _localeListener.reset();
}

void LocalizedLabel::Refresh() {
    auto* text = GetNode().GetComponent<platform::Text>();
    if (!text)
        throw platform::InvalidOperationError("A localized label needs a Text component on its node; '" +
                                              GetNode().Path() + "' has none");
    // The converter is asked for anew at each refresh, so the text comes from the one current at
    // that moment.
    text->SetText(_localization.Converter()->GetString(_localizationKey, text->GetText(), FormatArgs{}));
}

void LocalizedLabel::RefreshLogged() {
    try {
        Refresh();
    } catch (...) {
        LogFailure(std::current_exception());
    }
}

void LocalizedLabel::LogFailure(const std::exception_ptr& error) {
    platform::ILog& log = GetNode().World().Log();
    log.Exception(error);
    log.Error("LocalizedLabel on '" + GetNode().Path() +
              "': " + platform::ExceptionMessage(error).value_or("unknown error"));
}

}  // namespace precinct::framework
