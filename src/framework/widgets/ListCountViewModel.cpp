/*
 * Drives a page indicator whose dots are kept in a growing list. SetCount adds, shows or hides
 * dots and makes sure a visible one is active; SetActive moves the active mark and tells the
 * listeners. Count and ActiveList are worked out from the dots on each call, so the dots are the
 * sole record of the state.
 */
#include "framework/widgets/ListCountViewModel.h"

namespace precinct::framework {

void ListCounterViewModel::DescribeBindings(platform::BindingTypeBuilder<ListCounterViewModel>& b) {
    b.Property("IsActive", &ListCounterViewModel::IsActive, &ListCounterViewModel::SetIsActive)
        .Property("IsDisabled", &ListCounterViewModel::IsDisabled)
        .Property("IsVisible", &ListCounterViewModel::IsVisible, &ListCounterViewModel::SetIsVisible)
        .Property("Number", &ListCounterViewModel::Number, &ListCounterViewModel::SetNumber);
}

void ListCountViewModel::DescribeBindings(platform::BindingTypeBuilder<ListCountViewModel>& b) {
    b.Property("Lists", &ListCountViewModel::Lists)
        .Property("Count", &ListCountViewModel::Count, &ListCountViewModel::SetCount)
        .Property("ActiveList", &ListCountViewModel::ActiveList)
        .Property("HasAny", &ListCountViewModel::HasAny)
        .Property("IsMoreThen1", &ListCountViewModel::IsMoreThen1)
        .Method("SetActive", &ListCountViewModel::SetActive)
        .Method("MoveNext", &ListCountViewModel::MoveNext)
        .Method("MovePrevious", &ListCountViewModel::MovePrevious);
}

int ListCountViewModel::Count() const {
    int visible = 0;
    for (const auto& dot : _lists)
        if (dot->IsVisible()) ++visible;
    return visible;
}

void ListCountViewModel::SetCount(int count) {
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= _lists.Count()) {
            // The dot gets its number and visibility before it enters the observable list, so
            // whoever reacts to the addition finds it complete.
            auto dot = std::make_shared<ListCounterViewModel>(Log());
            dot->SetIsVisible(true);
            dot->SetNumber(static_cast<int>(i + 1));
            _lists.Add(std::move(dot));
        }
        // Needed for dots hidden by an earlier, smaller count.
        _lists.At(i)->SetIsVisible(true);
    }
    for (std::size_t i = n; i < _lists.Count(); ++i) _lists.At(i)->SetIsVisible(false);
    OnPropertyChanged("Count");
    // Going from 5 dots to 3 with dot 5 active hides dots 4 and 5; ActiveList stops at dot 4 and
    // gives -1, so dot 1 takes over. With a count of 0, SetActive returns at once and the hidden
    // dots keep their marks: if dot 2 was active, it is active again when the dots return.
    if (ActiveList() == -1) SetActive(1);
    OnPropertyChanged("HasAny");
    OnPropertyChanged("IsMoreThen1");
}

int ListCountViewModel::ActiveList() const {
    for (const auto& dot : _lists) {
        if (!dot->IsVisible()) break;
        if (dot->IsActive()) return dot->Number();
    }
    return -1;
}

void ListCountViewModel::SetActive(int index) {
    // With 5 visible dots, index 0 becomes ((-1 % 5) + 5) % 5 + 1 = 5, and index 6 becomes 1.
    // Adding count is needed because % keeps the sign of a negative left side.
    const std::int64_t count = Count();
    if (count == 0) return;
    // Wide arithmetic: index - 1 must not overflow for the smallest int.
    const std::int64_t wrapped = ((static_cast<std::int64_t>(index) - 1) % count + count) % count + 1;
    // Hidden dots are visited too, which clears a mark left on one of them.
    for (const auto& dot : _lists) dot->SetIsActive(dot->Number() == wrapped);
    OnPropertyChanged("ActiveList");
    if (!_activeListChanged.Empty()) _activeListChanged.RaiseLogged(Log());
}

}  // namespace precinct::framework
