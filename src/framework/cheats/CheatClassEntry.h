// How a subsystem offers a cheat class: its installer adds an entry to the application container,
// and the cheat registry creates the class from it, in the order the entries were added.
//
//   AddCheatClass<EconomicsCheats>(c, [](Container& c) {
//       return std::make_shared<EconomicsCheats>(Get<IWallet>(c), Get<IDataSaver>(c), c.Log());
//   });
//
// T describes its cheats with `static CheatClass<T> DescribeCheats()`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/cheats/CheatClass.h"
#include "platform/di/Container.h"
#include "platform/log/TypeName.h"

namespace precinct::framework {

class ICheatClassEntry {
public:
    virtual ~ICheatClassEntry() = default;
    virtual std::string ClassName() const = 0;
    // Creates the class and binds its cheats to it. Throws what the factory throws.
    virtual CheatClassInfo Create(platform::Container& container) const = 0;
};

template <class T>
class CheatClassEntry final : public ICheatClassEntry {
public:
    using Factory = std::function<std::shared_ptr<T>(platform::Container&)>;
    explicit CheatClassEntry(Factory factory) : _factory(std::move(factory)) {}

    std::string ClassName() const override { return platform::ShortTypeName<T>(); }
    CheatClassInfo Create(platform::Container& container) const override {
        std::shared_ptr<T> instance = _factory(container);
        if (!instance) throw platform::ContainerError("The factory of " + platform::TypeName<T>() + " gave null");
        return T::DescribeCheats().Bind(std::move(instance), platform::ShortTypeName<T>());
    }

private:
    Factory _factory;
};

template <class T, class F>
void AddCheatClass(platform::Container& container, F factory) {
    container.Bind<CheatClassEntry<T>>().template As<ICheatClassEntry>().FromFactory(
        [factory = typename CheatClassEntry<T>::Factory(std::move(factory))](platform::Container&) {
            return std::make_shared<CheatClassEntry<T>>(factory);
        });
}

}  // namespace precinct::framework
