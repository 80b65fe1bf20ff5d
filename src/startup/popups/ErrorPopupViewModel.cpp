#include "startup/popups/ErrorPopupViewModel.h"

namespace precinct::startup {

void ErrorPopupViewModel::DescribeBindings(platform::BindingTypeBuilder<ErrorPopupViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Property("ErrorText", &ErrorPopupViewModel::ErrorText)
        .Property("IsAbleToClearCash", &ErrorPopupViewModel::IsAbleToClearCash)
        .Property("IsConfirmingClear", &ErrorPopupViewModel::IsConfirmingClear)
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

void ErrorPopupViewModel::SetIsAbleToClearCash(bool value) {
    _isAbleToClearCash = value;
    OnPropertyChanged("IsAbleToClearCash");
}

void ErrorPopupViewModel::SetConfirming(bool value) {
    if (_confirmingClear == value) return;
    _confirmingClear = value;
    OnPropertyChanged("IsConfirmingClear");
}

void ErrorPopupViewModel::OnEnable() {
    SetIsAbleToClearCash(false);
    SetConfirming(false);
}

void ErrorPopupViewModel::OnReloadClicked() {
    Close();
    _restart.RequestReload();
}

void ErrorPopupViewModel::OnClearCashClicked() { SetConfirming(true); }

void ErrorPopupViewModel::OnClearCashCanceled() { SetConfirming(false); }

void ErrorPopupViewModel::OnClearCashConfirmed() {
    if (!_confirmingClear) return;
    SetConfirming(false);
    Close();
    _restart.RequestClearDataAndReload();
}

}  // namespace precinct::startup
