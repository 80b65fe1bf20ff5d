// Makes tutorial canvases from their templates, above every window of the application's canvas, where
// they stay across scene loads until the script drops them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Assets.h"
#include "platform/scene/Node.h"
#include "tutorial/ITutorialCanvas.h"

namespace precinct::tutorial {

class TutorialCanvasLoader final : public ITutorialCanvasLoader {
public:
    // Above the game's windows (at most 10), below the application's error popup (20), which must stay
    // readable whatever the tutorial shows.
    static constexpr int SortingOrder = 15;

    // parent gives the node the canvases go under (the application's persistent canvas).
    TutorialCanvasLoader(platform::IAssetsFactory& assets, std::function<platform::Node&()> parent)
        : _assets(assets), _parent(std::move(parent)) {}

    bool Exists(const std::string& viewPath) const override;
    // Throws AssetError when there is no template there, NotFoundError when its root has no TutorialCanvas.
    std::unique_ptr<ITutorialCanvas> Create(const std::string& viewPath) override;

private:
    platform::IAssetsFactory& _assets;
    std::function<platform::Node&()> _parent;
};

}  // namespace precinct::tutorial
