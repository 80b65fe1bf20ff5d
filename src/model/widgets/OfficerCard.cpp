/*
 * Fills officer cards and tells bound widgets what changed. Values come from an officer through
 * UpdateModel or from another card through SetupWithBufferData, and pass through setters that
 * raise the property names listed in the DescribeBindings tables. The portrait and the status
 * block are view models of their own, reached as object values. The simplified card wraps a full
 * one, forwards the officer to it and turns drag calls into signals.
 */
#include "model/widgets/OfficerCard.h"

#include "platform/binding/BindingSetup.h"

namespace precinct::model {

namespace {

// Gives a nested view model to the binding as an object value. T is the child's own class, which
// matters because a handle answers only for the class it was made with.
template <class T>
platform::ObjectHandle Child(const std::shared_ptr<T>& child) {
    return platform::ObjectHandle::Of(child);
}

}  // namespace

// These names must match the ones Update passes to SetProperty; a name changed on one side only
// would no longer reach the widgets bound to it.
void PortraitViewModel::DescribeBindings(platform::BindingTypeBuilder<PortraitViewModel>& b) {
    b.Property("FacePath", &PortraitViewModel::FacePath)
        .Property("HairPath", &PortraitViewModel::HairPath)
        .Property("EyesPath", &PortraitViewModel::EyesPath)
        .Property("NosePath", &PortraitViewModel::NosePath)
        .Property("MouthPath", &PortraitViewModel::MouthPath)
        .Property("AccessoryPath", &PortraitViewModel::AccessoryPath)
        .Property("HatPath", &PortraitViewModel::HatPath);
}

void PortraitViewModel::Update(const FluffSetSpritesPaths& p) {
    SetProperty(_face, p.FacePath, "FacePath");
    SetProperty(_hair, p.HairPath, "HairPath");
    SetProperty(_eyes, p.EyesPath, "EyesPath");
    SetProperty(_nose, p.NosePath, "NosePath");
    SetProperty(_mouth, p.MouthPath, "MouthPath");
    SetProperty(_accessory, p.AccessoryPath, "AccessoryPath");
    SetProperty(_hat, p.HatPath, "HatPath");
}

// The braces fill FluffSetSpritesPaths by position, so the order here must follow its fields:
// face, hair, eyes, nose, mouth, accessory, hat. Going through the other overload keeps one place
// that raises changes.
void PortraitViewModel::Update(const PortraitViewModel& o) {
    Update(FluffSetSpritesPaths{o._face, o._hair, o._eyes, o._nose, o._mouth, o._accessory, o._hat});
}

void GameplayOfficerInfoViewModel::DescribeBindings(platform::BindingTypeBuilder<GameplayOfficerInfoViewModel>& b) {
    b.Property("IsSelected", &GameplayOfficerInfoViewModel::IsSelected)
        .Property("IsAvailable", &GameplayOfficerInfoViewModel::IsAvailable)
        .Property("IsBusy", &GameplayOfficerInfoViewModel::IsBusy)
        .Property("LidBusyReason", &GameplayOfficerInfoViewModel::LidBusyReason)
        .Property("BusyTime", &GameplayOfficerInfoViewModel::BusyTime)
        .Property("IsTimerVisible", &GameplayOfficerInfoViewModel::IsTimerVisible);
}

// Both children are made once and later fills change only their contents, so a widget bound to a
// child stays bound to the right object. The busy service and the experience feature are held by
// reference and must outlive the card.
PoliceOfficerViewModel::PoliceOfficerViewModel(ClickAction click, const IOfficerBusyService& busy,
                                               const IExperienceFeature& experience, platform::ILog& log)
    : ViewModel(log),
      _click(std::move(click)),
      _busy(busy),
      _experienceFeature(experience),
      _info(std::make_shared<GameplayOfficerInfoViewModel>(log)),
      _portrait(std::make_shared<PortraitViewModel>(log)) {}

void PoliceOfficerViewModel::DescribeBindings(platform::BindingTypeBuilder<PoliceOfficerViewModel>& b) {
    using C = PoliceOfficerViewModel;
    // The three experience bands have no stored value: they are worked out from Experience when
    // read, and SetExperience raises their names along with its own.
    b.Property("Id", &C::Id)
        .Property("Skill", &C::Skill)
        .Property("SkillDelta", &C::SkillDelta)
        .Property("Experience", &C::Experience)
        .Property("MaxExperience", &C::MaxExperience)
        .Property("ExperienceDelta", &C::ExperienceDelta)
        .Property("Energy", &C::Energy)
        .Property("MaxEnergy", &C::MaxEnergy)
        .Property("EnergyProgress", &C::EnergyProgress)
        .Property("NameLocalizationKey", &C::NameLocalizationKey)
        .Property("SurnameLocalizationKey", &C::SurnameLocalizationKey)
        .Property("IsVisible", &C::IsVisible)
        .Property("IsOnRest", &C::IsOnRest)
        .Property("RestTime", &C::RestTime)
        .Property("IsLowExp", &C::IsLowExp)
        .Property("IsMediumExp", &C::IsMediumExp)
        .Property("IsHighExp", &C::IsHighExp)
        .Property("GameplayOfficerInfoViewModel", [](const C& c) { return Child(c._info); })
        .Property("Portrait", [](const C& c) { return Child(c._portrait); })
        .Method("Click", &C::Click);
}

// The id and the officer are stored before the setters run, so a listener woken by one of them
// already sees the new officer. Skill, the deltas, EnergyProgress, IsVisible and the status block
// are not touched here; the screen that shows them sets them.
void PoliceOfficerViewModel::UpdateModel(const ICopViewData& model) {
    _id = model.Id;
    _officer = &model;
    SetEnergy(model.EnergyData.Energy);
    SetMaxEnergy(model.EnergyData.MaxEnergy);
    SetExperience(model.Experience);
    SetMaxExperience(model.MaxExperience);
    SetNameLocalizationKey(model.FluffSetData.NameLocKey);
    SetSurnameLocalizationKey(model.FluffSetData.SurnameLocKey);
    // The flag has to be set before the next step, which reads it to decide whether a time is
    // fetched at all.
    SetIsOnRest(_busy.IsCopBusy(model.Id));
    // A finished period keeps showing its last time: the card is a snapshot until the next fill.
    if (_isOnRest) SetRestTime(_busy.GetBusyTimer(model.Id));
    // Without paths the portrait stays as the previous fill left it.
    if (model.FluffSetData.SpritesPaths) UpdatePortrait(*model.FluffSetData.SpritesPaths);
}

// Copies values and not the child pointers, so each card keeps its own portrait and status block
// and the widgets bound to them. The click action stays this card's own too. A property added to
// the card must be added here by hand to be carried over.
void PoliceOfficerViewModel::SetupWithBufferData(const PoliceOfficerViewModel& o) {
    _id = o._id;
    SetEnergy(o._energy);
    SetMaxEnergy(o._maxEnergy);
    SetExperience(o._experience);
    SetMaxExperience(o._maxExperience);
    SetNameLocalizationKey(o._nameKey);
    SetSurnameLocalizationKey(o._surnameKey);
    SetSkill(o._skill);
    SetEnergyProgress(o._energyProgress);
    SetExperienceDelta(o._experienceDelta);
    SetIsVisible(o._isVisible);
    SetSkillDelta(o._skillDelta);
    SetIsOnRest(o._isOnRest);
    SetRestTime(o._restTime);
    // The status block has no copy method of its own, so its six values are carried over one by
    // one.
    _info->SetBusyTime(o._info->BusyTime());
    _info->SetIsAvailable(o._info->IsAvailable());
    _info->SetIsBusy(o._info->IsBusy());
    _info->SetIsSelected(o._info->IsSelected());
    _info->SetLidBusyReason(o._info->LidBusyReason());
    _info->SetIsTimerVisible(o._info->IsTimerVisible());
    _portrait->Update(*o._portrait);
}

// The card passes itself, so one action can serve a whole list of cards. With an empty action a
// click does nothing.
void PoliceOfficerViewModel::Click() {
    if (_click) _click(*this);
}

// The inner card gets an action that does nothing: a token answers to dragging, not to clicks.
SimplifiedPoliceOfficerViewModel::SimplifiedPoliceOfficerViewModel(const IOfficerBusyService& busy,
                                                                   const IExperienceFeature& experience,
                                                                   platform::ILog& log)
    : ViewModel(log),
      _card(std::make_shared<PoliceOfficerViewModel>([](PoliceOfficerViewModel&) {}, busy, experience, log)) {}

void SimplifiedPoliceOfficerViewModel::DescribeBindings(
    platform::BindingTypeBuilder<SimplifiedPoliceOfficerViewModel>& b) {
    using C = SimplifiedPoliceOfficerViewModel;
    b.Property("Power", &C::Power)
        .Property("IsSelected", &C::IsSelected)
        .Property("OfficerViewModel", [](const C& c) { return Child(c._card); })
        .Method("OnDragStarted", &C::OnDragStarted)
        .Method("OnDrag", &C::OnDrag)
        .Method("OnDragFinished", &C::OnDragFinished)
        .Method("OnDropped", &C::OnDropped);
}

// Power is the officer's experience as it stands: 40 experience shows as power 40. The inner card
// keeps a pointer to the model, as in any fill.
void SimplifiedPoliceOfficerViewModel::UpdateModel(const PatrolCopData& model) {
    SetPower(model.Experience);
    _card->UpdateModel(model);
}

// Selection changes before the signal, so listeners already read IsSelected as true;
// OnDragFinished clears it before its own signal in the same way.
void SimplifiedPoliceOfficerViewModel::OnDragStarted() {
    SetIsSelected(true);
    if (!DragStarted.Empty()) DragStarted.Raise(*this);
}

void SimplifiedPoliceOfficerViewModel::OnDrag() {
    if (!Dragged.Empty()) Dragged.Raise(*this);
}

void SimplifiedPoliceOfficerViewModel::OnDragFinished() {
    SetIsSelected(false);
    if (!DragFinished.Empty()) DragFinished.Raise(*this);
}

// A drop leaves the selection alone; only OnDragFinished ends it.
void SimplifiedPoliceOfficerViewModel::OnDropped() {
    if (!Dropped.Empty()) Dropped.Raise(*this);
}

// The child classes are registered as well as the outer ones, because a template showing a card
// goes on into its portrait and status block.
void RegisterOfficerCardTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry) {
    platform::RegisterViewModel<PortraitViewModel>(types, registry, "PortraitViewModel");
    platform::RegisterViewModel<GameplayOfficerInfoViewModel>(types, registry, "GameplayOfficerInfoViewModel");
    platform::RegisterViewModel<PoliceOfficerViewModel>(types, registry, "PoliceOfficerViewModel");
    platform::RegisterViewModel<SimplifiedPoliceOfficerViewModel>(types, registry, "SimplifiedPoliceOfficerViewModel");
}

}  // namespace precinct::model
