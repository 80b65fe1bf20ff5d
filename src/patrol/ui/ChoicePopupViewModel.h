// The choice popup drawn (GameplayCallPopupViewModel): the question on screen and its three answers,
// over the day's ChoicePopupModel, which asks the questions in order, waits after each answer and hands
// the answers on once. The answer buttons answer through the model.
#pragma once

#include <memory>
#include <string>

#include "framework/ui/UiWindowBase.h"
#include "patrol/ui/ChoicePopupModel.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::patrol {

class GameplayCallPopupViewModel final : public framework::UiWindowBase {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<GameplayCallPopupViewModel>& b);

    // Follows that day's popup from now on; null lets go.
    void Attach(std::shared_ptr<ChoicePopupModel> popup);
    const ChoicePopupModel* Model() const { return _model.get(); }

    const std::string& Title() const { return _title; }
    const std::string& Image() const { return _image; }
    const std::string& Description() const { return _description; }
    const std::string& District() const { return _district; }
    const std::string& Answer1() const { return _answer1; }
    const std::string& Answer2() const { return _answer2; }
    const std::string& Answer3() const { return _answer3; }
    const std::string& Answer1Icon() const { return _answer1Icon; }
    const std::string& Answer2Icon() const { return _answer2Icon; }
    const std::string& Answer3Icon() const { return _answer3Icon; }
    // Between an answer and what follows it: the buttons show as waiting.
    bool IsWaiting() const { return _isWaiting; }

    // False when the press is ignored (see ChoicePopupModel::Answer).
    bool Answer1Button() { return _model && _model->Answer1Button(); }
    bool Answer2Button() { return _model && _model->Answer2Button(); }
    bool Answer3Button() { return _model && _model->Answer3Button(); }

    void Refresh();
    void Dispose() override;

private:
    std::shared_ptr<ChoicePopupModel> _model;
    platform::Subscription _modelWatch;
    std::string _title, _image, _description, _district, _answer1, _answer2, _answer3;
    std::string _answer1Icon, _answer2Icon, _answer3Icon;
    bool _isWaiting = false;
};

}  // namespace precinct::patrol
