/*
 * Connects the window manager and its windows to the container and the scene. The manager is bound
 * through a factory that puts it on a node supplied by the caller; window templates are then
 * instantiated under that node. A missing template and a missing window component each end in an
 * exception.
 */
#include "framework/ui/WindowRegistration.h"

#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/SceneErrors.h"

namespace precinct::framework {

void RegisterUiWindowManagerType(platform::ComponentRegistry& registry) {
    registry.Register<UiWindowManager>("UiWindowManager");
}

void BindUiWindowManager(platform::Container& container, std::function<platform::Node&()> makeNode) {
    container.Bind<UiWindowManager>().As<IUiManager>().FromFactory(
        [makeNode = std::move(makeNode)](platform::Container& c) {
            platform::Node& node = makeNode();
            // A node that already carries a manager keeps it, so no second one is added; either
            // way it is pointed at the container running the factory.
            auto* manager = node.GetComponent<UiWindowManager>();
            if (!manager) manager = &node.AddComponent<UiWindowManager>();
            manager->SetContainer(c);
            return manager->SharedAs<UiWindowManager>();
        });
}

namespace window_detail {

platform::Node& InstantiateWindow(platform::Container& container, platform::IAssetsFactory& assets,
                                  const std::string& className) {
    auto manager = container.Resolve<UiWindowManager>();
    // The class name alone selects the template: a class named ShopWindow loads "Ui/ShopWindow",
    // so renaming a class means renaming its template.
    const std::string path = "Ui/" + className;
    auto source = assets.Load<platform::Template>(path);
    if (!source) throw platform::AssetError("Couldn't load " + path + ": there is no window template");
    // Inactive before anything wakes: a window is never visible, nor enabled, before it is shown.
    return assets.Instantiate(*source, &manager->GetNode(), [](platform::Node& root) { root.SetActive(false); });
}

void ThrowNoWindowComponent(platform::Node& copy, const std::string& className) {
    // The copy is already in the scene under the manager's node, so it is destroyed before the
    // throw; otherwise each failed attempt would leave an inactive node behind.
    copy.Destroy();
    throw platform::NotFoundError("The template Ui/" + className + " has no " + className + " on its root");
}

}  // namespace window_detail

}  // namespace precinct::framework
