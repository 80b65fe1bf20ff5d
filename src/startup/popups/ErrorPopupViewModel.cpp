/*
 * Holds what the error popup shows and turns its buttons into restart requests. The popup is shown
 * first, which resets the clear-data state, then gets its text through UpdateModel, and then its
 * sentence, hint and button through ShowFailure. Clearing takes two clicks, with the confirming
 * flag between them. The buttons only record a request, and ReloadFlow acts on it after the frame,
 * so the popup is not destroyed inside its own click handler.
 */
#include "startup/popups/ErrorPopupViewModel.h"

namespace precinct::startup {

void ErrorPopupViewModel::DescribeBindings(platform::BindingTypeBuilder<ErrorPopupViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    // The view binds by these strings, so the names passed to OnPropertyChanged must match them
    // exactly.
    b.Property("ErrorText", &ErrorPopupViewModel::ErrorText)
        .Property("IsAbleToClearCash", &ErrorPopupViewModel::IsAbleToClearCash)
        .Property("IsConfirmingClear", &ErrorPopupViewModel::IsConfirmingClear)
        .Property("SentenceKey", &ErrorPopupViewModel::SentenceKey)
        .Property("Details", &ErrorPopupViewModel::Details)
        .Property("HintKey", &ErrorPopupViewModel::HintKey)
        .Property("KeptLocation", &ErrorPopupViewModel::KeptLocation)
        .Property("KeptPrefix", &ErrorPopupViewModel::KeptPrefix)
        .Method("OnReloadClicked", &ErrorPopupViewModel::OnReloadClicked)
        .Method("OnClearCashClicked", &ErrorPopupViewModel::OnClearCashClicked)
        .Method("OnClearCashConfirmed", &ErrorPopupViewModel::OnClearCashConfirmed)
        .Method("OnClearCashCanceled", &ErrorPopupViewModel::OnClearCashCanceled);
}

void ErrorPopupViewModel::SetErrorText(const std::string& text) {
    if (text == _errorText) return;
    _errorText = text;
    OnPropertyChanged("ErrorText");
}

void ErrorPopupViewModel::Set(std::string& field, std::string value, const char* name) {
    if (field == value) return;
    field = std::move(value);
    OnPropertyChanged(name);
}

void ErrorPopupViewModel::ShowFailure(const Failure& failure) {
    // Call this once for each failure: it also replaces the remembered text, so a second call
    // would answer false.
    const bool repeated = _restart.NoteFailure(_errorText);
    Set(_sentenceKey, failure.SentenceKey, "SentenceKey");
    Set(_details, failure.Reason, "Details");
    // An unreadable save wins over a repeat: its hint is chosen even when the same failure has
    // followed a reload.
    Set(_hintKey,
        failure.SaveIsTheCause ? "ErrorPopupHintSave"
        : repeated             ? "ErrorPopupHintRepeated"
                               : "ErrorPopupHintRestart",
        "HintKey");
    SetIsAbleToClearCash(failure.SaveIsTheCause);
}

void ErrorPopupViewModel::SetIsAbleToClearCash(bool value) {
    // Unlike the other setters, this one notifies even when the value is unchanged.
    _isAbleToClearCash = value;
    OnPropertyChanged("IsAbleToClearCash");
}

void ErrorPopupViewModel::SetConfirming(bool value) {
    if (_confirmingClear == value) return;
    _confirmingClear = value;
    OnPropertyChanged("IsConfirmingClear");
}

void ErrorPopupViewModel::OnEnable() {
    // Hides the button and any open confirmation left from an earlier showing, so ShowFailure has
    // to come after this.
    SetIsAbleToClearCash(false);
    SetConfirming(false);
}

void ErrorPopupViewModel::OnReloadClicked() {
    Close();
    _restart.RequestReload();
}

void ErrorPopupViewModel::OnClearCashClicked() {
    // Worked out at the click, so the prefix shown counts the copies that exist now: "cleared_2_"
    // after one earlier clear.
    Set(_keptPrefix, _clearData.NextPrefix(), "KeptPrefix");
    SetConfirming(true);
}

void ErrorPopupViewModel::OnClearCashCanceled() { SetConfirming(false); }

void ErrorPopupViewModel::OnClearCashConfirmed() {
    // A confirmation that arrives without the question being open, such as a second click, does
    // nothing.
    if (!_confirmingClear) return;
    SetConfirming(false);
    Close();
    _restart.RequestClearDataAndReload();
}

}  // namespace precinct::startup
