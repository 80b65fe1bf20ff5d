// UI components without drawing of their own: the mask reference that feeds a mask element's screen
// rectangle to its graphic's shader, and the invisible raycast target.
#pragma once

#include <memory>

#include "framework/canvas/Material.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace precinct::framework {

// Asked for the material its graphic draws with: while the mask is on and has its element, the answer
// is a private copy of the base material carrying the element's half size and centre in screen
// pixels, rewritten every frame. While the component is enabled its graphic is a masking graphic for
// the stencil; when disabled it forgets the copy.
class UiMaskReferenceBehaviour final : public platform::Component {
public:
    static constexpr const char* SizeX = "_Size_X";
    static constexpr const char* SizeY = "_Size_Y";
    static constexpr const char* PositionX = "_Position_X";
    static constexpr const char* PositionY = "_Position_Y";

    bool MaskEnabled() const { return _maskEnabled; }
    void SetMaskEnabled(bool enabled) { _maskEnabled = enabled; }
    platform::RectTransform* MaskTransform() const { return _maskTransform.Get(); }
    void SetMaskTransform(platform::RectTransform* mask) { _maskTransform = mask; }

    // The base material, or the private copy (made on the first request) when the mask applies.
    std::shared_ptr<const Material> GetModifiedMaterial(const std::shared_ptr<const Material>& baseMaterial);
    // Rewrites the copy's four floats; only while the mask applies and the copy exists.
    void UpdateMaskMaterial();
    const std::shared_ptr<Material>& MaskMaterial() const { return _maskMaterial; }
    // The graphic on the same node marked for stencil masking (while enabled).
    bool IsMaskingGraphic() const { return _masking && FindGraphic(); }

    // The screen rectangle of a UI element (pixels, y up), as of the last layout pass.
    static platform::Rect RectTransformToScreenSpace(const platform::RectTransform& rect) { return rect.ScreenRect(); }

protected:
    void OnEnable() override { _masking = true; }
    void OnDisable() override;
    void Update(float) override { UpdateMaskMaterial(); }

private:
    bool Applies() const { return _maskEnabled && _maskTransform.Get(); }
    platform::Graphic* FindGraphic() const;

    bool _maskEnabled = false;
    platform::ComponentRef<platform::RectTransform> _maskTransform;
    mutable platform::ComponentRef<platform::Graphic> _graphic;
    std::shared_ptr<Material> _maskMaterial;
    bool _masking = false;
};

// Draws nothing, yet catches the pointer over its rectangle (a touch catcher, a click-through blocker).
class NullGraphics final : public platform::Graphic {
public:
    void Paint(platform::UiPainter&, const platform::Rect&, float) const override {}
};

}  // namespace precinct::framework
