// The scene objects of moving entities, as plain headless objects that the drawing layer renders:
// position, rotation, whether shown, the remaining route and the template they were made from. The
// view provider keeps them keyed by their entity's id and reuses the objects of freed views.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "patrol/movement/ComponentsConvert.h"
#include "platform/scene/Transform.h"

namespace precinct::patrol {

class BaseView {
public:
    virtual ~BaseView() = default;

    // Moves the object, then tells the view.
    void SetPosition(platform::Vec3 position) {
        Position = position;
        ViewChanged();
    }
    virtual void ViewChanged() {}

    platform::Vec3 Position;
    Quaternion Rotation;
    bool Enabled = true;
    std::string TemplateName;
};

class CarView final : public BaseView {
public:
    // With more than one point the route line gets exactly these points; otherwise it stays as it was.
    void DrawPath(std::span<const platform::Vec3> points) {
        if (points.size() <= 1) return;
        RoutePoints.assign(points.begin(), points.end());
    }
    void SetCarEnable(bool enabled) {
        if (Enabled != enabled) Enabled = enabled;
    }

    std::vector<platform::Vec3> RoutePoints;
};

class IViewProvider {
public:
    virtual ~IViewProvider() = default;
    // Argument-out-of-range errors naming "viewKey" for an unknown key.
    virtual BaseView& GetView(int viewKey) = 0;
    // A car view of that template at the spawn point, registered under viewKey. An empty template name
    // is an argument error naming "asset"; a key in use, one naming "viewKey".
    virtual CarView& CreateView(int viewKey, const std::string& templateName, platform::Vec3 spawnPoint) = 0;
    // Argument-out-of-range error naming "hash" for an unknown key.
    virtual void FreeView(int hash) = 0;
    virtual bool HasView(int viewKey) const = 0;
};

class ViewProvider final : public IViewProvider {
public:
    BaseView& GetView(int viewKey) override;
    CarView& CreateView(int viewKey, const std::string& templateName, platform::Vec3 spawnPoint) override;
    void FreeView(int hash) override;
    bool HasView(int viewKey) const override;
    int Count() const;
    // Every registered view, for the drawing layer (which only reads them).
    template <class F>
    void ForEachView(F&& visit) const {
        for (const Slot& slot : _views)
            if (slot.Used) visit(static_cast<const CarView&>(*slot.View));
    }

private:
    struct Slot {
        int Key = 0;
        bool Used = false;
        std::unique_ptr<CarView> View;
    };
    Slot* Find(int key);
    const Slot* Find(int key) const;

    std::vector<Slot> _views;
};

}  // namespace precinct::patrol
