// Keeping an observable list of child view models in step with a sequence of model objects.
#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>

#include "platform/binding/ObservableList.h"

namespace precinct::framework::UiExtensions {

// Removes the last entry while the list holds more than count; each removal is its own change.
template <class TViewModel>
void RemoveMoreThen(platform::ObservableList<TViewModel>& list, std::size_t count) {
    while (list.Count() > count) list.RemoveAt(list.Count() - 1);
}

// Walks the models in order: model i refills view model i where one exists (view models are reused
// by position, never moved or replaced); otherwise a new one from viewModelsCtor() is filled and only
// then appended, so the list's listeners see it filled. With removeExtra, the view models beyond the
// models are removed afterwards (last first); without it they keep their old content. A failing fill
// passes through and nothing is removed.
template <std::ranges::input_range Models, class TViewModel, class Ctor, class Fill>
void SyncViewCollection(Models&& models, platform::ObservableList<TViewModel>& viewModels, Ctor&& viewModelsCtor,
                        Fill&& fillAction, bool removeExtra) {
    std::size_t i = 0;
    for (auto&& model : models) {
        if (i < viewModels.Count()) {
            fillAction(model, viewModels.At(i));
        } else {
            TViewModel created = viewModelsCtor();
            fillAction(model, std::as_const(created));
            viewModels.Add(std::move(created));
        }
        ++i;
    }
    if (removeExtra) RemoveMoreThen(viewModels, i);
}

}  // namespace precinct::framework::UiExtensions
