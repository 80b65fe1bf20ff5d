// The player questionnaire shown on the station until answered: gender and an age of 10 to 50, with
// held buttons that repeat; its answer goes out as the "user_info" event and is saved at once, so a
// game that ends without its final save does not ask again.
#pragma once

#include <cstdint>

#include "framework/save/DataSaver.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/ui/UiWindowBase.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::startup {

class PlayerAnalyticsWindowViewModel final : public framework::UiWindowBase {
public:
    PlayerAnalyticsWindowViewModel(framework::IAnalyticsService& analytics, model::IPlayerGlobalParameters& profile,
                                   framework::IDataSaver& saver)
        : _analytics(analytics), _profile(profile), _saver(saver) {}
    static void DescribeBindings(platform::BindingTypeBuilder<PlayerAnalyticsWindowViewModel>& b);

    bool Male() const { return _male; }
    void SetMale(bool value) { SetChoice(_male, _female, value, "Male", &PlayerAnalyticsWindowViewModel::SetFemale); }
    bool Female() const { return _female; }
    void SetFemale(bool value) { SetChoice(_female, _male, value, "Female", &PlayerAnalyticsWindowViewModel::SetMale); }
    std::int32_t AgeCount() const { return _ageCount; }
    void SetAgeCount(std::int32_t value);
    bool IsInteractive() const { return _isInteractive; }
    void SetIsInteractive(bool value);

    void Fill() { SetAgeCount(10); }
    void ButtonPlayerAnalytics();
    void CheckValue();
    void holdAddingEventDown();
    void holdAddingEventUp() { _holdAdding = false; }
    void ButtonAddingAge() { CheckValue(); }
    void AddingAge() { CheckValue(); }
    void holdSubtractionEventDown();
    void holdSubtractionEventUp() { _holdSubtraction = false; }
    void ButtonSubtractionAge() { Step(-1); }
    void SubtractionAge() { Step(-1); }
    // The held buttons' repeat, once per frame with the scaled frame time.
    void Tick(float delta);

protected:
    void Update(float delta) override { Tick(delta); }

private:
    void SetChoice(bool& mine, bool& other, bool value, const char* name,
                   void (PlayerAnalyticsWindowViewModel::*clearOther)(bool));
    void Step(std::int32_t by);

    framework::IAnalyticsService& _analytics;
    model::IPlayerGlobalParameters& _profile;
    framework::IDataSaver& _saver;
    bool _male = false;
    bool _female = false;
    std::int32_t _ageCount = 0;
    bool _isInteractive = false;
    bool _holdAdding = false;
    bool _holdSubtraction = false;
    float _timeLeft = 0;
};

}  // namespace precinct::startup
