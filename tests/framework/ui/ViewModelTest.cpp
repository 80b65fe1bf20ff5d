// The notifying setter and the property-changed dispatch of the view-model bases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PropertyRecorder.h"
#include "framework/ui/ViewModel.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::framework {
namespace {

// Checks how view models announce changed properties, using two small subclasses that make
// OnPropertyChanged public. One test walks a setter through a series of values and compares the
// names heard after each step. The others subscribe a throwing listener and look at where its
// failure goes: to the log given to the model, to the log of the world that holds the scene view
// model, or, without a node, to the caller.
class PatrolCarModel final : public ViewModel {
public:
    using ViewModel::ViewModel;
    void SetSpeed(float v) { SetProperty(_speed, v, "Speed", {"IsFast", "IsStopped"}); }
    void SetDriver(const std::string& v) { SetProperty(_driver, v, "Driver"); }
    using ViewModel::OnPropertyChanged;

private:
    float _speed = 0;
    std::string _driver;
};

class RadioPanel final : public SceneViewModel {
public:
    using SceneViewModel::OnPropertyChanged;
};

using Recorder = testing::PropertyRecorder;

TEST(ViewModelTest, ASetterRaisesItsNameThenItsDerivedNamesOnlyWhenTheValueChanges) {
    platform::CaptureLog log;
    PatrolCarModel car(log);
    Recorder recorder(car);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A separate string object with the same contents as "Ann", so the setter has to compare
    // contents to see that nothing changed.
    const std::string otherDriver = std::string("Ann") + "";
    const std::vector<std::string> speed = {"Speed", "IsFast", "IsStopped"};
    const std::vector<std::string> none;

    // The steps share one car, so each starts from the value left by the one before. NaN after 1.5
    // is a change, but NaN after NaN is not, though == calls them unequal. 0.0 after -0.0 raises
    // nothing because the two compare equal.
    struct Step {
        std::function<void()> set;
        std::vector<std::string> raised;
    } steps[] = {
        {[&] { car.SetSpeed(0); }, none},
        {[&] { car.SetSpeed(1.5f); }, speed},
        {[&] { car.SetSpeed(1.5f); }, none},
        {[&] { car.SetSpeed(nan); }, speed},
        {[&] { car.SetSpeed(nan); }, none},
        {[&] { car.SetSpeed(-0.0f); }, speed},
        {[&] { car.SetSpeed(0.0f); }, none},
        {[&] { car.SetDriver("Ann"); }, {"Driver"}},
        {[&] { car.SetDriver(otherDriver); }, none},
        {[&] { car.SetDriver("Bob"); }, {"Driver"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].set();
        // Take has to empty the recorder, or the names from step 1 would still be there in step 2,
        // which expects none.
        EXPECT_EQ(recorder.Take(), steps[i].raised) << "step " << i;
    }
}

TEST(ViewModelTest, AFailingListenerIsLoggedAndTheOthersStillHear) {
    platform::CaptureLog log;
    PatrolCarModel car(log);
    // Subscribed ahead of the recorder, so the recorder hears "Driver" only if the dispatch goes
    // on after the exception.
    auto failing = car.PropertyChanged().Subscribe(
        [](platform::IBindable&, const std::string&) { throw std::runtime_error("card gone"); });
    Recorder recorder(car);
    car.SetDriver("Ann");
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Driver"});
    EXPECT_TRUE(log.Contains("card gone"));
    EXPECT_TRUE(log.Contains("PatrolCarModel"));
}

TEST(ViewModelTest, ASceneViewModelLogsOnItsWorldAndOutsideATreeTheFirstFailureReachesTheCaller) {
    platform::CaptureLog log;
    platform::SceneWorld world(log);
    RadioPanel loose;
    int heard = 0;
    auto failing = loose.PropertyChanged().Subscribe(
        [](platform::IBindable&, const std::string&) { throw std::runtime_error("no channel"); });
    auto counting = loose.PropertyChanged().Subscribe([&](platform::IBindable&, const std::string&) { ++heard; });
    // The exception comes out only after the remaining listeners have run, which is why heard is 1
    // although the throwing one was subscribed first.
    EXPECT_THROW(loose.OnPropertyChanged("Channel"), std::runtime_error);
    EXPECT_EQ(heard, 1);

    auto& panel = world.CreateScene("Station").CreateRoot("Radio").AddComponent<RadioPanel>();
    auto failingOnTree = panel.PropertyChanged().Subscribe(
        [](platform::IBindable&, const std::string&) { throw std::runtime_error("no channel"); });
    panel.OnPropertyChanged("Channel");
    // The log line names the node that holds the view model.
    EXPECT_TRUE(log.Contains("'Radio'"));
    EXPECT_TRUE(log.Contains("no channel"));
}

}  // namespace
}  // namespace precinct::framework
