/*
 * Shows the active and claimed cases as cards and turns taps into routes. Each frame the list
 * window and the archive panel ask the feature for case ids and refill their cards in place,
 * adding cards when the list grows. The window also keeps a page counter, made in Awake, whose
 * active page picks the card in front; the window's difficulty flags are read from that card. The
 * station entry keeps only a flag, a notification mark and a count. Nothing here opens a window
 * directly: the buttons start a route and do not wait for it.
 */
#include "investigations/screens/CaseList.h"

#include <algorithm>

#include "investigations/screens/CaseWindow.h"
#include "model/analytics/AnalyticExtensions.h"
#include "platform/tasks/RunDetached.h"

namespace precinct::investigations {

namespace {

// A null child becomes an empty handle. The window's counter is null until Awake, so its binding
// can be read before that.
template <class T>
platform::ObjectHandle Child(const std::shared_ptr<T>& child) {
    return child ? platform::ObjectHandle::Of(child) : platform::ObjectHandle();
}

// Starts the route and leaves it running, so a button handler gets no result back. The router must
// outlive the run.
void RunRoute(framework::IAppRouter& router, std::string route, platform::ILog& log) {
    // The lambda captures nothing on purpose: router and text are parameters, so the coroutine
    // frame holds its own copy of the text. A capture would live in the local run object, which is
    // gone once RunRoute returns, perhaps before the route has finished.
    auto run = [](framework::IAppRouter& r, std::string text) -> platform::Task<> {
        co_await r.Run(framework::AppPath(text));
    };
    platform::RunDetached(run(router, std::move(route)), log);
}

// Cards by position: card i shows case i; a shorter list grows, a longer one keeps its extra cards.
void FillByPosition(const std::vector<std::string>& ids, CardList& cards, const ListServices& s, platform::ILog& log) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const model::InvestigationConfig* config = s.Feature.GetConfig(ids[i]);
        if (!config) continue;
        s.Feature.GetState(ids[i]);
        // An existing card is refilled, not replaced, so whoever holds it sees the new case in the
        // same object.
        if (i < cards.Count()) {
            cards.At(i)->Fill(*config);
        } else {
            auto card = std::make_shared<CardInvestigationViewModel>(s, log);
            // Filled before it joins the list, so a listener never meets a blank card, on which
            // all five difficulty flags are true.
            card->Fill(*config);
            cards.Add(std::move(card));
        }
    }
}

}  // namespace

void DepartmentViewModel::DescribeBindings(platform::BindingTypeBuilder<DepartmentViewModel>& b) {
    b.Property("Id", &DepartmentViewModel::Id).Property("IsVisible", &DepartmentViewModel::IsVisible);
}

void DifficultyRatingStarViewModel::DescribeBindings(platform::BindingTypeBuilder<DifficultyRatingStarViewModel>& b) {
    b.Property("IsVisible", &DifficultyRatingStarViewModel::IsVisible);
}

// ---- card ----

void CardInvestigationViewModel::DescribeBindings(platform::BindingTypeBuilder<CardInvestigationViewModel>& b) {
    using C = CardInvestigationViewModel;
    // ActiveInvestigationId is a second name for the card's own id, matching the property name the
    // list window uses.
    b.Property("InvestigationId", &C::InvestigationId)
        .Property("ActiveInvestigationId", &C::InvestigationId)
        .Property("Title", &C::Title)
        .Property("Time", &C::Time)
        .Property("IconPath", &C::IconPath)
        .Property("RewardHardCurrency", &C::RewardHardCurrency)
        .Property("RewardSoftCurrency", &C::RewardSoftCurrency)
        .Property("HasHardReward", &C::HasHardReward)
        .Property("HasSoftReward", &C::HasSoftReward)
        .Property("HasNotification", &C::HasNotification)
        .Property("DetainedName", &C::DetainedName)
        .Property("GroupingIcon", &C::GroupingIcon)
        .Property("HasGroupingIcon", &C::HasGroupingIcon)
        .Property("ImageShiftX", &C::ImageShiftX)
        .Property("IsVeryEasy", &C::IsVeryEasy)
        .Property("IsEasy", &C::IsEasy)
        .Property("IsMiddle", &C::IsMiddle)
        .Property("IsHard", &C::IsHard)
        .Property("IsVeryHard", &C::IsVeryHard)
        .Property("Departments", [](const C& c) { return c._departments.Handle(); })
        .Property("RatingStars", [](const C& c) { return c._ratingStars.Handle(); })
        .Method("TakeCase", &C::TakeCase);
}

// Runs every frame for a shown card and may switch it to another case, so each part must also undo
// what the previous case left behind.
void CardInvestigationViewModel::Fill(const model::InvestigationConfig& config) {
    _investigationId = config.Id;
    SetProperty(_title, config.LidName, "Title");
    SetProperty(_time, SecondsSpan(config.TimeCountdown), "Time");
    SetProperty(_iconPath, config.IconPath, "IconPath");
    // HasHardReward has no field of its own. It follows from the amount, so its name is announced
    // along with it; the soft reward and the grouping icon work the same way.
    SetProperty(_rewardHard, config.HardCurrencyReward, "RewardHardCurrency", {"HasHardReward"});
    SetProperty(_rewardSoft, config.SoftCurrencyReward, "RewardSoftCurrency", {"HasSoftReward"});
    SetProperty(_hasNotification, _s.Feature.HasNotification(config.Id), "HasNotification");
    SetProperty(_detainedName, config.LidCriminalName, "DetainedName");
    SetProperty(_groupingIcon, config.GroupingIconPath, "GroupingIcon", {"HasGroupingIcon"});
    SetProperty(_imageShiftX, static_cast<float>(config.ImageShiftX), "ImageShiftX");

    const auto departments = config.GetAllRequiredDepartments();
    // Entries are only added, never removed. If one case needs rooms A and B and the next needs B
    // and C, the list becomes A, B, C and the loop below hides A. The check runs against the
    // growing list, so a room named twice gets one entry.
    for (const auto& id : departments)
        if (std::none_of(_departments.begin(), _departments.end(), [&](const auto& d) { return d->Id() == id; })) {
            auto entry = std::make_shared<DepartmentViewModel>(Log());
            entry->SetId(id);
            _departments.Add(std::move(entry));
        }
    // A card reused for another case hides the rooms of the previous one.
    for (const auto& entry : _departments)
        entry->SetIsVisible(std::find(departments.begin(), departments.end(), entry->Id()) != departments.end());

    // The row always has as many stars as the highest difficulty, and the rating only decides
    // which are visible. The maximum must not be negative, since both the cast and the clamp below
    // depend on that.
    const auto max = static_cast<std::size_t>(model::IInvestigationFeature::GetMaxPossibleDifficulty());
    while (_ratingStars.Count() < max) {
        auto star = std::make_shared<DifficultyRatingStarViewModel>(Log());
        star->SetIsVisible(true);
        _ratingStars.Add(std::move(star));
    }
    while (_ratingStars.Count() > max) _ratingStars.RemoveAt(_ratingStars.Count() - 1);
    // With a maximum of 5, a rating of 3 shows the first three stars and hides two, 7 shows all
    // five and -1 shows none.
    const auto shown = static_cast<std::size_t>(std::clamp(config.DifficultyRatingStar, 0, static_cast<int>(max)));
    for (std::size_t i = 0; i < _ratingStars.Count(); ++i) _ratingStars.At(i)->SetIsVisible(i < shown);

    // Both comparisons must be made before the fields are overwritten. The first fill counts as a
    // change by itself: a rating of 0 equals the initial _stars, yet IsEasy to IsVeryHard still
    // turn from true to false. Later fills announce the flags only when the rating differs, not
    // every frame.
    const bool first = !_filled;
    const bool starsChanged = _stars != config.DifficultyRatingStar;
    _filled = true;
    _stars = config.DifficultyRatingStar;
    if (first || starsChanged)
        for (const char* name : {"IsVeryEasy", "IsEasy", "IsMiddle", "IsHard", "IsVeryHard"}) OnPropertyChanged(name);
}

// Opens the case this card was last filled with. The "watch" event needs a known state that is not
// taken and a configuration; without them the route still runs. Nothing here marks the case as
// taken, so every tap before that sends the event again.
void CardInvestigationViewModel::TakeCase() {
    if (const model::InvestigationState* state = _s.Feature.FindState(_investigationId); state && !state->isTaken)
        if (const model::InvestigationConfig* config = _s.Feature.GetConfig(_investigationId))
            model::AnalyticExtensions::TrackInvestigationActionAnalytic(
                _s.Analytics,
                {config->Id, config->DifficultyRatingStar, config->SoftCurrencyReward, config->HardCurrencyReward,
                 static_cast<std::int32_t>(config->Actions.size()), config->GroupingName},
                "watch");
    RunRoute(_s.Router, "Investigation/Info?investigationId=" + _investigationId, Log());
}

// ---- archive ----

void InvestigationArchiveViewModel::DescribeBindings(platform::BindingTypeBuilder<InvestigationArchiveViewModel>& b) {
    b.Property("Cards", [](const InvestigationArchiveViewModel& c) {
         return c._cards.Handle();
     }).Property("HasAny", &InvestigationArchiveViewModel::HasAny);
}

void InvestigationArchiveViewModel::FillCards() {
    const auto ids = _s.Feature.GetArchivedInvestigations();
    FillByPosition(ids, _cards, _s, Log());
    // Taken from the ids, not the cards: when the last case leaves the archive its card stays in
    // the list, but HasAny must turn false.
    SetProperty(_hasAny, !ids.empty(), "HasAny");
}

// ---- list window ----

InvestigationViewModel::InvestigationViewModel(const ListServices& s) : _s(s) {}

void InvestigationViewModel::DescribeBindings(platform::BindingTypeBuilder<InvestigationViewModel>& b) {
    // Adds the bindings every window shares before this window's own.
    UiWindowBase::DescribeBindings(b);
    using C = InvestigationViewModel;
    b.Property("ActiveInvestigationsCards", [](const C& c) { return c._cards.Handle(); })
        .Property("ActiveInvestigationsCounter", [](const C& c) { return Child(c._counter); })
        .Property("ActiveInvestigationCard", [](const C& c) { return Child(c.ActiveInvestigationCard()); })
        .Property("NextInvestigationCard", [](const C& c) { return Child(c.NextInvestigationCard()); })
        .Property("ActiveInvestigationId", &C::ActiveInvestigationId)
        .Property("IsVeryEasy", [](const C& c) { return c.ActiveInvestigationCard()->IsVeryEasy(); })
        .Property("IsEasy", [](const C& c) { return c.ActiveInvestigationCard()->IsEasy(); })
        .Property("IsMiddle", [](const C& c) { return c.ActiveInvestigationCard()->IsMiddle(); })
        .Property("IsHard", [](const C& c) { return c.ActiveInvestigationCard()->IsHard(); })
        .Property("IsVeryHard", [](const C& c) { return c.ActiveInvestigationCard()->IsVeryHard(); })
        .Property("HasAny", &C::HasAny)
        .Property("IsArchive", &C::IsArchive)
        .Method("SwipeLeft", &C::SwipeLeft)
        .Method("SwipeRight", &C::SwipeRight)
        .Method("Action", &C::Action)
        .Method("OpenList", &C::OpenList)
        .Method("OpenArchive", &C::OpenArchive);
}

// Must run before FillCards, HasAny or a swipe, which use the counter without a null check.
// _activeChanged is declared after _counter and so is destroyed before it.
void InvestigationViewModel::Awake() {
    _counter = std::make_shared<framework::ListCountViewModel>(Log());
    _activeChanged = _counter->AddActiveListChanged([this] { OnActiveInvestigationChange(); });
    OnActiveInvestigationChange();
}

// Outside the list it returns a new blank card instead of null, so callers such as the difficulty
// bindings can use the result unchecked.
std::shared_ptr<CardInvestigationViewModel> InvestigationViewModel::CardAt(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= _cards.Count())
        return std::make_shared<CardInvestigationViewModel>(_s, Log());
    return _cards.At(static_cast<std::size_t>(position));
}

std::shared_ptr<CardInvestigationViewModel> InvestigationViewModel::ActiveInvestigationCard() const {
    if (!_counter) return CardAt(-1);
    const int active = _counter->ActiveList();
    // Pages count from 1 and cards from 0, so page 1 shows card 0; a page below 1 means no card is
    // in front.
    return CardAt(active < 1 ? -1 : active - 1);
}

std::shared_ptr<CardInvestigationViewModel> InvestigationViewModel::NextInvestigationCard() const {
    if (!_counter) return CardAt(-1);
    const int active = _counter->ActiveList();
    if (active < 1) return ActiveInvestigationCard();
    // The page number, counted from 1, is already the index of the following card, and the
    // remainder wraps the last page. With three cases, page 1 gives card 1 and page 3 gives card
    // 0; with one case the next card is the same card. The counter must not report an active page
    // while its count is 0.
    return CardAt(active % _counter->Count());
}

// Cards are filled before the count is set, so a listener called by SetCount finds a card for each
// new page. The count comes from the ids because the card list can be longer.
void InvestigationViewModel::FillCards() {
    const auto ids = _s.Feature.GetActiveInvestigations();
    FillByPosition(ids, _cards, _s, Log());
    _counter->SetCount(static_cast<int>(ids.size()));
    // Announced even when the page stays the same, because the card in front may have just been
    // refilled with another case.
    OnActiveInvestigationChange();
}

// These properties are computed from the counter and the front card, whose own change notices do
// not name the window. A new property derived from them must be added to this list.
void InvestigationViewModel::OnActiveInvestigationChange() {
    for (const char* name :
         {"ActiveInvestigationCard", "NextInvestigationCard", "ActiveInvestigationId", "ActiveInvestigationsCounter",
          "IsVeryEasy", "IsEasy", "IsMiddle", "IsHard", "IsVeryHard", "HasAny"})
        OnPropertyChanged(name);
}

// From page 1 this asks for page 0, and SwipeRight on the last of three pages asks for page 4;
// what happens at the ends is left to SetActive. With fewer than two pages, swiping does nothing.
void InvestigationViewModel::SwipeLeft() {
    if (_counter->Count() > 1) _counter->SetActive(_counter->ActiveList() - 1);
}

void InvestigationViewModel::SwipeRight() {
    if (_counter->Count() > 1) _counter->SetActive(_counter->ActiveList() + 1);
}

// Unlike the card's TakeCase, this sends no "watch" event.
void InvestigationViewModel::Action() {
    RunRoute(_s.Router, "Investigation/Info?investigationId=" + ActiveInvestigationId(), Log());
}

// The tab buttons leave IsArchive alone; it changes only through SetIsArchive.
void InvestigationViewModel::OpenList() { RunRoute(_s.Router, "Investigation/List", Log()); }
void InvestigationViewModel::OpenArchive() { RunRoute(_s.Router, "Investigation/Archive", Log()); }

// ---- entry ----

void InvestigationEntryPoint::DescribeBindings(platform::BindingTypeBuilder<InvestigationEntryPoint>& b) {
    using C = InvestigationEntryPoint;
    b.Property("IsEnable", &C::IsEnable)
        .Property("IsNotification", &C::IsNotification)
        .Property("ActiveCount", &C::ActiveCount)
        .Property("HasActive", &C::HasActive)
        .Method("OpenInvestigations", &C::OpenInvestigations)
        .Method("OpenArchive", &C::OpenArchive)
        .Method("OpenGang", &C::OpenGang)
        .Method("OpenInfo", &C::OpenInfo);
}

void InvestigationEntryPoint::Update(float) {
    SetProperty(_isEnable, _s.Feature.IsEnabled(), "IsEnable");
    // While the feature is off, the notification mark and the count keep their last values and are
    // not asked for.
    if (!_isEnable) return;
    SetProperty(_isNotification, model::InvestigationsExtension::HasNotification(_s.Feature), "IsNotification");
    SetProperty(_activeCount, static_cast<std::int32_t>(_s.Feature.GetActiveInvestigations().size()), "ActiveCount",
                {"HasActive"});
}

void InvestigationEntryPoint::Run(std::string route) { RunRoute(_s.Router, std::move(route), Log()); }

void InvestigationEntryPoint::OpenInvestigations() { Run("Investigation/List"); }
void InvestigationEntryPoint::OpenArchive() { Run("Investigation/Archive"); }
// Goes through the App route, unlike the entry's other buttons, which use Investigation routes.
void InvestigationEntryPoint::OpenGang() { Run("App/Gang"); }

void InvestigationEntryPoint::OpenInfo() {
    // Asks the feature again instead of trusting the count from the last frame, so front() is
    // never called on an empty list.
    const auto active = _s.Feature.GetActiveInvestigations();
    Run(active.empty() ? std::string("Investigation/List") : "Investigation/Info?investigationId=" + active.front());
}

}  // namespace precinct::investigations
