/*
 * Copies the popup model's current question into bindable properties and passes button presses
 * back to it. Attach subscribes Refresh to the model's Changed signal, so the texts, the waiting
 * state and the closing follow from that one signal. Opening is not done here: Refresh can only
 * close the window.
 */
#include "patrol/ui/ChoicePopupViewModel.h"

namespace precinct::patrol {

void GameplayCallPopupViewModel::DescribeBindings(platform::BindingTypeBuilder<GameplayCallPopupViewModel>& b) {
    using C = GameplayCallPopupViewModel;
    UiWindowBase::DescribeBindings(b);
    b.Property("Title", &C::Title)
        .Property("Image", &C::Image)
        .Property("Description", &C::Description)
        .Property("District", &C::District)
        .Property("Answer1", &C::Answer1)
        .Property("Answer2", &C::Answer2)
        .Property("Answer3", &C::Answer3)
        .Property("Answer1Icon", &C::Answer1Icon)
        .Property("Answer2Icon", &C::Answer2Icon)
        .Property("Answer3Icon", &C::Answer3Icon)
        .Property("IsWaiting", &C::IsWaiting)
        .Method("Answer1Button", [](C& c) { c.Answer1Button(); })
        .Method("Answer2Button", [](C& c) { c.Answer2Button(); })
        .Method("Answer3Button", [](C& c) { c.Answer3Button(); });
}

void GameplayCallPopupViewModel::Attach(std::shared_ptr<ChoicePopupModel> popup) {
    // The old subscription goes first, so a replaced model no longer calls Refresh. Attach itself
    // does not refresh; the properties fill at the next Changed.
    _modelWatch = {};
    _model = std::move(popup);
    if (_model) _modelWatch = _model->Changed.Subscribe([this] { Refresh(); });
}

void GameplayCallPopupViewModel::Refresh() {
    if (!_model) return;
    // Null once the last question is resolved, so the previous texts stay in place while the
    // window closes.
    if (const model::ChoiceCallConfig* q = _model->Question()) {
        SetProperty(_title, q->Title, "Title");
        SetProperty(_image, q->IconPath, "Image");
        SetProperty(_description, q->Description, "Description");
        SetProperty(_answer1, q->Answer1, "Answer1");
        SetProperty(_answer2, q->Answer2, "Answer2");
        SetProperty(_answer3, q->Answer3, "Answer3");
        _answer1Icon = q->IconAnswer1;
        _answer2Icon = q->IconAnswer2;
        _answer3Icon = q->IconAnswer3;
    }
    SetProperty(_isWaiting, _model->IsWaiting(), "IsWaiting");
    if (!_model->IsVisible() && GetNode().ActiveSelf()) HandleClose();
}

void GameplayCallPopupViewModel::Dispose() {
    // The subscription's callback captures this, so it must end before the window is torn down.
    _modelWatch = {};
    _model.reset();
    UiWindowBase::Dispose();
}

}  // namespace precinct::patrol
