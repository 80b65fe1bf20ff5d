/*
 * Follows a view-model path and puts the picture it names on the node's Image. SetSpritePath
 * raises the request number and starts a detached load; Load waits for the result and passes it to
 * Arrived, which accepts it only if the number is still current. Disconnect ends the watch but
 * does not raise the number, so a load already running can still deliver its picture.
 */
#include "framework/bindings/ImageSpriteBinding.h"

#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"
#include "platform/tasks/RunDetached.h"
#include "platform/ui/Graphic.h"

namespace precinct::framework {

platform::Task<std::shared_ptr<const platform::Sprite>> AssetsSpriteSource::LoadSpriteAsync(std::string path) {
    using SpriteTask = platform::Task<std::shared_ptr<const platform::Sprite>>;
    if (auto sprite = _assets.Load<platform::Sprite>(path)) return SpriteTask::FromResult(std::move(sprite));
    // The error travels inside the task, so the caller meets it at co_await, as with a source that
    // fails later.
    return SpriteTask::FromException(std::make_exception_ptr(platform::AssetError("Couldn't load " + path)));
}

platform::Image& ImageSpriteBinding::RequireImage() const { return GetNode().RequireComponent<platform::Image>(); }

// RequireImage is called first for its exception: a node without an Image fails before anything is
// watched.
void ImageSpriteBinding::Connect() {
    (void)RequireImage();
    _from = platform::ViewModelEndPoint::Find(Context().Types, GetNode(), _propertyName);
    if (!_from.IsBound()) return;
    auto sync = [this] {
        platform::Value path = _from.Read();
        SetSpritePath(path.IsNull() ? std::nullopt : std::optional<std::string>(path.AsString()));
    };
    _watch = _from.Watch([this, sync] { Guard(sync); });
    // The first sync runs without Guard, so an exception from it leaves through Connect.
    sync();
}

void ImageSpriteBinding::Disconnect() {
    _watch.Release();
    _from = platform::ViewModelEndPoint();
}

void ImageSpriteBinding::SetSpritePath(std::optional<std::string> path) {
    if (path == _currentSprite) return;
    _currentSprite = std::move(path);
    // Whatever is still loading belongs to an older path now.
    const std::uint64_t request = ++_request;
    platform::Image& image = RequireImage();
    image.SetSprite(_transparent);
    // The number has already been raised, so clearing the path also retires a running load: if
    // request 4 is loading, the empty path makes it 5 and the late picture is ignored.
    if (!_currentSprite || _currentSprite->empty()) {
        if (_disableIfTransparent) GetNode().SetActive(false);
        return;
    }
    platform::ILog& log = GetNode().World().Log();
    platform::RunDetached(
        Load(platform::ComponentRef<ImageSpriteBinding>(this), request, _sprites.LoadSpriteAsync(*_currentSprite)),
        log);
}

// Takes a ComponentRef instead of this because the component may be destroyed during the wait;
// Get() then gives null and the result is dropped.
platform::Task<void> ImageSpriteBinding::Load(platform::ComponentRef<ImageSpriteBinding> self, std::uint64_t request,
                                              platform::Task<std::shared_ptr<const platform::Sprite>> loading) {
    std::shared_ptr<const platform::Sprite> sprite;
    std::exception_ptr failure;
    try {
        sprite = co_await std::move(loading);
    } catch (const platform::TaskCanceledError&) {
        // Cancellation bypasses Arrived, so it neither counts as a failed picture nor touches the
        // Image.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (ImageSpriteBinding* binding = self.Get()) binding->Arrived(request, sprite, failure);
}

void ImageSpriteBinding::Arrived(std::uint64_t request, const std::shared_ptr<const platform::Sprite>& sprite,
                                 const std::exception_ptr& failure) {
    platform::ILog& log = GetNode().World().Log();
    // Logged before the request check, so a failed load is reported even when its path has been
    // replaced.
    if (failure) log.Exception(failure);
    // A result for a path that has been replaced meanwhile, picture or failure, changes nothing.
    if (request != _request) return;
    auto* image = GetNode().GetComponent<platform::Image>();
    if (!image) return;
    if (failure || !sprite) {
        image->SetSprite(_transparent);
        return;
    }
    image->SetSprite(sprite);
    if (_disableIfTransparent) GetNode().SetActive(true);
}

}  // namespace precinct::framework
