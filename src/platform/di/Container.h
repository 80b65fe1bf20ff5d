// The dependency-injection container: explicit bindings, one shared instance per binding,
// installers, child containers per scene and disposal in reverse creation order.
//
// A binding names its class and the contracts it answers to:
//     c.Bind<SaveStore>().As<IDataSaver, IUpdatable>()
//         .FromFactory([](Container& c) { return std::make_shared<SaveStore>(c.Resolve<IPrefs>()); });
// The class always answers to itself as well. Every contract of one binding yields the same instance.
// Instances are made on first need, or when the container starts for bindings marked AtStart() and for
// classes that implement IDisposable. Main thread only: nothing here locks.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/di/Disposable.h"
#include "platform/log/Log.h"
#include "platform/log/TypeName.h"

namespace precinct::platform {

class Container;

// Registers bindings; may run other installers (with arguments) through Container::Install.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void Install(Container& container) = 0;
};

// Misuse of the container: binding after start, a class without a way to create it, a factory giving
// null, use after teardown. The more specific errors below derive from it.
class ContainerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A contract that nothing binds was required.
class MissingBindingError : public ContainerError {
public:
    using ContainerError::ContainerError;
};

// Resolve<T> found several bindings of T (ResolveAll<T> is the way to get them all).
class AmbiguousBindingError : public ContainerError {
public:
    using ContainerError::ContainerError;
};

// Creating an instance needed that same instance; the message lists the chain of classes.
class CircularDependencyError : public ContainerError {
public:
    using ContainerError::ContainerError;
};

namespace detail {

// Turns a pointer to the bound object into a pointer to one of its contracts (as void).
using ContractCast = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

template <class Impl, class Contract>
std::shared_ptr<void> CastTo(const std::shared_ptr<void>& instance) {
    return std::static_pointer_cast<Contract>(std::static_pointer_cast<Impl>(instance));
}

template <class Impl>
void DisposeAs(void* instance) {
    static_cast<Impl*>(instance)->Dispose();
}

struct Binding {
    enum class State { Empty, Creating, Ready };

    const std::type_info* Type = nullptr;
    std::size_t Order = 0;                                     // registration sequence within its container
    std::function<std::shared_ptr<void>(Container&)> Factory;  // empty: no way to create
    std::shared_ptr<void> Instance;                            // points at the bound object
    void (*Dispose)(void*) = nullptr;                          // set when the class is disposable
    bool AtStart = false;
    bool External = false;  // an existing object: the container neither creates nor disposes it
    State Status = State::Empty;
};

struct ContractEntry {
    Binding* Target;
    ContractCast Cast;
};

}  // namespace detail

template <class Impl>
class BindingBuilder {
public:
    BindingBuilder(Container& container, detail::Binding& binding) : _container(container), _binding(binding) {}

    // Adds contracts (interfaces or base classes of Impl) the same instance answers to.
    template <class... Contracts>
    BindingBuilder& As();

    // The instance comes from factory(container), which resolves the constructor's arguments itself.
    template <class F>
    BindingBuilder& FromFactory(F factory);

    // The binding answers with an object that exists already; the container shares but never disposes it.
    BindingBuilder& FromInstance(std::shared_ptr<Impl> instance);
    // As above for an object owned elsewhere (a scene object); it must outlive the container.
    BindingBuilder& FromInstance(Impl& instance) {
        return FromInstance(std::shared_ptr<Impl>(std::shared_ptr<Impl>(), &instance));
    }

    // Created when the container starts, whether or not anything asks for it.
    BindingBuilder& AtStart();

private:
    Container& _container;
    detail::Binding& _binding;
};

class Container {
public:
    // The application-wide container. Failures of Dispose() calls at teardown are written to log.
    explicit Container(ILog& log);
    // Tears down (see Dispose) when not done already.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // A scene container: it resolves what it binds itself first and falls back to this one. It is torn
    // down with its scene, or at the latest when this container is.
    std::unique_ptr<Container> CreateChild();

    template <class Impl>
    BindingBuilder<Impl> Bind();

    void Install(IInstaller& installer) { installer.Install(*this); }
    template <class TInstaller, class... Args>
    void Install(Args&&... args) {
        TInstaller installer(std::forward<Args>(args)...);
        installer.Install(*this);
    }

    // Closes the bindings and creates, in registration order, every binding marked AtStart() and every
    // disposable class. A failure propagates; what was created by then is disposed with the container.
    void Start();
    bool IsStarted() const { return _state != Phase::Open; }

    // The one instance bound to T here or, when nothing here binds T, in the nearest ancestor that does.
    template <class T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveOne(typeid(T), true));
    }
    // As Resolve, but null when nothing binds T (several bindings are still an error).
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveOne(typeid(T), false));
    }
    // Every instance bound to T: the ancestors' first (outermost first), each container's in registration
    // order. Creates those not yet made.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> result;
        for (auto& instance : ResolveMany(typeid(T))) result.push_back(std::static_pointer_cast<T>(instance));
        return result;
    }

    // Tears down: children first, then Dispose() on every disposable this container created, newest
    // first, then releases every instance, newest first. A failing Dispose() is logged and the teardown
    // goes on. Later calls do nothing; the container resolves nothing afterwards.
    void Dispose();

    ILog& Log() const { return _log; }

private:
    enum class Phase { Open, Started, Disposing, Disposed };

    template <class Impl>
    friend class BindingBuilder;

    Container(Container& parent);

    detail::Binding& AddBinding(const std::type_info& type);
    void AddContract(const std::type_info& contract, detail::Binding& binding, detail::ContractCast cast);
    void RequireOpen(const detail::Binding& binding) const;
    std::shared_ptr<void> ResolveOne(const std::type_info& type, bool required);
    std::vector<std::shared_ptr<void>> ResolveMany(const std::type_info& type);
    std::shared_ptr<void> Instantiate(detail::Binding& binding);
    void RequireAlive(const std::type_info& type) const;
    Container& Root();
    std::string ChainSuffix();

    ILog& _log;
    Container* _parent = nullptr;
    std::vector<Container*> _children;
    Phase _state = Phase::Open;
    std::vector<std::unique_ptr<detail::Binding>> _bindings;
    std::unordered_map<std::type_index, std::vector<detail::ContractEntry>> _contracts;
    std::vector<detail::Binding*> _created;    // in creation order (dependencies before dependents)
    std::vector<detail::Binding*> _resolving;  // root only: the chain of instances being created
};

template <class Impl>
BindingBuilder<Impl> Container::Bind() {
    static_assert(std::is_class_v<Impl>, "only classes can be bound");
    detail::Binding& binding = AddBinding(typeid(Impl));
    if constexpr (std::is_default_constructible_v<Impl>) {
        binding.Factory = [](Container&) -> std::shared_ptr<void> { return std::make_shared<Impl>(); };
    }
    if constexpr (std::is_base_of_v<IDisposable, Impl>) binding.Dispose = &detail::DisposeAs<Impl>;
    AddContract(typeid(Impl), binding, &detail::CastTo<Impl, Impl>);
    return BindingBuilder<Impl>(*this, binding);
}

template <class Impl>
template <class... Contracts>
BindingBuilder<Impl>& BindingBuilder<Impl>::As() {
    static_assert((std::is_base_of_v<Contracts, Impl> && ...), "a contract must be a base of the bound class");
    _container.RequireOpen(_binding);
    (_container.AddContract(typeid(Contracts), _binding, &detail::CastTo<Impl, Contracts>), ...);
    return *this;
}

template <class Impl>
template <class F>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromFactory(F factory) {
    static_assert(std::is_convertible_v<std::invoke_result_t<F&, Container&>, std::shared_ptr<Impl>>,
                  "a factory takes Container& and gives std::shared_ptr<Impl>");
    _container.RequireOpen(_binding);
    _binding.Factory = [factory = std::move(factory)](Container& container) -> std::shared_ptr<void> {
        std::shared_ptr<Impl> instance = factory(container);
        return instance;
    };
    return *this;
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromInstance(std::shared_ptr<Impl> instance) {
    _container.RequireOpen(_binding);
    if (!instance) throw ContainerError("No instance given for " + TypeName<Impl>());
    _binding.Factory = nullptr;
    _binding.Instance = std::move(instance);
    _binding.External = true;
    _binding.Dispose = nullptr;
    _binding.Status = detail::Binding::State::Ready;
    return *this;
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::AtStart() {
    _container.RequireOpen(_binding);
    _binding.AtStart = true;
    return *this;
}

// The one instance bound to T, by reference: for factories, whose dependencies must exist.
template <class T>
T& Get(Container& container) {
    return *container.Resolve<T>();
}

}  // namespace precinct::platform
