// A picture chosen by a view-model text property holding its resource path.
//
// Template settings: "viewModelPropertyName", "disableIfTransparent" (default true). The path is written
// into "spritePath"; the picture loads without blocking, the Image on the node shows the shared
// transparent picture meanwhile, and only the load of the latest path is ever shown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/binding/BindingComponents.h"
#include "platform/scene/Assets.h"
#include "platform/tasks/Task.h"

namespace precinct::platform {
class Image;
}

namespace precinct::framework {

// Where pictures come from. A failed load ends its task failed.
class ISpriteSource {
public:
    virtual ~ISpriteSource() = default;
    virtual platform::Task<std::shared_ptr<const platform::Sprite>> LoadSpriteAsync(std::string path) = 0;
};

// Pictures of the resources, there at once: the task has completed when it is returned.
class AssetsSpriteSource final : public ISpriteSource {
public:
    explicit AssetsSpriteSource(platform::IAssetsFactory& assets) : _assets(assets) {}
    // A missing picture fails with AssetError "Couldn't load <path>".
    platform::Task<std::shared_ptr<const platform::Sprite>> LoadSpriteAsync(std::string path) override;

private:
    platform::IAssetsFactory& _assets;
};

class ImageSpriteBinding final : public platform::BindingComponent {
public:
    ImageSpriteBinding(const platform::BindingContext& context, ISpriteSource& sprites,
                       std::shared_ptr<const platform::Sprite> transparent)
        : BindingComponent(context), _sprites(sprites), _transparent(std::move(transparent)) {}

    const std::string& ViewModelPropertyName() const { return _propertyName; }
    void SetViewModelPropertyName(std::string name) { _propertyName = std::move(name); }
    bool DisableIfTransparent() const { return _disableIfTransparent; }
    void SetDisableIfTransparent(bool value) { _disableIfTransparent = value; }

    // The last path written (none before the first write); kept across connections.
    const std::optional<std::string>& SpritePath() const { return _currentSprite; }
    // An unchanged path does nothing. A missing or empty one shows the transparent picture and, with
    // DisableIfTransparent, switches the object off; any other starts its load (the object is switched
    // on when the picture arrives).
    void SetSpritePath(std::optional<std::string> path);

protected:
    void Connect() override;
    void Disconnect() override;

private:
    static platform::Task<void> Load(platform::ComponentRef<ImageSpriteBinding> self, std::uint64_t request,
                                     platform::Task<std::shared_ptr<const platform::Sprite>> loading);
    void Arrived(std::uint64_t request, const std::shared_ptr<const platform::Sprite>& sprite,
                 const std::exception_ptr& failure);
    platform::Image& RequireImage() const;

    ISpriteSource& _sprites;
    std::shared_ptr<const platform::Sprite> _transparent;
    std::string _propertyName;
    bool _disableIfTransparent = true;
    std::optional<std::string> _currentSprite;
    std::uint64_t _request = 0;  // the load whose result may still be shown
    platform::ViewModelEndPoint _from;
    platform::Subscription _watch;
};

}  // namespace precinct::framework
