/*
 * Turns a template into a live canvas and ties the life of its node to a unique_ptr. Create
 * instantiates the template under the parent, puts it last and wraps it in OwnedCanvas, which
 * forwards calls and destroys the node when dropped. The wrapper resolves its references at each
 * use, since the scene may destroy the objects first.
 */
#include "tutorial/views/TutorialCanvasLoader.h"

#include "platform/scene/SceneErrors.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/views/TutorialCanvas.h"

namespace precinct::tutorial {

namespace {

// The script's hold on its canvas: dropping it destroys the canvas's objects, which ends every
// pending ShowWindow as canceled.
class OwnedCanvas final : public ITutorialCanvas {
public:
    explicit OwnedCanvas(TutorialCanvas& canvas) : _canvas(canvas), _node(canvas.GetNode()) {}
    ~OwnedCanvas() override {
        if (platform::Node* node = _node.Get()) node->Destroy();
    }
    // A copy would destroy the shared node as soon as either owner went.
    OwnedCanvas(const OwnedCanvas&) = delete;
    OwnedCanvas& operator=(const OwnedCanvas&) = delete;

    const std::vector<TutorialStepScript>& Steps() const override { return Require().Steps(); }
    platform::Task<void> ShowWindow(std::string id) override { return Require().ShowWindow(std::move(id)); }

private:
    TutorialCanvas& Require() const {
        TutorialCanvas* canvas = _canvas.Get();
        if (!canvas) throw platform::NotFoundError("The tutorial canvas is gone");
        return *canvas;
    }

    platform::ComponentRef<TutorialCanvas> _canvas;
    platform::NodeRef _node;
};

}  // namespace

// True means only that a template loads; Create can still throw when its root has no
// TutorialCanvas.
bool TutorialCanvasLoader::Exists(const std::string& viewPath) const {
    return !viewPath.empty() && _assets.Load<platform::Template>(viewPath) != nullptr;
}

std::unique_ptr<ITutorialCanvas> TutorialCanvasLoader::Create(const std::string& viewPath) {
    auto source = _assets.Load<platform::Template>(viewPath);
    if (!source) throw platform::AssetError("Couldn't load " + viewPath + ": there is no tutorial canvas template");
    platform::Node& parent = _parent();
    platform::Node& copy = _assets.Instantiate(*source, &parent, [](platform::Node& root) {
        // Drawn and hit above every window, whatever the template says.
        auto* canvas = root.GetComponent<platform::Canvas>();
        if (!canvas) canvas = &root.AddComponent<platform::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(SortingOrder);
    });
    // The copy is already counted among the children: beside 3 others the count is 4 and it takes
    // index 3, the last.
    copy.SetSiblingIndex(parent.ChildCount() - 1);
    auto* canvas = copy.GetComponent<TutorialCanvas>();
    if (!canvas) {
        // No owner exists yet, so without this the copy would stay under the parent.
        copy.Destroy();
        throw platform::NotFoundError("The template " + viewPath + " has no TutorialCanvas on its root");
    }
    return std::make_unique<OwnedCanvas>(*canvas);
}

}  // namespace precinct::tutorial
