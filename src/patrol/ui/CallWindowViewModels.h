// The call window drawn: the window (GameplayCallFullInfoViewModel), its texts and buttons
// (CallInfoCommonPartViewModel) and its list of officer cards (CallInfoOfficerHolderViewModel), over
// the day's CallWindowModel, which holds the rules: who is busy and why, the order, the chance band
// and the send. The window follows the model's changes; its buttons act through the model, so a route
// and a press end in the same place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/ui/UiWindowBase.h"
#include "model/widgets/OfficerCard.h"
#include "patrol/ui/CallWindowModel.h"
#include "platform/binding/BindingSetup.h"
#include "platform/binding/ObservableList.h"
#include "platform/di/SignalBus.h"

namespace precinct::patrol {

class CallInfoCommonPartViewModel final : public framework::SceneViewModel {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<CallInfoCommonPartViewModel>& b);

    bool IsCallFinished() const { return _isCallFinished; }
    const std::string& LidName() const { return _lidName; }
    const std::string& LidDesc() const { return _lidDesc; }
    const std::string& LidDistrict() const { return _lidDistrict; }
    const std::string& IconPath() const { return _iconPath; }
    const std::string& LidDifficulty() const { return _lidDifficulty; }
    bool IsVeryEasy() const { return _difficulty == "veryeasy"; }
    bool IsEasy() const { return _difficulty == "easy"; }
    bool IsMiddle() const { return _difficulty == "middle"; }
    bool IsHard() const { return _difficulty == "hard"; }
    bool IsVeryHard() const { return _difficulty == "veryhard"; }
    const std::string& LidResultDesc() const { return _lidResultDesc; }
    bool IsSuccess() const { return _isSuccess; }
    bool IsFailed() const { return _isFailed; }
    bool IsIgnored() const { return _isIgnored; }
    bool IsFake() const { return _isFake; }
    std::int32_t TotalSoftReward() const { return _totalSoftReward; }
    std::int32_t SelectedCount() const { return _selectedCount; }
    bool IsSendButtonActive() const { return _selectedCount > 0; }
    const std::string& LidSuccessChance() const { return _lidSuccessChance; }
    bool IsLow() const { return _lidSuccessChance == model::CallSuccessChance::Low; }
    bool IsMedium() const { return _lidSuccessChance == model::CallSuccessChance::Medium; }
    bool IsHigh() const { return _lidSuccessChance == model::CallSuccessChance::High; }

    // Everything the panel shows of the model's call, open or finished.
    void Show(const CallWindowModel& window);

    // The send button: heard unless the call is finished or nobody visible is picked.
    void SendToCall();
    void CloseReport() { OnCloseReportClicked.Raise(); }
    platform::Signal<> OnSendToCallClicked, OnCloseReportClicked;

private:
    bool _isCallFinished = false;
    std::string _lidName, _lidDesc, _lidDistrict, _iconPath, _lidDifficulty, _difficulty, _lidResultDesc;
    bool _isSuccess = false, _isFailed = false, _isIgnored = false, _isFake = false;
    std::int32_t _totalSoftReward = 0;
    std::int32_t _selectedCount = 0;
    std::string _lidSuccessChance;
};

class CallInfoOfficerHolderViewModel final : public framework::SceneViewModel {
public:
    using Card = model::PoliceOfficerViewModel;
    static void DescribeBindings(platform::BindingTypeBuilder<CallInfoOfficerHolderViewModel>& b);

    // Set by the window when it wakes.
    void Init(const model::IOfficerBusyService& busy, const model::IExperienceFeature& experience);
    platform::ObservableList<std::shared_ptr<Card>>& Officers() { return _officers; }
    const platform::ObservableList<std::shared_ptr<Card>>& Officers() const { return _officers; }
    // Appends one hidden card whose click raises OnOfficerClicked.
    Card& CreateOfficer();
    void OnOfficerClick(Card& card) { OnOfficerClicked.Raise(card); }
    platform::Signal<Card&> OnOfficerClicked;

private:
    const model::IOfficerBusyService* _busy = nullptr;
    const model::IExperienceFeature* _experience = nullptr;
    platform::ObservableList<std::shared_ptr<Card>> _officers;
};

class GameplayCallFullInfoViewModel final : public framework::UiWindowBase {
public:
    struct Services {
        const model::IOfficerBusyService& Busy;
        const model::IExperienceFeature& Experience;
        const framework::IConfigManager& Config;
        platform::SignalBus& Signals;
    };
    explicit GameplayCallFullInfoViewModel(Services services) : _s(services) {}
    static void DescribeBindings(platform::BindingTypeBuilder<GameplayCallFullInfoViewModel>& b);

    // Cards made when the window wakes.
    std::int32_t prewarmSize = 5;

    // Follows that day's call window from now on (a new day attaches its own); null lets go.
    void Attach(std::shared_ptr<CallWindowModel> window);
    const CallWindowModel* Model() const { return _model.get(); }

    float Probability() const { return _probability; }
    CallInfoCommonPartViewModel& CommonPart() const;
    CallInfoOfficerHolderViewModel& OfficerHolder() const;
    const platform::ObservableList<std::shared_ptr<model::PoliceOfficerViewModel>>& Officers() const {
        return OfficerHolder().Officers();
    }
    // "NoNeedOfficersToStartTutorial", read on every use.
    std::int32_t OfficersToStartTutorial() const;

    // Shows the model's state: the panel, the cards (surplus ones hidden) and the chance.
    void Refresh();

    void OnOfficerClickHandler(model::PoliceOfficerViewModel& card);
    void OnSendToCallClickHandler();
    void OnCloseReportClickHandler();
    // Closing the window closes the model's call, which resumes the day.
    void Close() override;
    void Dispose() override;

protected:
    void Awake() override;

private:
    void FillCard(model::PoliceOfficerViewModel& card, const OfficerCard& row) const;

    Services _s;
    std::shared_ptr<CallWindowModel> _model;
    platform::Subscription _modelWatch;
    std::vector<platform::Subscription> _subscriptions;
    platform::ComponentRef<CallInfoCommonPartViewModel> _common;
    platform::ComponentRef<CallInfoOfficerHolderViewModel> _holder;
    float _probability = 0;
    int _unnecessarilySelectedOfficers = 0;
    bool _wasVisible = false;
};

// On a node inside the call window (an officer card's line): its children show only while the window
// shows a finished call's report. A card's own view model does not know which mode it is shown in.
class CallReportOnly final : public platform::Component {
protected:
    void LateUpdate(float) override;
};

}  // namespace precinct::patrol
