// The error popup of a failed loading flow: the message with the part that failed, a reload button
// and, where clearing the data is the only way on, a clear-data button that asks for confirmation.
#pragma once

#include <string>

#include "framework/ui/UiWindowBase.h"
#include "platform/binding/BindingSetup.h"
#include "startup/IApplicationRestart.h"

namespace precinct::startup {

class ErrorPopupViewModel final : public framework::UiWindowBase {
public:
    explicit ErrorPopupViewModel(IApplicationRestart& restart) : _restart(restart) {}
    static void DescribeBindings(platform::BindingTypeBuilder<ErrorPopupViewModel>& b);

    const std::string& ErrorText() const { return _errorText; }
    void SetErrorText(const std::string& text);
    bool IsAbleToClearCash() const { return _isAbleToClearCash; }
    void SetIsAbleToClearCash(bool value);
    // True after the clear-data button until it is confirmed or cancelled.
    bool IsConfirmingClear() const { return _confirmingClear; }

    void UpdateModel(const std::string& errorText) { SetErrorText(errorText); }
    void OnReloadClicked();
    // Asks for confirmation first; nothing is deleted until OnClearCashConfirmed.
    void OnClearCashClicked();
    void OnClearCashConfirmed();
    void OnClearCashCanceled();

protected:
    void OnEnable() override;

private:
    void SetConfirming(bool value);
    IApplicationRestart& _restart;
    std::string _errorText;
    bool _isAbleToClearCash = false;
    bool _confirmingClear = false;
};

}  // namespace precinct::startup
