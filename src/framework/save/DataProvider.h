// Read and edit access to a provider's model: the live objects the rest of the game uses.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Signal.h"

namespace precinct::framework {

template <class T>
class IDataProvider {
public:
    virtual ~IDataProvider() = default;
    // The model changed (one raise per single-object edit); the listener hears it until the
    // subscription ends.
    [[nodiscard]] virtual platform::Subscription SubscribeChanged(std::function<void()> listener) = 0;
    virtual const std::vector<T>& Model() const = 0;
};

// Edits change the model only; UpdateModel copies the model into what is saved.
template <class T>
class IDataEditor : public IDataProvider<T> {
public:
    virtual void AddModel(const std::vector<T>& entities) = 0;
    virtual void AddModel(T entity) = 0;
    virtual void RemoveModel(const std::vector<T>& entities) = 0;
    virtual void RemoveModel(const T& entity) = 0;
    virtual void ClearAll() = 0;
    virtual void UpdateModel() = 0;
};

}  // namespace precinct::framework
