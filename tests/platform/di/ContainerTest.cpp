/*
 * Exercises a container through its whole life: bindings are declared, Start closes that phase and
 * creates what must exist early, Resolve makes the rest on demand, and teardown runs backwards.
 * Factories receive the container and pull their own dependencies from it, so creation order
 * follows the dependencies rather than the order of binding. A child container adds its own
 * bindings on top of its parent's. The small types below stand for contracts, consumers and
 * failure cases, and a shared journal records lifetimes where order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/Container.h"

namespace precinct::platform::di_test {

// The virtual destructor makes the type polymorphic, which dynamic_cast and deletion through the
// base rely on.
struct IA {
    virtual ~IA() = default;
};
struct IB {
    virtual ~IB() = default;
};
// Two polymorphic bases give one object two different base addresses. The tests therefore cast to
// the expected base before comparing raw pointers.
struct Both : IA, IB {};

struct Named : IB {
    explicit Named(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

// Keeps what was injected, so that a test can compare it with what the container itself returns.
struct Consumer {
    Consumer(std::shared_ptr<IA> a, std::vector<std::shared_ptr<IB>> bs) : A(std::move(a)), Bs(std::move(bs)) {}
    std::shared_ptr<IA> A;
    std::vector<std::shared_ptr<IB>> Bs;
};

std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<IB>>& list) {
    std::vector<std::string> names;
    for (const auto& b : list) names.push_back(dynamic_cast<Named&>(*b).Name);
    return names;
}

TEST(ContainerTest, OneInstanceAnswersSelfAndEveryContractAndIsMadeOnNeed) {
    NullLog log;
    Container c(log);
    int made = 0;
    c.Bind<Both>().As<IA, IB>().FromFactory([&](Container&) {
        ++made;
        return std::make_shared<Both>();
    });
    c.Start();
    // Both is neither disposable nor marked AtStart, so Start leaves it unmade. The four
    // resolutions that follow share a single factory call.
    EXPECT_EQ(made, 0);

    auto self = c.Resolve<Both>();
    EXPECT_EQ(c.Resolve<IA>().get(), static_cast<IA*>(self.get()));
    EXPECT_EQ(c.Resolve<IB>().get(), static_cast<IB*>(self.get()));
    EXPECT_EQ(c.ResolveAll<IB>().front().get(), static_cast<IB*>(self.get()));
    EXPECT_EQ(made, 1);
}

TEST(ContainerTest, FactoriesInjectDependenciesAndListsKeepRegistrationOrder) {
    NullLog log;
    Container c(log);
    // The binding handle is kept so that a contract can be added to it after other bindings have
    // been declared.
    auto second = c.Bind<Named>().FromFactory([](Container&) { return std::make_shared<Named>("second"); });
    c.Bind<Named>().As<IB>().FromFactory([](Container&) { return std::make_shared<Named>("third"); });
    c.Bind<Both>().As<IA, IB>();
    c.Bind<Consumer>().FromFactory(
        [](Container& r) { return std::make_shared<Consumer>(r.Resolve<IA>(), r.ResolveAll<IB>()); });
    second.As<IB>();  // added late, still listed in the order of its binding
    c.Start();

    auto consumer = c.Resolve<Consumer>();
    EXPECT_EQ(consumer->A, c.Resolve<IA>());
    ASSERT_EQ(consumer->Bs.size(), 3u);
    EXPECT_EQ(dynamic_cast<Named&>(*consumer->Bs[0]).Name, "second");
    EXPECT_EQ(dynamic_cast<Named&>(*consumer->Bs[1]).Name, "third");
    EXPECT_EQ(consumer->Bs[2].get(), static_cast<IB*>(c.Resolve<Both>().get()));
    // Resolving the list again gives the same instances in the same order, since vector equality
    // here compares the pointers.
    EXPECT_EQ(c.ResolveAll<IB>(), consumer->Bs);
}

TEST(ContainerTest, TryResolveAndExistingInstances) {
    NullLog log;
    Container c(log);
    auto shared = std::make_shared<Both>();
    // A local passed by reference: the container hands out this object's own address, not a copy.
    // It has to stay alive for as long as a resolved pointer to it is used.
    Named sceneObject("scene");
    c.Bind<Both>().As<IA>().FromInstance(shared);
    c.Bind<Named>().As<IB>().FromInstance(sceneObject);
    c.Start();
    EXPECT_EQ(c.TryResolve<IA>().get(), static_cast<IA*>(shared.get()));
    EXPECT_EQ(c.TryResolve<IB>().get(), static_cast<IB*>(&sceneObject));
    // An unbound type is an ordinary answer here, null for TryResolve and an empty list for
    // ResolveAll, where Resolve would throw.
    EXPECT_EQ(c.TryResolve<Consumer>(), nullptr);
    EXPECT_TRUE(c.ResolveAll<Consumer>().empty());
}

TEST(ContainerTest, ChildFallsBackToParentAndShadowsIt) {
    NullLog log;
    Container app(log);
    app.Bind<Both>().As<IA, IB>();
    app.Start();
    auto scene = app.CreateChild();
    scene->Bind<Named>().As<IB>().FromFactory([](Container&) { return std::make_shared<Named>("scene"); });
    scene->Bind<Consumer>().FromFactory(
        [](Container& r) { return std::make_shared<Consumer>(r.Resolve<IA>(), r.ResolveAll<IB>()); });
    scene->Start();

    auto consumer = scene->Resolve<Consumer>();
    // The child has no binding for IA, so the request reaches the parent and gets the parent's own
    // instance, not a second one made for the child.
    EXPECT_EQ(consumer->A, app.Resolve<IA>());
    // Lists hold the outer container's bindings first.
    ASSERT_EQ(consumer->Bs.size(), 2u);
    EXPECT_EQ(consumer->Bs[0], app.Resolve<IB>());
    EXPECT_EQ(dynamic_cast<Named&>(*consumer->Bs[1]).Name, "scene");
    // A single resolution takes the nearest container that binds the contract.
    EXPECT_EQ(dynamic_cast<Named&>(*scene->Resolve<IB>()).Name, "scene");
    // Lookup goes from child to parent and never down: Consumer is bound only in the child.
    EXPECT_EQ(app.TryResolve<Consumer>(), nullptr);
}

struct NeedsMissing {
    explicit NeedsMissing(std::shared_ptr<IA>) {}
};
// Declared ahead because each constructor of the pair takes a pointer to the other type.
struct CycleB;
struct CycleA {
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleB {
    explicit CycleB(std::shared_ptr<CycleA>) {}
};
// Has no default constructor, so a binding without a factory leaves the container no way to build
// it.
struct NoDefault {
    explicit NoDefault(int) {}
};

// Compares the exact dynamic type. A catch clause would also accept a derived error, so a
// MissingBindingError could pass where a plain ContainerError is expected.
template <class Error>
bool Is(const ContainerError& e) {
    return typeid(e) == typeid(Error);
}

TEST(ContainerTest, ErrorsNameTheTypes) {
    // Act must throw a ContainerError. Kind then checks its class, and Message has to appear
    // somewhere in its text, so wording around it is allowed.
    struct Case {
        const char* Name;
        std::function<void(Container&)> Act;
        bool (*Kind)(const ContainerError&);
        std::string Message;
    };
    const std::string ns = "precinct::platform::di_test::";
    const Case cases[] = {
        {"missing",
         [](Container& c) {
             c.Start();
             c.Resolve<IA>();
         },
         &Is<MissingBindingError>, "No binding for " + ns + "IA"},
        {"missing while creating",
         [](Container& c) {
             // The failure happens inside a factory, so the message also has to name the type
             // whose creation asked for IA.
             c.Bind<NeedsMissing>().FromFactory(
                 [](Container& r) { return std::make_shared<NeedsMissing>(r.Resolve<IA>()); });
             c.Start();
             c.Resolve<NeedsMissing>();
         },
         &Is<MissingBindingError>, "No binding for " + ns + "IA (while creating " + ns + "NeedsMissing)"},
        {"several where one is expected",
         [](Container& c) {
             c.Bind<Both>().As<IB>();
             c.Bind<Named>().As<IB>().FromFactory([](Container&) { return std::make_shared<Named>("n"); });
             c.Start();
             // The same two bindings are fine as a list; only the request for a single IB is
             // ambiguous.
             EXPECT_EQ(c.ResolveAll<IB>().size(), 2u);
             c.Resolve<IB>();
         },
         &Is<AmbiguousBindingError>,
         "Several bindings for " + ns + "IB (" + ns + "Both, " + ns + "Named); resolve them as a list"},
        {"cycle",
         [](Container& c) {
             // Binding and Start succeed, because a factory's dependencies are unknown until it
             // runs. The cycle shows up on Resolve, and its message lists the path back to the
             // first type.
             c.Bind<CycleA>().FromFactory([](Container& r) { return std::make_shared<CycleA>(r.Resolve<CycleB>()); });
             c.Bind<CycleB>().FromFactory([](Container& r) { return std::make_shared<CycleB>(r.Resolve<CycleA>()); });
             c.Start();
             c.Resolve<CycleA>();
         },
         &Is<CircularDependencyError>, "Circular dependency: " + ns + "CycleA -> " + ns + "CycleB -> " + ns + "CycleA"},
        {"no way to create",
         [](Container& c) {
             // There is no Resolve in this case: a type that can't be built is reported by the
             // time Start returns.
             c.Bind<NoDefault>();
             c.Start();
         },
         &Is<ContainerError>, "No way to create " + ns + "NoDefault"},
        {"bound after start",
         [](Container& c) {
             c.Start();
             c.Bind<Both>();
         },
         &Is<ContainerError>, "Cannot bind " + ns + "Both: the container has already started"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        NullLog log;
        // Each case needs a fresh container, because a started one refuses further bindings.
        Container c(log);
        try {
            test.Act(c);
            ADD_FAILURE() << "no error";
        } catch (const ContainerError& e) {
            EXPECT_TRUE(test.Kind(e)) << DescribeException(e);
            EXPECT_NE(std::string(e.what()).find(test.Message), std::string::npos) << e.what();
        }
    }
}

// A throwing factory must leave behind neither a stored instance nor a mark that creation is still
// under way; otherwise the second Resolve could not run the factory again.
TEST(ContainerTest, AFailedCreationCanBeRetried) {
    NullLog log;
    Container c(log);
    bool fail = true;
    c.Bind<Both>().FromFactory([&](Container&) {
        if (fail) throw std::runtime_error("not yet");
        return std::make_shared<Both>();
    });
    c.Start();
    EXPECT_THROW(c.Resolve<Both>(), std::runtime_error);
    fail = false;
    EXPECT_NE(c.Resolve<Both>(), nullptr);
}

// Records creation, Dispose() and destruction in one journal.
struct Journal {
    std::vector<std::string> Lines;
};

// Being disposable is what gets this type created at Start without AtStart. The journal is held by
// reference and written to by the destructor, so it has to outlive every tracked object.
struct Tracked : IDisposable {
    Tracked(Journal& journal, std::string name, bool failDispose = false)
        : J(journal), Name(std::move(name)), FailDispose(failDispose) {
        J.Lines.push_back("make " + Name);
    }
    ~Tracked() override { J.Lines.push_back("free " + Name); }
    void Dispose() override {
        J.Lines.push_back("dispose " + Name);
        if (FailDispose) throw std::runtime_error("dispose failed");
    }
    Journal& J;
    std::string Name;
    bool FailDispose;
};
// A separate type with the same behaviour, so that it can be bound and resolved apart from
// Tracked.
struct First : Tracked {
    using Tracked::Tracked;
};
// Passes true for failDispose, so its Dispose throws after writing its line. Holding Dep keeps
// First alive until Second has been destroyed.
struct Second : Tracked {
    Second(Journal& j, std::shared_ptr<First> first) : Tracked(j, "second", true), Dep(std::move(first)) {}
    std::shared_ptr<First> Dep;
};
// Neither disposable nor bound AtStart and never resolved, so "make lazy" must be absent from the
// journal.
struct Lazy : IA {
    explicit Lazy(Journal& j) : J(j) { J.Lines.push_back("make lazy"); }
    Journal& J;
};
// Not disposable, so AtStart alone causes its creation, and teardown shows a "free" line with no
// "dispose" line.
struct Eager : IA {
    explicit Eager(Journal& j) : J(j) { J.Lines.push_back("make eager"); }
    ~Eager() override { J.Lines.push_back("free eager"); }
    Journal& J;
};

TEST(ContainerTest, DisposablesAreMadeAtStartAndDisposedInReverseCreationOrder) {
    Journal journal;
    CaptureLog log;
    // Owned by the test as well as bound below. The container neither disposes nor frees it, so by
    // the time of the comparison its only line is "make external".
    auto external = std::make_shared<First>(journal, "external");
    {
        Container app(log);
        // Second is bound first but needs First: First is created before it and disposed after it.
        app.Bind<Second>().FromFactory(
            [&](Container& r) { return std::make_shared<Second>(journal, r.Resolve<First>()); });
        app.Bind<Lazy>().FromFactory([&](Container&) { return std::make_shared<Lazy>(journal); });
        app.Bind<Eager>().AtStart().FromFactory([&](Container&) { return std::make_shared<Eager>(journal); });
        app.Bind<First>().FromFactory([&](Container&) { return std::make_shared<First>(journal, "first"); });
        app.Bind<Tracked>().FromInstance(external);
        app.Start();

        // Declared after app, so it is destroyed first when the block ends. It binds First itself
        // and so gets an instance of its own.
        auto scene = app.CreateChild();
        scene->Bind<First>().FromFactory([&](Container&) { return std::make_shared<First>(journal, "scene"); });
        scene->Start();
        journal.Lines.push_back("started");
    }
    // The application creates first, second, eager. Teardown makes two passes backwards over that
    // order: Dispose on second and then first, and after that the release of eager, second and
    // first. So no object is freed while a Dispose call is still to come.
    const std::vector<std::string> expected = {
        "make external",
        "make first",
        "make second",
        "make eager",
        "make scene",
        "started",
        // the scene container goes before the application's
        "dispose scene",
        "free scene",
        // a failing Dispose() is logged and the teardown goes on
        "dispose second",
        "dispose first",
        "free eager",
        "free second",
        "free first",
    };
    EXPECT_EQ(journal.Lines, expected);
    // The one line comes from Second; the journal shows that First was still disposed after that
    // failure.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Text,
              "[Container] Dispose of precinct::platform::di_test::Second failed: std::runtime_error: dispose failed");
}

TEST(ContainerTest, TornDownContainerResolvesNothing) {
    NullLog log;
    Container app(log);
    app.Bind<Both>().As<IA>();
    app.Start();
    auto scene = app.CreateChild();
    scene->Start();
    // The parent is disposed while the child is still held. The child had no IA of its own, and
    // its request must now throw rather than return the parent's old instance.
    app.Dispose();
    EXPECT_THROW(scene->Resolve<IA>(), ContainerError);
    EXPECT_THROW(app.Resolve<IA>(), ContainerError);
}

}  // namespace precinct::platform::di_test
