// The audio behaviours as template components: settings, triggers and lifetimes on real scene objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ui/UiTestEnvironment.h"
#include "framework/services/sound/AudioSceneComponents.h"
#include "framework/services/sound/SoundFixture.h"
#include "platform/scene/Template.h"
#include "platform/ui/Selectable.h"

namespace precinct::framework {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::UiNode;

// The sound service is declared in the base, so it outlives the scene objects of the environment.
class AudioSceneTest : public testing::SoundFixture {
protected:
    // The lambda reads withSound each time it is called, so a test may clear the flag after
    // construction as long as it does so before making its nodes. Registration has to come before
    // the first Make, since Template::Parse looks up the component types in env.registry.
    AudioSceneTest() {
        RegisterAudioComponents(env.registry,
                                {[this]() -> ISoundService* { return withSound ? &service : nullptr; }, random, log});
    }

    // Parses the JSON and instantiates it directly under env.canvas, which is why node paths in
    // the expected messages start with "Canvas/". Parsing and instantiation share this one call,
    // so a test about parse errors alone calls Template::Parse itself.
    platform::Node& Make(const std::string& json) {
        return env.assets.Instantiate(platform::Template::Parse("Ui/Audio", json, env.registry), &env.canvas);
    }
    // Takes the path below the canvas: "Panel/Ok" is looked up as "Canvas/Panel/Ok".
    platform::Node& Find(const std::string& path) { return env.driver.Find("Canvas/" + path); }
    // Host may be the concrete host type or AudioComponentHost, which lets one test body serve
    // both music and ambience.
    template <class Host>
    AudioComponent& BehaviourOf(const std::string& path) {
        auto* behaviour = Find(path).RequireComponent<Host>().Behaviour();
        // A host may have no behaviour, so the throw turns a wrong setup into a failed test with
        // the path in its message instead of a null dereference.
        if (!behaviour) throw std::runtime_error("no behaviour on " + path);
        return *behaviour;
    }
    // No hook escaped into the scene layer's log.
    void ExpectNoHookFailures() const {
        // env.log is the log of the UI environment and is separate from the fixture's own log,
        // which receives the messages of the audio components. An expected component warning
        // therefore does not upset this check.
        for (const auto& text : env.log.Texts()) EXPECT_THAT(text, Not(HasSubstr("[Scene]")));
    }

    // When false, the registered lambda returns null in place of the service.
    bool withSound = true;
    testing::UiTestEnvironment env;
};

// Two component objects without enclosing brackets, meant to be spliced into a component list.
// Anything added after them has to start with a comma.
const char* const kButton = R"({"type": "Image"}, {"type": "Button"})";

// The id is written "Click" while the clip is "click", so the test also covers the lookup that
// ignores case on its way from the template to the source.
TEST_F(AudioSceneTest, AClickOnTheButtonPlaysAOneShotAtTheTemplateVolume) {
    auto& panel = Make(UiNode(
        "Panel", 0, 0, 400, 400, "",
        UiNode("Ok", 0, 0, 200, 100,
               std::string(kButton) + R"(, {"type": "ButtonAudioComponent", "ids": ["Click"], "volume": 0.5})")));
    // The reference is taken while the host still has its behaviour, because the last count of
    // one-shots is read after the panel is destroyed.
    auto& source = Fake(BehaviourOf<ButtonAudioHost>("Panel/Ok").Source());
    EXPECT_TRUE(source.OneShots().empty());
    env.driver.Click("Canvas/Panel/Ok");
    env.driver.Click("Canvas/Panel/Ok");
    EXPECT_THAT(source.OneShots(), ElementsAre("click", "click"));
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
    // The template volume is a factor on the service's volume, and a later change reaches a source
    // already in use: 0.5 * 0.5 = 0.25.
    service.SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);

    // Gone with its object: no behaviour is left behind, and the button's event no longer reaches it.
    auto& host = Find("Panel/Ok").RequireComponent<ButtonAudioHost>();
    // Host and button are looked up before Destroy and used after it, so destroyed nodes must not
    // be collected between these lines.
    auto& button = Find("Panel/Ok").RequireComponent<platform::Button>();
    panel.Destroy();
    EXPECT_EQ(host.Behaviour(), nullptr);
    button.OnClick.Invoke();
    EXPECT_EQ(source.OneShots().size(), 2u);
    ExpectNoHookFailures();
}

// Values outside 0 to 1 are pulled to the nearer end: 3 gives 1 and -2 gives 0. The value 1e300
// fits a double but not a float, and still has to end as 1.
TEST_F(AudioSceneTest, TheVolumeSettingIsClampedAndDefaultsToOne) {
    struct Case {
        const char* volume;  // as written in the template; empty: left out
        float expected;
    };
    for (const Case& c :
         {Case{"", 1.0f}, Case{"0.25", 0.25f}, Case{"3", 1.0f}, Case{"-2", 0.0f}, Case{"1e300", 1.0f}}) {
        // The object is left open here so that the volume can be appended; the closing brace is
        // added when the node is made.
        std::string audio = R"({"type": "ButtonAudioComponent", "ids": ["click"])";
        if (*c.volume) audio += std::string(R"(, "volume": )") + c.volume;
        auto& node = Make(UiNode("Volume", 0, 0, 100, 100, std::string(kButton) + ", " + audio + "}"));
        // The press comes before the volume is read, so the check sees the volume the source has
        // once a sound was played.
        node.RequireComponent<platform::Button>().Press();
        auto* host = node.GetComponent<ButtonAudioHost>();
        EXPECT_FLOAT_EQ(host->Behaviour()->Source().Volume(), c.expected) << c.volume;
        EXPECT_FLOAT_EQ(static_cast<float>(host->Volume()), c.expected) << c.volume;
        // Each case uses the same node name, so the node is removed before the next one is made.
        node.Destroy();
    }
}

TEST_F(AudioSceneTest, AButtonSoundWithoutAButtonIsLoggedAndMakesNothing) {
    auto& node = Make(UiNode("Plain", 0, 0, 100, 100, R"({"type": "ButtonAudioComponent", "ids": ["click"]})"));
    EXPECT_EQ(node.RequireComponent<ButtonAudioHost>().Behaviour(), nullptr);
    EXPECT_TRUE(log.Contains("[Canvas/Plain] don't have Button component. Check it."));
    ExpectNoHookFailures();
    // The failed behaviour gave its source back and left no volume handler behind.
    log.Clear();
    service.SetSoundVolume(0.3f);
    EXPECT_TRUE(log.Lines().empty());
    // A loop needs a sound source of its own. The pool still holds one afterwards, so the loop
    // took the source that the failed behaviour returned; a source not given back would have made
    // the pool grow to two.
    ObjectEnablePlayAudioComponent loop(Context(), {{"hum"}}, {});
    EXPECT_EQ(service.SoundPoolSize(), 1u);
}

// The node is made inactive, yet its behaviour and source can be reached before the first show.
// This lets the test see that creation alone plays nothing.
TEST_F(AudioSceneTest, AnOnEnableSoundPlaysWhenTheObjectIsShown) {
    auto& node =
        Make(UiNode("Banner", 0, 0, 100, 100,
                    R"({"type": "OnEnableAudioComponent", "ids": ["click"], "onlyFirstEnable": true})", "", false));
    auto& source = Fake(BehaviourOf<OnEnableAudioHost>("Banner").Source());
    EXPECT_TRUE(source.OneShots().empty());
    node.SetActive(true);
    EXPECT_THAT(source.OneShots(), ElementsAre("click"));
    node.SetActive(false);
    // The click lasts 0.2 seconds, so a frame of 0.3 takes the clock past its end before the
    // object is shown again.
    Tick(0.3f);
    node.SetActive(true);
    EXPECT_EQ(source.OneShots().size(), 1u);  // the first show only
}

// An increaseTime of 0 puts the source at 0.8 without a tick. With a decreaseTime of 1, half a
// second of fading leaves half the volume, 0.4; the tolerance allows for rounding over the five
// frames.
TEST_F(AudioSceneTest, ALoopFollowsItsObjectWithTheTemplateFades) {
    auto& node = Make(UiNode("Engine", 0, 0, 100, 100,
                             R"({"type": "ObjectEnablePlayAudioComponent", "ids": ["hum"], "volume": 0.8,
                                 "increaseTime": 0, "decreaseTime": 1, "forceStopOnDestroy": true})"));
    auto& source = BehaviourOf<ObjectEnablePlayAudioHost>("Engine").Source();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);
    node.SetActive(false);
    TickFor(0.5f);
    EXPECT_NEAR(source.Volume(), 0.4f, 1e-4);
    // Showing the object again makes the loop active at the moment of destruction. No tick follows
    // Destroy, so forceStopOnDestroy must stop the source at once and not through the one-second
    // fade.
    node.SetActive(true);
    node.Destroy();
    EXPECT_FALSE(source.IsPlaying());
}

// Pairs a template type name with the SoundService getter for that channel's current source, so
// that one test body can run for both channels.
struct ChannelKind {
    const char* type;
    platform::IAudioSource* (SoundService::*current)() const;
};

TEST_F(AudioSceneTest, MusicAndAmbienceReturnToTheirBaseAndForgetItWhenItIsDestroyed) {
    for (const ChannelKind kind : {ChannelKind{"MusicAudioComponent", &SoundService::CurrentMusicSource},
                                   ChannelKind{"AmbienceAudioComponent", &SoundService::CurrentAmbienceSource}}) {
        SCOPED_TRACE(kind.type);
        auto channel = [&](const std::string& name, const std::string& settings, bool active = true) {
            return UiNode(name, 0, 0, 10, 10, R"({"type": ")" + std::string(kind.type) + "\", " + settings + "}", "",
                          active);
        };
        // Window starts inactive, which leaves the base as the first source to play.
        auto& scene = Make(UiNode("Scene", 0, 0, 100, 100, "",
                                  channel("Base", R"("ids": ["base"], "isBase": true)") + ", " +
                                      channel("Window", R"("ids": ["window"])", false)));
        auto& base = BehaviourOf<AudioComponentHost>("Scene/Base");
        auto& window = Find("Scene/Window");
        // A fade to full volume moves 0.1 every 0.1 seconds, so one second completes it before the
        // next switch.
        TickFor(1.0f);
        EXPECT_EQ((service.*kind.current)(), &base.Source());
        window.SetActive(true);
        TickFor(1.0f);
        window.SetActive(false);
        EXPECT_EQ((service.*kind.current)(), &base.Source());  // the base plays again
        TickFor(1.0f);
        scene.Destroy();
        // Read once the scene is destroyed, as the mark for the end of the round: the Idle and
        // Again nodes must manage with sources already in the pool.
        const std::size_t pool = service.MusicPoolSize();

        // A base that was never shown is still registered: its destruction alone must clear it.
        Make(channel("Idle", R"("ids": ["rain"], "isBase": true)", false)).Destroy();
        // Takes the destroyed nodes out of the world before Again is made, so the rest of the
        // round runs after Idle is fully gone.
        env.world.CollectDestroyed();
        auto& again = Make(channel("Again", R"("ids": ["rain"])"));
        auto& source = BehaviourOf<AudioComponentHost>("Again").Source();
        again.SetActive(false);
        EXPECT_TRUE(source.IsPlaying());           // no base to return to
        EXPECT_EQ(service.MusicPoolSize(), pool);  // the destroyed hosts gave their sources back
        again.Destroy();
        TickFor(1.0f);
    }
    ExpectNoHookFailures();
}

TEST_F(AudioSceneTest, WithoutASoundServiceEachComponentWarnsOnceAndStaysSilent) {
    // Has to be cleared before Make, because the components ask for the service through the
    // registered lambda.
    withSound = false;
    auto& node = Make(
        UiNode("Ok", 0, 0, 100, 100, std::string(kButton) + R"(, {"type": "ButtonAudioComponent", "ids": ["click"]})"));
    env.driver.Click("Canvas/Ok");
    node.SetActive(false);
    node.SetActive(true);
    node.Destroy();
    // Creation, a click, hiding, showing and destruction together yield one line, so the later
    // events must not repeat the warning. ASSERT guards the indexing below.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, platform::LogLevel::Warning);
    EXPECT_THAT(log.Lines()[0].Text, HasSubstr("ButtonAudioComponent on 'Canvas/Ok'"));
    // No source was reserved, since the service itself still exists in the fixture and would show
    // it.
    EXPECT_EQ(service.SoundPoolSize(), 0u);
    ExpectNoHookFailures();
}

// The errors come from Template::Parse, before any node exists. Each names the template, node,
// component and, where one is at fault, the property. Array elements count from zero, so the
// number 2 in ["click", 2] is reported as element 1. A property known to one component is still
// unknown to another: isBase is rejected on a button sound.
TEST_F(AudioSceneTest, BadSettingsAreNamedWhenTheTemplateIsRead) {
    struct Case {
        const char* component;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "ButtonAudioComponent", "ids": "click"})",
         "component 'ButtonAudioComponent', property 'ids': expected an array"},
        {R"({"type": "OnEnableAudioComponent", "ids": ["click", 2]})",
         "component 'OnEnableAudioComponent', property 'ids': element 1: expected a string"},
        {R"({"type": "MusicAudioComponent", "volume": "0.5"})",
         "component 'MusicAudioComponent', property 'volume': expected a number"},
        {R"({"type": "AmbienceAudioComponent", "isBase": 1})",
         "component 'AmbienceAudioComponent', property 'isBase': expected true or false"},
        {R"({"type": "ObjectEnablePlayAudioComponent", "loop": true})",
         "component 'ObjectEnablePlayAudioComponent': unknown property 'loop'"},
        {R"({"type": "ButtonAudioComponent", "isBase": true})",
         "component 'ButtonAudioComponent': unknown property 'isBase'"},
    };
    for (const Case& c : cases) {
        try {
            platform::Template::Parse("Ui/Audio", UiNode("Bad", 0, 0, 10, 10, c.component), env.registry);
            // Reached when Parse returns without throwing, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const platform::TemplateError& e) {
            EXPECT_THAT(e.what(), HasSubstr("Template 'Ui/Audio', node 'Bad': " + std::string(c.message)));
        }
    }
}

}  // namespace
}  // namespace precinct::framework
