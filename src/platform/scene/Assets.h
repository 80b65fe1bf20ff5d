// Assets: loading templates and pictures from the resources, and making objects from templates.
//
// The factory and the shared transparent picture are objects the composition root owns and passes to
// whoever needs them; nothing here is global. Loads complete at once: where the game awaits one, a task
// should wrap the returned value (the resources are local files, so nothing has to wait).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Instantiator.h"
#include "platform/scene/Node.h"

namespace precinct::platform {

class ComponentRegistry;
class SceneWorld;
class Template;

// A picture by its resource path; the backend turns the path into a texture when it draws.
struct Sprite {
    std::string Path;
    Vec2 Size{1, 1};
    Vec2 Pivot{0.5f, 0.5f};
    // The shared transparent picture: drawn as nothing, yet still a raycast target where used.
    bool Transparent = false;
};

// One pixel of Color::TransparentWhite() with its pivot in the middle. The composition root makes one
// and hands the same object to everything that shows "no picture".
std::shared_ptr<const Sprite> MakeTransparentSprite();

// Raw text of a resource (configuration bundles, locales).
struct TextAsset {
    std::string Path;
    std::string Text;
};

class IAssetsFactory {
public:
    virtual ~IAssetsFactory() = default;

    // The asset of type T (Template, Sprite or TextAsset) at path, or null when there is none.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        if constexpr (std::is_same_v<T, Template>)
            return LoadTemplate(path);
        else if constexpr (std::is_same_v<T, Sprite>)
            return LoadSprite(path);
        else if constexpr (std::is_same_v<T, TextAsset>)
            return LoadText(path);
        else
            static_assert(sizeof(T) == 0, "no loader for this asset type");
    }

    // A new copy of the template at path under parent (null: a root of the active scene).
    // A missing template is logged as "Couldn't load <path>" and throws AssetError.
    virtual Node& Instantiate(std::string_view path, Node* parent) = 0;
    // A new copy of a loaded template; prepare runs before the new components wake (see Instantiator).
    virtual Node& Instantiate(const Template& resource, Node* parent, const Instantiator::Prepare& prepare) = 0;
    Node& Instantiate(const Template& resource, Node* parent) { return Instantiate(resource, parent, {}); }

    // The same, taking the component T of the new root (NotFoundError when it has none; the copy stays).
    template <class T>
    T& Instantiate(std::string_view path, Node* parent) {
        return Instantiate(path, parent).RequireComponent<T>();
    }

protected:
    virtual std::shared_ptr<const Template> LoadTemplate(std::string_view path) = 0;
    virtual std::shared_ptr<const Sprite> LoadSprite(std::string_view path) = 0;
    virtual std::shared_ptr<const TextAsset> LoadText(std::string_view path) = 0;
};

// Instantiation on top of the loads of a subclass.
class BaseAssetsFactory : public IAssetsFactory {
public:
    BaseAssetsFactory(SceneWorld& world, ILog& log) : _world(world), _log(log) {}

    using IAssetsFactory::Instantiate;
    Node& Instantiate(std::string_view path, Node* parent) override;
    Node& Instantiate(const Template& resource, Node* parent, const Instantiator::Prepare& prepare) override;

protected:
    ILog& Log() const { return _log; }

private:
    SceneWorld& _world;
    ILog& _log;
};

// Reads the resources directory: templates "Ui/<Name>" from "<root>/Ui/<Name>.json" (read and checked
// once, then kept), pictures from "<root>/<path>.png", text from "<root>/<path>" or "<path>.json".
// Paths that leave the root ("..", absolute) are refused as missing. A template that fails its checks
// throws TemplateError from Load (a broken template is a fault, not an absent one).
class ResourcesAssetsFactory final : public BaseAssetsFactory {
public:
    ResourcesAssetsFactory(std::filesystem::path root, const ComponentRegistry& registry, SceneWorld& world, ILog& log);

protected:
    std::shared_ptr<const Template> LoadTemplate(std::string_view path) override;
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path) override;
    std::shared_ptr<const TextAsset> LoadText(std::string_view path) override;

private:
    std::filesystem::path _root;
    const ComponentRegistry& _registry;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> _templates;
};

}  // namespace precinct::platform
