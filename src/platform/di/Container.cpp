/*
 * Registers bindings, creates their instances on demand and tears them down in reverse. Bindings
 * are added while the container is open; Start closes registration and creates the eager ones. A
 * resolve looks up the contract in this container and its ancestors, lets the container that owns
 * the binding instantiate it, and casts the result to the contract. Factories resolve their own
 * dependencies, so creation is recursive. The chain of unfinished instances sits in the root,
 * where it exposes cycles across containers and gives error messages their context.
 */
#include "platform/di/Container.h"

#include <algorithm>
#include <string>

namespace precinct::platform {

namespace {

std::string NameOf(const detail::Binding& binding) { return DemangleTypeName(*binding.Type); }

// Restores a binding that failed to be created and pops it from the chain of instances being created.
class CreationGuard {
public:
    CreationGuard(std::vector<detail::Binding*>& chain, detail::Binding& binding) : _chain(chain), _binding(binding) {
        _binding.Status = detail::Binding::State::Creating;
        _chain.push_back(&binding);
    }
    // Runs on success and on failure. Guards nest like the factory calls, so the last chain entry
    // is this guard's own. A status still at Creating means that creation threw; going back to
    // Empty lets a later resolve try again instead of reporting a false cycle.
    ~CreationGuard() {
        _chain.pop_back();
        if (_binding.Status == detail::Binding::State::Creating) _binding.Status = detail::Binding::State::Empty;
    }
    CreationGuard(const CreationGuard&) = delete;
    CreationGuard& operator=(const CreationGuard&) = delete;

private:
    std::vector<detail::Binding*>& _chain;
    detail::Binding& _binding;
};

}  // namespace

Container::Container(ILog& log) : _log(log) {}

Container::Container(Container& parent) : _log(parent._log), _parent(&parent) {}

Container::~Container() {
    Dispose();
    for (Container* child : _children) child->_parent = nullptr;
    // The parent holds plain pointers to its children, so a scene container that ends first must
    // take itself off that list. If the parent was torn down first, _parent is already null.
    if (_parent) std::erase(_parent->_children, this);
}

std::unique_ptr<Container> Container::CreateChild() {
    if (_state == Phase::Disposing || _state == Phase::Disposed)
        throw ContainerError("Cannot create a child of a container that is torn down");
    // The constructor is private, out of reach of std::make_unique. The caller owns the child; the
    // parent only records its address.
    std::unique_ptr<Container> child(new Container(*this));
    _children.push_back(child.get());
    return child;
}

detail::Binding& Container::AddBinding(const std::type_info& type) {
    if (_state != Phase::Open)
        throw ContainerError("Cannot bind " + DemangleTypeName(type) + ": the container has already started");
    // Allocated one by one so that addresses stay valid while the vector grows: builders, contract
    // entries, _created and the chain all point at bindings.
    auto binding = std::make_unique<detail::Binding>();
    binding->Type = &type;
    binding->Order = _bindings.size();
    _bindings.push_back(std::move(binding));
    return *_bindings.back();
}

void Container::AddContract(const std::type_info& contract, detail::Binding& binding, detail::ContractCast cast) {
    auto& entries = _contracts[std::type_index(contract)];
    // Naming a contract twice for one binding has no effect; a second entry would make ResolveOne
    // report it as ambiguous.
    if (std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.Target == &binding; })) return;
    // Kept in registration order of the bindings, whatever order the contracts were added in.
    auto at =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Target->Order > binding.Order; });
    entries.insert(at, detail::ContractEntry{&binding, cast});
}

void Container::RequireOpen(const detail::Binding& binding) const {
    if (_state != Phase::Open)
        throw ContainerError("Cannot change the binding of " + NameOf(binding) + ": the container has already started");
}

void Container::Start() {
    if (_state != Phase::Open) throw ContainerError("The container has already started");
    // Set before anything is created, so factories cannot add bindings. It stays set when a later
    // step throws, so Start cannot be called a second time.
    _state = Phase::Started;
    // Checks every binding before creating the first, so a missing factory shows up before any
    // constructor has run.
    for (const auto& binding : _bindings)
        if (!binding->Factory && !binding->External)
            throw ContainerError("No way to create " + NameOf(*binding) +
                                 ": it has no default constructor; bind it with a factory or an instance");
    // Indexed: a factory cannot add bindings now, but keep the loop independent of the vector anyway.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        detail::Binding& binding = *_bindings[i];
        // A binding already created as a dependency of an earlier one is Ready, and Instantiate
        // just returns its instance.
        if (!binding.External && (binding.AtStart || binding.Dispose)) Instantiate(binding);
    }
}

Container& Container::Root() {
    Container* root = this;
    while (root->_parent) root = root->_parent;
    return *root;
}

std::string Container::ChainSuffix() {
    const auto& chain = Root()._resolving;
    if (chain.empty()) return {};
    std::string text = " (while creating ";
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) text += " -> ";
        text += NameOf(*chain[i]);
    }
    return text + ")";
}

// Refuses only after teardown has finished. While it is under way, existing instances can still be
// resolved, and Instantiate refuses to make new ones.
void Container::RequireAlive(const std::type_info& type) const {
    if (_state == Phase::Disposed)
        throw ContainerError("Cannot resolve " + DemangleTypeName(type) + ": the container is torn down");
}

// The nearest container that binds the type wins, so a child's single binding hides even several
// in its parent. Ambiguity is judged within one container only.
std::shared_ptr<void> Container::ResolveOne(const std::type_info& type, bool required) {
    RequireAlive(type);
    for (Container* level = this; level; level = level->_parent) {
        auto found = level->_contracts.find(std::type_index(type));
        if (found == level->_contracts.end() || found->second.empty()) continue;
        const auto& entries = found->second;
        if (entries.size() > 1) {
            std::string names;
            for (const auto& entry : entries) names += (names.empty() ? "" : ", ") + NameOf(*entry.Target);
            throw AmbiguousBindingError("Several bindings for " + DemangleTypeName(type) + " (" + names +
                                        "); resolve them as a list" + ChainSuffix());
        }
        const detail::ContractEntry& entry = entries.front();
        // Instantiates in the container that holds the binding, so its factory sees that container
        // and not the child that asked. The cast stores the address of the contract's subobject,
        // which the caller's cast from void relies on.
        return entry.Cast(level->Instantiate(*entry.Target));
    }
    if (required) throw MissingBindingError("No binding for " + DemangleTypeName(type) + ChainSuffix());
    return nullptr;
}

// Unlike ResolveOne, nothing is hidden: with A and B in the root and C in a child, the child gets
// A, B, C. An unbound type gives an empty list.
std::vector<std::shared_ptr<void>> Container::ResolveMany(const std::type_info& type) {
    RequireAlive(type);
    std::vector<Container*> levels;
    for (Container* level = this; level; level = level->_parent) levels.push_back(level);
    std::vector<std::shared_ptr<void>> instances;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        auto found = (*level)->_contracts.find(std::type_index(type));
        if (found == (*level)->_contracts.end()) continue;
        // A copy: creating an instance never adds contracts, but the list must not be walked while it could.
        const auto entries = found->second;
        for (const auto& entry : entries) instances.push_back(entry.Cast((*level)->Instantiate(*entry.Target)));
    }
    return instances;
}

std::shared_ptr<void> Container::Instantiate(detail::Binding& binding) {
    if (binding.Status == detail::Binding::State::Ready) return binding.Instance;
    auto& chain = Root()._resolving;
    if (binding.Status == detail::Binding::State::Creating) {
        std::string text;
        // The cycle begins where this binding first entered the chain. With X, A, B in creation
        // and A needed again, the text is "A -> B -> A", without X.
        auto first = std::find(chain.begin(), chain.end(), &binding);
        for (auto it = first; it != chain.end(); ++it) text += NameOf(**it) + " -> ";
        throw CircularDependencyError("Circular dependency: " + text + NameOf(binding));
    }
    if (_state == Phase::Disposing || _state == Phase::Disposed)
        throw ContainerError("Cannot create " + NameOf(binding) + ": the container is being torn down");
    if (!binding.Factory)
        throw ContainerError("No way to create " + NameOf(binding) +
                             ": it has no default constructor; bind it with a factory or an instance");

    CreationGuard guard(chain, binding);
    std::shared_ptr<void> instance = binding.Factory(*this);
    if (!instance) throw ContainerError("The factory of " + NameOf(binding) + " gave no object" + ChainSuffix());
    binding.Instance = std::move(instance);
    // Must be set before the guard goes out of scope, or the guard would put the binding back to
    // Empty.
    binding.Status = detail::Binding::State::Ready;
    // Recorded after the factory returns, so whatever the factory resolved is already in the list.
    // Objects given by FromInstance do not get here, which keeps them out of the disposal loop.
    _created.push_back(&binding);
    return binding.Instance;
}

void Container::Dispose() {
    if (_state == Phase::Disposing || _state == Phase::Disposed) return;
    // Scene containers go first: their objects may use ours while they are disposed.
    while (!_children.empty()) {
        Container* child = _children.back();
        child->Dispose();
        // The child object belongs to its creator and may outlive this container, so its
        // destructor must not find a parent to reach back to.
        child->_parent = nullptr;
        _children.pop_back();
    }
    // Set only after the children are done, so their Dispose() calls can still have this container
    // create something.
    _state = Phase::Disposing;
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
        detail::Binding& binding = **it;
        if (!binding.Dispose) continue;
        try {
            binding.Dispose(binding.Instance.get());
        } catch (...) {
            _log.Error("[Container] Dispose of " + NameOf(binding) +
                       " failed: " + DescribeException(std::current_exception()));
        }
    }
    // A separate pass, so that every Dispose() runs while the container still holds all the
    // instances. Releasing only drops the container's share; an object with other owners lives on.
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) (*it)->Instance.reset();
    _created.clear();
    _contracts.clear();
    _bindings.clear();
    _state = Phase::Disposed;
}

}  // namespace precinct::platform
