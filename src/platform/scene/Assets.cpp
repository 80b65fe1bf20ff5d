/*
 * Loads assets from files under a root directory and copies templates into the scene. A path
 * passes ResourceFile first, then gains the extension its asset kind needs; refused and missing
 * paths both give null. Instantiating by path loads the template, turns null into a logged
 * AssetError, and hands over to the overload that picks the parent. Parsed templates are kept and
 * shared, while sprites and texts are made anew on each load.
 */
#include "platform/scene/Assets.h"

#include <fstream>
#include <sstream>

#include "platform/scene/SceneWorld.h"
#include "platform/scene/Template.h"

namespace precinct::platform {

std::shared_ptr<const Sprite> MakeTransparentSprite() {
    return std::make_shared<const Sprite>(Sprite{"", Vec2{1, 1}, Vec2{0.5f, 0.5f}, true});
}

Node& BaseAssetsFactory::Instantiate(std::string_view path, Node* parent) {
    auto loaded = Load<Template>(path);
    if (!loaded) {
        std::string message = "Couldn't load " + std::string(path);
        _log.Error(message);
        throw AssetError(message + ": there is no template to copy");
    }
    // The local shared pointer keeps the template alive while it is being copied.
    return Instantiate(*loaded, parent, {});
}

Node& BaseAssetsFactory::Instantiate(const Template& resource, Node* parent, const Instantiator::Prepare& prepare) {
    if (parent) return Instantiator::Instantiate(resource, *parent, prepare);
    return Instantiator::Instantiate(resource, _world.ActiveScene(), prepare);
}

namespace {

// The file for a resource path, or none when the path would leave the root.
std::optional<std::filesystem::path> ResourceFile(const std::filesystem::path& root, std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return std::nullopt;
    std::filesystem::path relative(path);
    // A trailing slash yields an empty last part, so "Ui/" is refused too.
    for (const auto& part : relative)
        if (part == ".." || part == "." || part.empty()) return std::nullopt;
    return root / relative;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, which differs from none.
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path WithExtension(std::filesystem::path file, const char* extension) {
    // Appends rather than replaces: "Ui/Shop.v2" becomes "Ui/Shop.v2.json", where
    // replace_extension would drop ".v2".
    file += extension;
    return file;
}

}  // namespace

ResourcesAssetsFactory::ResourcesAssetsFactory(std::filesystem::path root, const ComponentRegistry& registry,
                                               SceneWorld& world, ILog& log)
    : BaseAssetsFactory(world, log), _root(std::move(root)), _registry(registry) {
    Log().Info("[Resources]: factory created");
}

std::shared_ptr<const Template> ResourcesAssetsFactory::LoadTemplate(std::string_view path) {
    if (auto it = _templates.find(path); it != _templates.end()) return it->second;
    auto file = ResourceFile(_root, path);
    if (!file) return nullptr;
    auto text = ReadFile(WithExtension(*file, ".json"));
    if (!text) return nullptr;
    // Parse may throw before the template is stored, and misses are not stored either, so a later
    // load reads the file again.
    auto loaded = std::make_shared<const Template>(Template::Parse(std::string(path), *text, _registry));
    _templates.emplace(std::string(path), loaded);
    return loaded;
}

std::shared_ptr<const Sprite> ResourcesAssetsFactory::LoadSprite(std::string_view path) {
    auto file = ResourceFile(_root, path);
    std::error_code ec;
    // Only the picture's existence is checked; its pixels are not read, and Size and Pivot keep
    // their defaults.
    if (!file || !std::filesystem::is_regular_file(WithExtension(*file, ".png"), ec)) return nullptr;
    return std::make_shared<const Sprite>(Sprite{std::string(path)});
}

std::shared_ptr<const TextAsset> ResourcesAssetsFactory::LoadText(std::string_view path) {
    auto file = ResourceFile(_root, path);
    if (!file) return nullptr;
    auto text = ReadFile(*file);
    // The exact name wins; the ".json" form is tried only when that is no readable regular file.
    if (!text) text = ReadFile(WithExtension(*file, ".json"));
    if (!text) return nullptr;
    return std::make_shared<const TextAsset>(TextAsset{std::string(path), std::move(*text)});
}

}  // namespace precinct::platform
