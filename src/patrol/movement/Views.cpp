/*
 * Registers car views under integer keys in a vector of slots. CreateView takes a free slot, or
 * adds one, and resets its car; FreeView only marks the slot unused, so its car is kept for a
 * later CreateView. Lookups go through Find, which passes over unused slots.
 */
#include "patrol/movement/Views.h"

#include <algorithm>
#include <utility>

#include "ecs/EcsErrors.h"

namespace precinct::patrol {

// as_const picks the const overload; without it this would call itself forever.
ViewProvider::Slot* ViewProvider::Find(int key) { return const_cast<Slot*>(std::as_const(*this).Find(key)); }

const ViewProvider::Slot* ViewProvider::Find(int key) const {
    for (const Slot& slot : _views)
        if (slot.Used && slot.Key == key) return &slot;
    return nullptr;
}

BaseView& ViewProvider::GetView(int viewKey) {
    Slot* slot = Find(viewKey);
    if (!slot) throw ecs::ArgumentOutOfRangeError("viewKey", "no view is registered under " + std::to_string(viewKey));
    return *slot->View;
}

CarView& ViewProvider::CreateView(int viewKey, const std::string& templateName, platform::Vec3 spawnPoint) {
    if (templateName.empty()) throw ecs::ArgumentError("asset", "no template is named");
    if (Find(viewKey)) throw ecs::ArgumentError("viewKey", "a view is registered under " + std::to_string(viewKey));
    auto slot = std::find_if(_views.begin(), _views.end(), [](const Slot& s) { return !s.Used; });
    if (slot == _views.end()) slot = _views.emplace(_views.end());
    // A car is allocated once per slot and held by pointer, so references to it survive growth of
    // the vector.
    if (!slot->View) slot->View = std::make_unique<CarView>();
    CarView& view = *slot->View;
    // A reused car still carries the state of its former key, so each field below is set afresh.
    view.TemplateName = templateName;
    view.Rotation = {};
    view.Enabled = true;
    view.RoutePoints.clear();
    view.SetPosition(spawnPoint);
    slot->Key = viewKey;
    slot->Used = true;
    return view;
}

void ViewProvider::FreeView(int hash) {
    Slot* slot = Find(hash);
    if (!slot) throw ecs::ArgumentOutOfRangeError("hash", "no view is registered under " + std::to_string(hash));
    slot->Used = false;  // the object waits for the next view
}

bool ViewProvider::HasView(int viewKey) const { return Find(viewKey) != nullptr; }

int ViewProvider::Count() const {
    return static_cast<int>(std::count_if(_views.begin(), _views.end(), [](const Slot& s) { return s.Used; }));
}

}  // namespace precinct::patrol
