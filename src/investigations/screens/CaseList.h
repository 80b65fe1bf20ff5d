// The ways to the cases: the case list window (a carousel of the active cases, one card in front, with
// page dots) and its archive panel (the claimed cases), their cards, and the investigation entry that a
// station screen carries. They rebuild themselves from IInvestigationFeature every frame while shown and
// open a case only through the route "Investigation/Info".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/config/ConfigManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/ui/UiWindowBase.h"
#include "framework/widgets/ListCountViewModel.h"
#include "model/investigations/InvestigationFeature.h"
#include "platform/binding/BindingSetup.h"
#include "platform/binding/ObservableList.h"
#include "platform/time/Clock.h"

namespace precinct::investigations {

struct ListServices {
    framework::IAppRouter& Router;
    model::IInvestigationFeature& Feature;
    const framework::IConfigManager& Config;
    framework::IAnalyticsService& Analytics;
};

class DepartmentViewModel final : public framework::ViewModel {
public:
    using ViewModel::ViewModel;
    static void DescribeBindings(platform::BindingTypeBuilder<DepartmentViewModel>& b);
    const std::string& Id() const { return _id; }
    void SetId(std::string v) { SetProperty(_id, std::move(v), "Id"); }
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool v) { SetProperty(_isVisible, v, "IsVisible"); }

private:
    std::string _id;
    bool _isVisible = false;
};

class DifficultyRatingStarViewModel final : public framework::ViewModel {
public:
    using ViewModel::ViewModel;
    static void DescribeBindings(platform::BindingTypeBuilder<DifficultyRatingStarViewModel>& b);
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool v) { SetProperty(_isVisible, v, "IsVisible"); }

private:
    bool _isVisible = false;
};

// One case card.
class CardInvestigationViewModel final : public framework::ViewModel {
public:
    CardInvestigationViewModel(const ListServices& s, platform::ILog& log) : ViewModel(log), _s(s) {}
    static void DescribeBindings(platform::BindingTypeBuilder<CardInvestigationViewModel>& b);

    const std::string& InvestigationId() const { return _investigationId; }
    const std::string& Title() const { return _title; }
    platform::TimeSpan Time() const { return _time; }
    const std::string& IconPath() const { return _iconPath; }
    std::int32_t RewardHardCurrency() const { return _rewardHard; }
    std::int32_t RewardSoftCurrency() const { return _rewardSoft; }
    bool HasHardReward() const { return _rewardHard > 0; }
    bool HasSoftReward() const { return _rewardSoft > 0; }
    bool HasNotification() const { return _hasNotification; }
    const std::string& DetainedName() const { return _detainedName; }
    const std::string& GroupingIcon() const { return _groupingIcon; }
    bool HasGroupingIcon() const { return !_groupingIcon.empty(); }
    float ImageShiftX() const { return _imageShiftX; }
    // Before the first fill all five are true.
    bool IsVeryEasy() const { return !_filled || _stars < 2; }
    bool IsEasy() const { return !_filled || _stars == 2; }
    bool IsMiddle() const { return !_filled || _stars == 3; }
    bool IsHard() const { return !_filled || _stars == 4; }
    bool IsVeryHard() const { return !_filled || _stars > 4; }
    const platform::ObservableList<std::shared_ptr<DepartmentViewModel>>& Departments() const { return _departments; }
    const platform::ObservableList<std::shared_ptr<DifficultyRatingStarViewModel>>& RatingStars() const {
        return _ratingStars;
    }

    void Fill(const model::InvestigationConfig& config);
    // The card's button: opens the case ("case" "watch" first for a case not taken yet).
    void TakeCase();

private:
    const ListServices& _s;
    bool _filled = false;
    std::string _investigationId, _title, _iconPath, _detainedName, _groupingIcon;
    platform::TimeSpan _time{};
    std::int32_t _rewardHard = 0, _rewardSoft = 0, _stars = 0;
    bool _hasNotification = false;
    float _imageShiftX = 0;
    platform::ObservableList<std::shared_ptr<DepartmentViewModel>> _departments;
    platform::ObservableList<std::shared_ptr<DifficultyRatingStarViewModel>> _ratingStars;
};

using CardList = platform::ObservableList<std::shared_ptr<CardInvestigationViewModel>>;

// The archive panel of the case list window: one card per claimed case.
class InvestigationArchiveViewModel final : public framework::SceneViewModel {
public:
    explicit InvestigationArchiveViewModel(const ListServices& s) : _s(s) {}
    static void DescribeBindings(platform::BindingTypeBuilder<InvestigationArchiveViewModel>& b);
    const CardList& Cards() const { return _cards; }
    bool HasAny() const { return _hasAny; }
    void FillCards();

protected:
    void Update(float) override { FillCards(); }

private:
    const ListServices& _s;
    CardList _cards;
    bool _hasAny = false;
};

class InvestigationViewModel final : public framework::UiWindowBase {
public:
    explicit InvestigationViewModel(const ListServices& s);
    static void DescribeBindings(platform::BindingTypeBuilder<InvestigationViewModel>& b);

    const CardList& ActiveInvestigationsCards() const { return _cards; }
    framework::ListCountViewModel& ActiveInvestigationsCounter() const { return *_counter; }
    std::shared_ptr<CardInvestigationViewModel> ActiveInvestigationCard() const;
    std::shared_ptr<CardInvestigationViewModel> NextInvestigationCard() const;
    std::string ActiveInvestigationId() const { return ActiveInvestigationCard()->InvestigationId(); }
    bool HasAny() const { return _counter->HasAny(); }
    bool IsArchive() const { return _isArchive; }
    void SetIsArchive(bool v) { SetProperty(_isArchive, v, "IsArchive"); }

    void FillCards();
    void SwipeLeft();
    void SwipeRight();
    // Opens the case in front.
    void Action();
    // The tab buttons: the same routes as the investigation entry's.
    void OpenList();
    void OpenArchive();

protected:
    void Awake() override;
    void Update(float) override { FillCards(); }

private:
    void OnActiveInvestigationChange();
    std::shared_ptr<CardInvestigationViewModel> CardAt(int position) const;

    const ListServices& _s;
    CardList _cards;
    std::shared_ptr<framework::ListCountViewModel> _counter;
    platform::Subscription _activeChanged;
    bool _isArchive = false;
};

// The investigation entry on a station screen: the dot while some active case wants attention, and the
// ways to the list, the archive, the gang window and the information page.
class InvestigationEntryPoint final : public framework::SceneViewModel {
public:
    explicit InvestigationEntryPoint(const ListServices& s) : _s(s) {}
    static void DescribeBindings(platform::BindingTypeBuilder<InvestigationEntryPoint>& b);

    // The feature flag as of the last frame: the entry appears once the configuration has loaded.
    bool IsEnable() const { return _isEnable; }
    bool IsNotification() const { return _isNotification; }
    // The active cases waiting, for the entry's counter.
    std::int32_t ActiveCount() const { return _activeCount; }
    bool HasActive() const { return _activeCount > 0; }

    void OpenInvestigations();
    void OpenArchive();
    void OpenGang();
    // Opens the first active case, where its description and target are shown; the list without one.
    void OpenInfo();

protected:
    void Update(float) override;

private:
    void Run(std::string route);

    const ListServices& _s;
    bool _isEnable = false, _isNotification = false;
    std::int32_t _activeCount = 0;
};

}  // namespace precinct::investigations
