// The error popup of a failed loading flow. The player reads a localised sentence saying what failed,
// a details line with the reason, and a hint: whether restarting can help, or, when the save cannot be
// read, that only clearing the data will (offered at once). Clear data asks for confirmation first,
// saying where the save is kept. ErrorText keeps the system's own text ("Message: " + reason + part).
#pragma once

#include <string>

#include "framework/ui/UiWindowBase.h"
#include "platform/binding/BindingSetup.h"
#include "startup/IApplicationRestart.h"
#include "startup/flows/ClearDataFlow.h"

namespace precinct::startup {

class ErrorPopupViewModel final : public framework::UiWindowBase {
public:
    struct Failure {
        std::string SentenceKey;  // a localisation key
        std::string Reason;       // the error's own message
        bool SaveIsTheCause = false;
    };

    ErrorPopupViewModel(IApplicationRestart& restart, const ClearDataFlow& clearData)
        : _restart(restart), _clearData(clearData) {}
    static void DescribeBindings(platform::BindingTypeBuilder<ErrorPopupViewModel>& b);

    const std::string& ErrorText() const { return _errorText; }
    void SetErrorText(const std::string& text);
    bool IsAbleToClearCash() const { return _isAbleToClearCash; }
    void SetIsAbleToClearCash(bool value);
    // True after the clear-data button until it is confirmed or cancelled.
    bool IsConfirmingClear() const { return _confirmingClear; }
    // What the player reads: the sentence's key, the reason, and the hint's key.
    const std::string& SentenceKey() const { return _sentenceKey; }
    const std::string& Details() const { return _details; }
    const std::string& HintKey() const { return _hintKey; }
    // Where clear data keeps the save: the preferences' place and the names' beginning.
    const std::string& KeptLocation() const { return _clearData.Location(); }
    const std::string& KeptPrefix() const { return _keptPrefix; }

    void UpdateModel(const std::string& errorText) { SetErrorText(errorText); }
    // After UpdateModel: what the player reads about the failure, and whether clear data is offered.
    void ShowFailure(const Failure& failure);
    void OnReloadClicked();
    // Asks for confirmation first; nothing is deleted until OnClearCashConfirmed.
    void OnClearCashClicked();
    void OnClearCashConfirmed();
    void OnClearCashCanceled();

protected:
    void OnEnable() override;

private:
    void SetConfirming(bool value);
    void Set(std::string& field, std::string value, const char* name);
    IApplicationRestart& _restart;
    const ClearDataFlow& _clearData;
    std::string _errorText;
    std::string _sentenceKey;
    std::string _details;
    std::string _hintKey;
    std::string _keptPrefix;
    bool _isAbleToClearCash = false;
    bool _confirmingClear = false;
};

}  // namespace precinct::startup
