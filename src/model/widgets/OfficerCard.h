// The officer card family: the view models behind every small officer widget (the staff window's rows,
// the patrol day's call window and hot bar, the investigation screens). Here, below the station and
// the patrol screens, so that both use the one card; it holds no rule of either.
//
// A card mirrors one officer (ICopViewData: a saved officer or a patrol-day copy) into bindable
// properties; it subscribes to nothing and shows what its last fill gave it.
#pragma once

#include <functional>
#include <string>

#include "framework/bindings/TimeSpanFormat.h"
#include "framework/ui/ViewModel.h"
#include "model/busy/OfficerBusy.h"
#include "model/config/Resolvers.h"
#include "model/officers/OfficerData.h"
#include "platform/binding/BindingType.h"
#include "platform/scene/Signal.h"
#include "platform/time/Clock.h"

namespace precinct::model {

// Seven stacked sprite layers of a portrait, as resource paths.
class PortraitViewModel final : public framework::ViewModel {
public:
    using ViewModel::ViewModel;
    static void DescribeBindings(platform::BindingTypeBuilder<PortraitViewModel>& b);

    const std::string& FacePath() const { return _face; }
    const std::string& HairPath() const { return _hair; }
    const std::string& EyesPath() const { return _eyes; }
    const std::string& NosePath() const { return _nose; }
    const std::string& MouthPath() const { return _mouth; }
    const std::string& AccessoryPath() const { return _accessory; }
    const std::string& HatPath() const { return _hat; }
    // Face to hat, each through its notifying setter: only changed layers raise.
    void Update(const FluffSetSpritesPaths& paths);
    void Update(const PortraitViewModel& other);

private:
    std::string _face, _hair, _eyes, _nose, _mouth, _accessory, _hat;
};

// The status block that the patrol day and investigation screens fill; the card only copies it.
class GameplayOfficerInfoViewModel final : public framework::ViewModel {
public:
    using ViewModel::ViewModel;
    static void DescribeBindings(platform::BindingTypeBuilder<GameplayOfficerInfoViewModel>& b);

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool v) { SetProperty(_isSelected, v, "IsSelected"); }
    bool IsAvailable() const { return _isAvailable; }
    void SetIsAvailable(bool v) { SetProperty(_isAvailable, v, "IsAvailable"); }
    bool IsBusy() const { return _isBusy; }
    void SetIsBusy(bool v) { SetProperty(_isBusy, v, "IsBusy"); }
    const std::string& LidBusyReason() const { return _lidBusyReason; }
    void SetLidBusyReason(std::string v) { SetProperty(_lidBusyReason, std::move(v), "LidBusyReason"); }
    platform::TimeSpan BusyTime() const { return _busyTime; }
    void SetBusyTime(platform::TimeSpan v) { SetProperty(_busyTime, v, "BusyTime"); }
    bool IsTimerVisible() const { return _isTimerVisible; }
    void SetIsTimerVisible(bool v) { SetProperty(_isTimerVisible, v, "IsTimerVisible"); }

private:
    bool _isSelected = false;
    bool _isAvailable = false;
    bool _isBusy = false;
    std::string _lidBusyReason;
    platform::TimeSpan _busyTime{};
    bool _isTimerVisible = false;
};

// Experience bands with the feature's thresholds, read afresh on every call.
struct ExperienceBands {
    static bool IsLow(std::int32_t experience, const IExperienceFeature& feature) {
        return GetExperienceBand(experience, feature) == ExperienceBand::Low;
    }
    static bool IsMedium(std::int32_t experience, const IExperienceFeature& feature) {
        return GetExperienceBand(experience, feature) == ExperienceBand::Medium;
    }
    static bool IsHigh(std::int32_t experience, const IExperienceFeature& feature) {
        return GetExperienceBand(experience, feature) == ExperienceBand::High;
    }
};

class PoliceOfficerViewModel final : public framework::ViewModel {
public:
    using ClickAction = std::function<void(PoliceOfficerViewModel&)>;

    // The three collaborators are kept for the card's life.
    PoliceOfficerViewModel(ClickAction click, const IOfficerBusyService& busy, const IExperienceFeature& experience,
                           platform::ILog& log);
    static void DescribeBindings(platform::BindingTypeBuilder<PoliceOfficerViewModel>& b);

    const std::string& Id() const { return _id; }
    // The officer of the last fill; null before it. Only valid while that officer lives.
    const ICopViewData* Officer() const { return _officer; }

    std::int32_t Skill() const { return _skill; }
    void SetSkill(std::int32_t v) { SetProperty(_skill, v, "Skill"); }
    std::int32_t SkillDelta() const { return _skillDelta; }
    void SetSkillDelta(std::int32_t v) { SetProperty(_skillDelta, v, "SkillDelta"); }
    std::int32_t Experience() const { return _experience; }
    void SetExperience(std::int32_t v) {
        SetProperty(_experience, v, "Experience", {"IsLowExp", "IsMediumExp", "IsHighExp"});
    }
    std::int32_t MaxExperience() const { return _maxExperience; }
    void SetMaxExperience(std::int32_t v) { SetProperty(_maxExperience, v, "MaxExperience"); }
    std::int32_t ExperienceDelta() const { return _experienceDelta; }
    void SetExperienceDelta(std::int32_t v) { SetProperty(_experienceDelta, v, "ExperienceDelta"); }
    std::int32_t Energy() const { return _energy; }
    void SetEnergy(std::int32_t v) { SetProperty(_energy, v, "Energy"); }
    std::int32_t MaxEnergy() const { return _maxEnergy; }
    void SetMaxEnergy(std::int32_t v) { SetProperty(_maxEnergy, v, "MaxEnergy"); }
    float EnergyProgress() const { return _energyProgress; }
    void SetEnergyProgress(float v) { SetProperty(_energyProgress, v, "EnergyProgress"); }
    const std::string& NameLocalizationKey() const { return _nameKey; }
    void SetNameLocalizationKey(std::string v) { SetProperty(_nameKey, std::move(v), "NameLocalizationKey"); }
    const std::string& SurnameLocalizationKey() const { return _surnameKey; }
    void SetSurnameLocalizationKey(std::string v) { SetProperty(_surnameKey, std::move(v), "SurnameLocalizationKey"); }
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool v) { SetProperty(_isVisible, v, "IsVisible"); }
    bool IsOnRest() const { return _isOnRest; }
    void SetIsOnRest(bool v) { SetProperty(_isOnRest, v, "IsOnRest"); }
    platform::TimeSpan RestTime() const { return _restTime; }
    void SetRestTime(platform::TimeSpan v) { SetProperty(_restTime, v, "RestTime"); }

    bool IsLowExp() const { return ExperienceBands::IsLow(_experience, _experienceFeature); }
    bool IsMediumExp() const { return ExperienceBands::IsMedium(_experience, _experienceFeature); }
    bool IsHighExp() const { return ExperienceBands::IsHigh(_experience, _experienceFeature); }

    GameplayOfficerInfoViewModel& GameplayOfficerInfo() { return *_info; }
    PortraitViewModel& Portrait() { return *_portrait; }

    // Fills the card from the officer. Expects its appearance paths to be present.
    void UpdateModel(const ICopViewData& model);
    // Copies another card's shown state, every value through its setter; keeps its own Officer.
    void SetupWithBufferData(const PoliceOfficerViewModel& other);
    void UpdatePortrait(const FluffSetSpritesPaths& paths) { _portrait->Update(paths); }
    void UpdatePortrait(const PoliceOfficerViewModel& other) { _portrait->Update(*other._portrait); }
    void Click();

private:
    ClickAction _click;
    const IOfficerBusyService& _busy;
    const IExperienceFeature& _experienceFeature;
    std::string _id;
    const ICopViewData* _officer = nullptr;
    std::int32_t _skill = 0, _skillDelta = 0, _experience = 0, _maxExperience = 0, _experienceDelta = 0;
    std::int32_t _energy = 0, _maxEnergy = 0;
    float _energyProgress = 0;
    std::string _nameKey, _surnameKey;
    bool _isVisible = false;
    bool _isOnRest = false;
    platform::TimeSpan _restTime{};
    std::shared_ptr<GameplayOfficerInfoViewModel> _info;
    std::shared_ptr<PortraitViewModel> _portrait;
};

// The hot bar's token: an officer card with a power figure and drag events.
class SimplifiedPoliceOfficerViewModel final : public framework::ViewModel {
public:
    SimplifiedPoliceOfficerViewModel(const IOfficerBusyService& busy, const IExperienceFeature& experience,
                                     platform::ILog& log);
    static void DescribeBindings(platform::BindingTypeBuilder<SimplifiedPoliceOfficerViewModel>& b);

    std::int32_t Power() const { return _power; }
    void SetPower(std::int32_t v) { SetProperty(_power, v, "Power"); }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool v) { SetProperty(_isSelected, v, "IsSelected"); }
    PoliceOfficerViewModel& OfficerViewModel() { return *_card; }

    void UpdateModel(const PatrolCopData& model);
    void OnDragStarted();
    void OnDrag();
    void OnDragFinished();
    void OnDropped();

    platform::Signal<SimplifiedPoliceOfficerViewModel&> DragStarted, Dragged, DragFinished, Dropped;

private:
    std::int32_t _power = 0;
    bool _isSelected = false;
    std::shared_ptr<PoliceOfficerViewModel> _card;
};

// The card family's binding tables, for templates that show them (names as the classes).
void RegisterOfficerCardTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry);

}  // namespace precinct::model
