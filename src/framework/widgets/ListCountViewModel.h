// A page indicator: one dot per page, one of them active, paging with wrap-around.
//
// Dots are appended, never removed: lowering Count hides the surplus ones. Dot numbers are 1-based.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/ViewModel.h"
#include "platform/binding/BindingType.h"
#include "platform/binding/ObservableList.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

// One dot. A new dot is hidden, inactive and numbered 0.
class ListCounterViewModel final : public ViewModel {
public:
    using ViewModel::ViewModel;
    static void DescribeBindings(platform::BindingTypeBuilder<ListCounterViewModel>& b);

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool v) { SetProperty(_isActive, v, "IsActive", {"IsDisabled"}); }
    bool IsDisabled() const { return !_isActive; }
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool v) { SetProperty(_isVisible, v, "IsVisible"); }
    int Number() const { return _number; }
    void SetNumber(int v) { SetProperty(_number, v, "Number"); }

private:
    bool _isActive = false;
    bool _isVisible = false;
    int _number = 0;
};

class ListCountViewModel final : public ViewModel {
public:
    using Dots = platform::ObservableList<std::shared_ptr<ListCounterViewModel>>;

    using ViewModel::ViewModel;
    static void DescribeBindings(platform::BindingTypeBuilder<ListCountViewModel>& b);

    const Dots& Lists() const { return _lists; }
    // The number of visible dots.
    int Count() const;
    // Shows dots 1 to count (making the missing ones), hides the rest, raises "Count" (always), activates
    // dot 1 when no visible dot is active, then raises "HasAny" and "IsMoreThen1". A negative count
    // counts as 0.
    void SetCount(int count);
    // The number of the first active dot before the first hidden one; -1 when there is none.
    int ActiveList() const;
    bool HasAny() const { return Count() > 0; }
    bool IsMoreThen1() const { return Count() > 1; }

    // Activates the dot at index wrapped into 1..Count (0 gives the last, Count + 1 the first), then
    // raises "ActiveList" and ActiveListChanged. Without visible dots it does nothing.
    void SetActive(int index);
    void MoveNext() { SetActive(ActiveList() + 1); }
    void MovePrevious() { SetActive(ActiveList() - 1); }

    // The listener hears every change of the active dot until the subscription ends.
    [[nodiscard]] platform::Subscription AddActiveListChanged(std::function<void()> listener) {
        return _activeListChanged.Subscribe(std::move(listener));
    }

private:
    Dots _lists;
    platform::Signal<> _activeListChanged;
};

}  // namespace precinct::framework
