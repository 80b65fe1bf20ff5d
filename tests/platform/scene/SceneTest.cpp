/*
 * Drives a SceneWorld and a SceneLoader by hand and checks the order of component hooks, tree
 * edits, typed lookups, transforms and scene loads. Journal components turn hooks into lines of
 * one shared vector, so a test compares a whole sequence at once, often after clearing what its
 * setup wrote. Frames advance through Update, LateUpdate and CollectDestroyed; Load merely queues
 * a request, and ApplyPending carries it out. A destroyed node stays readable until
 * CollectDestroyed frees it, and the references held by the tests rely on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::platform {
namespace {

// Writes every hook it hears to a shared journal as "<node>:<hook>".
class Journal : public Component {
public:
    // failIn is compared with the bare hook name, so "Update" makes the component throw on each
    // Update, whatever its node is called.
    explicit Journal(std::vector<std::string>& lines, std::string failIn = "")
        : _lines(lines), _failIn(std::move(failIn)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override { Note("Update"); }
    void LateUpdate(float) override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The line is written before the throw, so a hook that fails still shows up in the journal at
    // its place in the order.
    void Note(const std::string& hook) {
        _lines.push_back(GetNode().Name() + ":" + hook);
        if (hook == _failIn) throw std::runtime_error(hook + " broke");
    }
    std::vector<std::string>& _lines;
    std::string _failIn;
};

// Members are destroyed in reverse order: the world goes first, while the log and the journal that
// its teardown may write to still exist. Keep the world last when adding members.
class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    CaptureLog log;
    SceneWorld world{log};
};

TEST_F(SceneTest, HooksFollowTheLifeOfAComponent) {
    Scene& scene = world.CreateScene("Test");
    Node& root = scene.CreateRoot("Root");
    Node& child = root.CreateChild("Child");
    child.AddComponent<Journal>(journal);
    // Awake and OnEnable run inside AddComponent, without waiting for a frame. Start does not; it
    // comes with the first Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"Child:Awake", "Child:OnEnable"}));

    journal.clear();
    world.Update(0.1f);
    world.Update(0.1f);
    world.LateUpdate(0.1f);
    // Two updates give one Start, directly ahead of the first Update, and none ahead of the
    // second.
    EXPECT_EQ(journal, (std::vector<std::string>{"Child:Start", "Child:Update", "Child:Update", "Child:LateUpdate"}));

    // Hiding an ancestor disables; the component keeps its state and comes back on showing.
    journal.clear();
    root.SetActive(false);
    world.Update(0.1f);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The node's own flag is separate from the effective state: hiding Root leaves Child's flag
    // on, which is why showing Root is enough to bring Child back.
    EXPECT_TRUE(child.ActiveSelf());
    root.SetActive(true);
    // The update made while hidden left no line, and coming back repeats neither Awake nor Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"Child:OnDisable", "Child:OnEnable"}));

    journal.clear();
    root.Destroy();
    // Both hooks have run by the time Destroy returns, and an enabled component is disabled before
    // it is destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"Child:OnDisable", "Child:OnDestroy"}));
}

TEST_F(SceneTest, AComponentAddedToAnInactiveNodeWakesButWaitsToBeEnabled) {
    Node& root = world.CreateScene("Test").CreateRoot("Root");
    root.SetActive(false);
    auto& c = root.AddComponent<Journal>(journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"Root:Awake"}));
    c.SetEnabled(false);
    root.SetActive(true);
    // OnEnable needs two switches on, the node active and the component enabled. Here just the
    // node is on, so the journal still holds the single Awake line.
    EXPECT_EQ(journal.size(), 1u);
    c.SetEnabled(true);
    EXPECT_EQ(journal.back(), "Root:OnEnable");
}

TEST_F(SceneTest, AFailingHookIsLoggedAndTheOthersRun) {
    Scene& scene = world.CreateScene("Test");
    Node& a = scene.CreateRoot("A");
    Node& b = scene.CreateRoot("B");
    a.AddComponent<Journal>(journal, "Update");
    a.AddComponent<Journal>(journal);
    b.AddComponent<Journal>(journal);
    // Drops the six lines, Awake and OnEnable of three components, that the setup wrote.
    journal.clear();

    world.Update(0.1f);
    // Start and Update run as a pair per component instead of all Starts first. The first
    // component on A throws in its Update, yet the second one on A and the one on B still get both
    // hooks.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:Start", "A:Update", "A:Start", "A:Update", "B:Start", "B:Update"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
    // The text names the hook, the component type, the node, then the exception's type and
    // message; "Update broke" is what Journal::Note threw.
    EXPECT_EQ(log.Lines()[0].Text, "[Scene]: Update of Journal on 'A' failed: std::runtime_error: Update broke");
}

TEST_F(SceneTest, DestroyingANodeEndsItsSubtreeAndFreesItBetweenFrames) {
    Scene& scene = world.CreateScene("Test");
    Node& root = scene.CreateRoot("Root");
    Node& window = root.CreateChild("Window");
    // Ok gets its component before Window does, so the parent-first order expected below comes
    // from the tree and not from the order of adding.
    window.CreateChild("Ok").AddComponent<Journal>(journal);
    window.AddComponent<Journal>(journal);
    NodeRef ref(window.Find("Ok"));
    journal.clear();

    window.Destroy();
    // The reference turns false on Destroy, although the node's memory is released later.
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.Find("Root/Window/Ok"), nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
    // The subtree is walked twice, parent before child each time: every OnDisable comes before the
    // first OnDestroy, so no component is destroyed while another in the subtree is still enabled.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Window:OnDisable", "Ok:OnDisable", "Window:OnDestroy", "Ok:OnDestroy"}));
    EXPECT_TRUE(window.Destroyed());  // still readable until the frame ends
    world.Update(0.1f);               // destroyed nodes take no part in the walk
    EXPECT_EQ(journal.size(), 4u);
    // Frees the nodes, so window must not be read from here on.
    world.CollectDestroyed();
    EXPECT_EQ(world.PendingDestroyedCount(), 0u);
}

TEST_F(SceneTest, ASharedComponentOutlivesItsFreedNodeDetached) {
    Node& window = world.CreateScene("Test").CreateRoot("Window");
    std::shared_ptr<Journal> held = window.AddComponent<Journal>(journal).SharedAs<Journal>();
    window.Destroy();
    EXPECT_TRUE(held->Attached());  // the node is destroyed, not yet freed
    world.CollectDestroyed();
    EXPECT_FALSE(held->Attached());
    // Once its node is freed, a component kept alive by a shared pointer has no node to return, so
    // GetNode throws. Holders can test Attached first.
    EXPECT_THROW(held->GetNode(), SceneError);
    EXPECT_TRUE(held->Destroyed());
}

TEST_F(SceneTest, TreeEditsKeepPathsAndRefuseCycles) {
    Scene& scene = world.CreateScene("Test");
    Node& a = scene.CreateRoot("A");
    Node& b = a.CreateChild("B");
    Node& c = b.CreateChild("C");
    EXPECT_EQ(c.Path(), "A/B/C");
    // From C the two ".." steps lead to B and then A, and "B/C" leads back down to C.
    EXPECT_EQ(c.Find("../../B/C"), &c);
    // C lies below A, so this move would cut the branch off from the roots and close a loop.
    EXPECT_THROW(a.SetParent(&c), SceneError);
    // The index is the place among the new siblings: 0 puts C ahead of B, which was already a
    // child of A.
    c.SetParent(&a, 0);
    EXPECT_EQ(c.Path(), "A/C");
    EXPECT_EQ(c.SiblingIndex(), 0u);
    EXPECT_THROW(a.Require("Missing"), NotFoundError);
    // A slash separates the steps of a path, so a node with one in its name could not be found by
    // path.
    EXPECT_THROW(a.CreateChild("x/y"), SceneError);
}

// Lookups by a base or an interface that does not sit at the start of the object, repeated (the
// answers per pair of types are kept), on component types that are and are not one.
class IProbe {
public:
    virtual ~IProbe() = default;
    virtual int Probe() const = 0;
};
class Padding {
public:
    virtual ~Padding() = default;
    double Bytes[3] = {1, 2, 3};
};
class Plain final : public Component {};
// Padding comes first among the bases and has data, so the Component and IProbe parts lie at other
// addresses than the object itself. A lookup that reused one address for another type would return
// a wrong pointer.
class Probed final : public Padding, public Component, public IProbe {
public:
    explicit Probed(int value) : _value(value) {}
    int Probe() const override { return _value; }

private:
    int _value;
};

TEST_F(SceneTest, TypedLookupsFindBasesAndInterfacesOfEachComponentType) {
    Node& root = world.CreateScene("Test").CreateRoot("Root");
    Node& plainOnly = root.CreateChild("PlainOnly");
    plainOnly.AddComponent<Plain>();
    Node& mixed = root.CreateChild("Mixed");
    Plain& plain = mixed.AddComponent<Plain>();
    Probed& first = mixed.AddComponent<Probed>(7);
    Probed& second = mixed.AddComponent<Probed>(8);
    // The first round works out the answer for each pair of types, the second reads the kept ones.
    // Both must agree, also for pairs that do not match.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(plainOnly.GetComponent<IProbe>(), nullptr);
        EXPECT_EQ(plainOnly.GetComponent<Padding>(), nullptr);
        // Both sides are IProbe pointers, so this compares the address of the IProbe part, and it
        // also shows that the component added first wins.
        ASSERT_EQ(mixed.GetComponent<IProbe>(), static_cast<IProbe*>(&first));
        EXPECT_EQ(mixed.GetComponent<IProbe>()->Probe(), 7);
        EXPECT_EQ(mixed.GetComponent<Padding>(), static_cast<Padding*>(&first));
        EXPECT_EQ(mixed.GetComponent<Plain>(), &plain);
        EXPECT_EQ(mixed.GetComponents<IProbe>(), (std::vector<IProbe*>{&first, &second}));
        // One Plain and two Probed.
        EXPECT_EQ(mixed.GetComponents<Component>().size(), 3u);
        EXPECT_EQ(root.GetComponentsInChildren<Plain>().size(), 2u);
        int sum = 0;
        mixed.ForEachComponent<IProbe>([&sum](const IProbe& p) { sum += p.Probe(); });
        EXPECT_EQ(sum, 15);
    }
    first.SetEnabled(false);
    // Being disabled hides first from this lookup, so the search goes on to second.
    EXPECT_EQ(mixed.GetEnabledComponent<IProbe>(), static_cast<IProbe*>(&second));
}

TEST_F(SceneTest, WorldPositionComposesParents) {
    Node& parent = world.CreateScene("Test").CreateRoot("P");
    parent.LocalTransform().LocalPosition = {10, 0, 0};
    parent.LocalTransform().LocalRotation = 90;
    parent.LocalTransform().LocalScale = {2, 2, 1};
    Node& child = parent.CreateChild("C");
    child.LocalTransform().LocalPosition = {1, 0, 0};
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2), and moves by 10 to (10, 2).
    Vec3 p = child.WorldPosition();
    EXPECT_NEAR(p.X, 10, 1e-4);
    EXPECT_NEAR(p.Y, 2, 1e-4);
    child.SetWorldPosition({6, 0, 0});  // 4 world units left of the parent: 2 local units along its turned y
    EXPECT_NEAR(child.LocalTransform().LocalPosition.X, 0, 1e-4);
    EXPECT_NEAR(child.LocalTransform().LocalPosition.Y, 2, 1e-4);
}

// The loader is a member of the derived fixture, so it is built after the world and the log it
// refers to and destroyed before them.
class LoaderTest : public SceneTest {
protected:
    SceneLoader loader{world, log};
    void SetUp() override {
        // Each builder makes its root where objects without a parent go: the active scene.
        for (const char* name : {"Startup", "Station", "City", "GameplayUi"})
            loader.Register(name, [this, name](Scene&) { world.ActiveScene().CreateRoot(std::string(name) + "Root"); });
    }
    // Names come in the order of LoadedScenes, which leaves out the persistent scene.
    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (Scene* s : world.LoadedScenes()) names.push_back(s->Name());
        return names;
    }
};

TEST_F(LoaderTest, SingleLoadReplacesTheScenesAndAdditiveAddsOne) {
    loader.Load("Station", LoadSceneMode::Single);
    loader.ApplyPending();
    loader.Load("City", LoadSceneMode::Single);
    auto ui = loader.Load("GameplayUi", LoadSceneMode::Additive);
    // Applies both requests in the order they were queued: City replaces Station, then GameplayUi
    // joins City.
    loader.ApplyPending();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"City", "GameplayUi"}));
    EXPECT_EQ(world.ActiveScene().Name(), "City");  // an added scene does not become the active one
    EXPECT_EQ(ui->GetState(), SceneLoadRequest::State::Loaded);
    // The builder asked for the active scene, so the new scene must take that role while it is
    // being built, even though City holds it again afterwards.
    EXPECT_EQ(world.Find("GameplayUiRoot")->GetScene().Name(), "GameplayUi");
    EXPECT_EQ(world.Find("StationRoot"), nullptr);
    // An unregistered name is refused by Load itself, before anything is queued.
    EXPECT_THROW(loader.Load("Nowhere", LoadSceneMode::Single), SceneError);
}

TEST_F(LoaderTest, PersistentObjectsSurviveLoads) {
    loader.Load("Startup", LoadSceneMode::Single);
    loader.ApplyPending();
    Node& runner = world.ActiveScene().CreateRoot("Runner");
    runner.AddComponent<Journal>(journal);
    world.DontDestroyOnLoad(runner);
    // A child cannot be kept on its own; the call takes roots.
    EXPECT_THROW(world.DontDestroyOnLoad(runner.CreateChild("Inner")), SceneError);

    loader.Load("Station", LoadSceneMode::Single);
    loader.ApplyPending();
    EXPECT_EQ(Loaded(), std::vector<std::string>{"Station"});
    // The same address shows that the node was moved to the persistent scene and not rebuilt, so
    // references to it stay valid across loads.
    EXPECT_EQ(world.Find("Runner"), &runner);
    EXPECT_TRUE(runner.GetScene().IsPersistent());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Runner:OnDestroy"), 0);
}

// Asks for a load from inside the update walk, and tries to apply it there too.
class Requester : public Component {
public:
    Requester(SceneLoader& loader, bool& refused) : _loader(loader), _refused(refused) {}

protected:
    void Update(float) override {
        // Stays outside the try, so refused can be set by ApplyPending alone. An exception from
        // Load would end the hook with refused still false.
        _loader.Load("City", LoadSceneMode::Single);
        try {
            _loader.ApplyPending();
        } catch (const SceneError&) {
            _refused = true;
        }
    }

private:
    SceneLoader& _loader;
    bool& _refused;
};

TEST_F(LoaderTest, LoadRequestsApplyBetweenFrames) {
    loader.Load("Station", LoadSceneMode::Single);
    loader.ApplyPending();
    bool refused = false;
    world.ActiveScene().CreateRoot("Door").AddComponent<Requester>(loader, refused);
    std::vector<std::string> loadedNames;
    auto sub = loader.SceneLoaded().Subscribe([&](Scene& s) { loadedNames.push_back(s.Name()); });

    world.Update(0.1f);
    EXPECT_TRUE(refused);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"Station"});  // still the old scene for the rest of the frame
    EXPECT_TRUE(loader.HasPending());

    loader.ApplyPending();
    EXPECT_EQ(Loaded(), std::vector<std::string>{"City"});
    // Station was loaded before the subscription, so its load is not heard.
    EXPECT_EQ(loadedNames, std::vector<std::string>{"City"});
}

TEST_F(LoaderTest, AResetCancelsQueuedLoadsAndUnloadsEveryScene) {
    loader.Load("Station", LoadSceneMode::Single);
    loader.ApplyPending();
    Node& keep = world.ActiveScene().CreateRoot("Keep");
    world.DontDestroyOnLoad(keep);
    world.ActiveScene().CreateRoot("Door").AddComponent<Journal>(journal);
    std::vector<std::string> unloading;
    auto sub = loader.SceneUnloading().Subscribe([&](Scene& s) { unloading.push_back(s.Name()); });
    auto city = loader.Load("City", LoadSceneMode::Single);
    loader.Unload("Station");
    std::string heard;
    auto done = city->Completed().Subscribe([&](const SceneLoadRequest& r) { heard = r.Error(); });

    // Drops the queued load of City and the queued unload of Station. The reason given becomes the
    // request's error, and Completed is raised before the call returns.
    loader.CancelPending("reset");
    EXPECT_EQ(city->GetState(), SceneLoadRequest::State::Failed);
    EXPECT_EQ(heard, "reset");
    EXPECT_FALSE(loader.HasPending());
    EXPECT_EQ(Loaded(), std::vector<std::string>{"Station"});

    loader.UnloadAll();
    EXPECT_TRUE(Loaded().empty());
    // The persistent scene is not announced, because UnloadAll leaves it and Keep in place.
    EXPECT_EQ(unloading, std::vector<std::string>{"Station"});
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Door:OnDestroy"), 1);  // at once, not next frame
    EXPECT_EQ(world.Find("Keep"), &keep);
    // Nothing is queued any more, so the canceled City does not come back.
    loader.ApplyPending();
    EXPECT_TRUE(Loaded().empty());
}

TEST_F(LoaderTest, AFailingBuilderFailsItsRequestAndLeavesNoScene) {
    // Creates a node before throwing, so the failed load has a half-built scene to clean up.
    loader.Register("Broken", [](Scene& s) {
        s.CreateRoot("Half");
        throw std::runtime_error("no map");
    });
    auto request = loader.Load("Broken", LoadSceneMode::Additive);
    bool completed = false;
    auto sub = request->Completed().Subscribe([&](const SceneLoadRequest&) { completed = true; });
    // The builder's exception does not leave ApplyPending. It ends up in the request and in the
    // log, and Completed is raised for a failure as well.
    loader.ApplyPending();
    EXPECT_TRUE(completed);
    EXPECT_EQ(request->GetState(), SceneLoadRequest::State::Failed);
    EXPECT_EQ(request->Error(), "std::runtime_error: no map");
    EXPECT_TRUE(Loaded().empty());
    EXPECT_TRUE(log.Contains("[Scene]: loading the scene 'Broken' failed: std::runtime_error: no map"));
}

}  // namespace
}  // namespace precinct::platform
