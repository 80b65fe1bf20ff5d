/*
 * Supplies a graphic with a private material whose floats describe the mask's rectangle.
 * GetModifiedMaterial creates the copy and UpdateMaskMaterial refreshes it in place, so holders of
 * the pointer see new values without asking again.
 */
#include "framework/canvas/UiMask.h"

namespace precinct::framework {

std::shared_ptr<const Material> UiMaskReferenceBehaviour::GetModifiedMaterial(
    const std::shared_ptr<const Material>& baseMaterial) {
    if (!Applies()) return baseMaterial;
    // Later calls keep this copy whatever base they pass; OnDisable drops it, and the next request
    // copies anew.
    if (!_maskMaterial)
        _maskMaterial = baseMaterial ? std::make_shared<Material>(*baseMaterial) : std::make_shared<Material>();
    UpdateMaskMaterial();
    return _maskMaterial;
}

void UiMaskReferenceBehaviour::UpdateMaskMaterial() {
    if (!Applies() || !_maskMaterial) return;
    platform::Rect r = RectTransformToScreenSpace(*_maskTransform.Get());
    // A rectangle at x 100 and 40 wide gives a half size of 20 and a centre of 120.
    _maskMaterial->SetFloat(SizeX, r.Width / 2);
    _maskMaterial->SetFloat(SizeY, r.Height / 2);
    _maskMaterial->SetFloat(PositionX, r.X + r.Width / 2);
    _maskMaterial->SetFloat(PositionY, r.Y + r.Height / 2);
}

void UiMaskReferenceBehaviour::OnDisable() {
    _masking = false;
    _maskMaterial.reset();
}

platform::Graphic* UiMaskReferenceBehaviour::FindGraphic() const {
    if (!_graphic) _graphic = GetNode().GetComponent<platform::Graphic>();
    return _graphic.Get();
}

}  // namespace precinct::framework
