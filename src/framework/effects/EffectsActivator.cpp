/*
 * Draws the blur veil and the cloud picture, and runs the fades that drive their strength. The
 * public operations only record a fade through StartFade; Update then moves it on frame by frame
 * and writes the result to the blur volume or to the clouds' material, from which the painting
 * takes its alpha. Both kinds of fade use the same timer and end values, so starting one
 * overwrites the other. The volume, cloud node and material are optional, and a fade runs to its
 * end without them.
 */
#include "framework/effects/EffectsActivator.h"

#include <algorithm>

#include "framework/canvas/CanvasComponents.h"
#include "platform/binding/BindingSetup.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace precinct::framework {

using platform::Rect;

BlurVolume::BlurVolume() {
    SetRaycastTarget(false);
    // Black at half alpha is the veil at full weight; a weight of 0.5 draws it at 0.25.
    SetColor({0, 0, 0, 0.5f});
}

void BlurVolume::SetWeight(float weight) { _weight = std::clamp(weight, 0.0f, 1.0f); }

void BlurVolume::Awake() {
    Graphic::Awake();
    platform::EnsureRectTransform(GetNode()).Stretch();
}

void BlurVolume::Paint(platform::UiPainter& painter, const Rect& screenRect, float) const {
    if (_weight <= 0) return;
    painter.FillRect(screenRect, GetColor().WithAlpha(GetColor().A * _weight));
}

// Each layer creates its own material, so fading one leaves the others alone unless they are given
// the same material. The alpha starts at 1 so that the layer shows before any fade has run.
CloudLayer::CloudLayer() : _material(std::make_shared<Material>("Clouds")) {
    SetRaycastTarget(false);
    _material->SetFloat(GlobalAlpha, 1);
}

void CloudLayer::Paint(platform::UiPainter& painter, const Rect& screenRect, float) const {
    // The material keeps whatever alpha it was given; the limit applies only to what is drawn. A
    // colour alpha of 0.8 with a material alpha of 0.5 draws at 0.4.
    platform::Color c = GetColor().WithAlpha(GetColor().A * std::clamp(Alpha(), 0.0f, 1.0f));
    if (_spritePath.empty())
        painter.FillRect(screenRect, c);
    else
        painter.Sprite(screenRect, _spritePath, c, false);
}

void EffectsActivator::EnableBlur() { StartFade(true, true); }

void EffectsActivator::DisableBlur() { StartFade(true, false); }

void EffectsActivator::SetVisibilityClouds(bool value) { StartFade(false, value); }

void EffectsActivator::StartFade(bool blur, bool up) {
    // The start value does not depend on what is on screen: enabling a blur that is already full
    // drops it to 0 and fades it in again.
    _timeElapsed = 0;
    _isBlur = blur;
    _isClouds = !blur;
    _up = up;
    _currentWeight = up ? 0.0f : 1.0f;
    _newWeight = up ? 1.0f : 0.0f;
    _inProgress = true;
}

std::shared_ptr<Material> EffectsActivator::CloudsMaterial() const {
    // A material set explicitly wins. Otherwise the layer is looked up on each call, so a change
    // of the cloud node takes effect at once; the result is null when there is no node or no layer
    // on it.
    if (_cloudsMaterial) return _cloudsMaterial;
    platform::Node* clouds = _clouds.Get();
    auto* layer = clouds ? clouds->GetComponent<CloudLayer>() : nullptr;
    return layer ? layer->GetMaterial() : nullptr;
}

float EffectsActivator::CloudsAlpha() const {
    auto material = CloudsMaterial();
    return material ? material->GetFloat(CloudLayer::GlobalAlpha) : 0.0f;
}

void EffectsActivator::SetCloudsAlpha(float alpha) {
    if (auto material = CloudsMaterial()) material->SetFloat(CloudLayer::GlobalAlpha, alpha);
}

void EffectsActivator::SetBlurWeight(float weight) {
    // Kept even without a volume, so BlurWeight still follows the fade.
    _blurWeight = weight;
    if (auto* volume = _volume.Get()) volume->SetWeight(weight);
}

float EffectsActivator::Step(float duration, float delta) {
    // The position is taken before the time advances, so the first frame shows the start value.
    // With a duration of 1 and frames of 0.5, a fade in gives 0, 0.5 and 1. A duration of 0 or
    // less goes straight to the end and avoids the division.
    float t = duration > 0 ? std::clamp(_timeElapsed / duration, 0.0f, 1.0f) : 1.0f;
    _timeElapsed += delta;
    return _currentWeight + (_newWeight - _currentWeight) * t;
}

void EffectsActivator::Update(float delta) {
    if (!_inProgress) return;
    if (_isBlur) {
        float weight = Step(_blurLerpDuration, delta);
        // The last stretch is skipped by snapping to the exact end value. The position is limited
        // to 1, so the threshold is passed at the latest once the duration has elapsed.
        if (_up && weight > 0.98f) {
            weight = 1;
            _inProgress = false;
        } else if (!_up && weight < 0.02f) {
            weight = 0;
            _inProgress = false;
        }
        SetBlurWeight(weight);
        return;
    }
    if (!_isClouds) return;
    float alpha = Step(_cloudsLerpDuration, delta);
    platform::Node* clouds = _clouds.Get();
    if (_up) {
        // The node is switched on here rather than when the fade is requested, in the same update
        // that writes the first alpha.
        if (clouds && !clouds->ActiveSelf()) clouds->SetActive(true);
        if (alpha > 0.95f) {
            alpha = 1;
            _inProgress = false;
        }
        SetCloudsAlpha(alpha);
    } else {
        SetCloudsAlpha(alpha);
        // With the default 1.5 seconds this is reached once more than 1.425 seconds have elapsed.
        // The alpha is set to exactly 0 before the node goes off, so the material does not keep a
        // faint remainder.
        if (alpha < 0.05f) {
            SetCloudsAlpha(0);
            _inProgress = false;
            if (clouds) clouds->SetActive(false);
        }
    }
}

void EffectsActivator::DescribeBindings(platform::BindingTypeBuilder<EffectsActivator>& b) {
    b.Method("EnableBlur", &EffectsActivator::EnableBlur)
        .Method("DisableBlur", &EffectsActivator::DisableBlur)
        .Method("SetVisibilityClouds", &EffectsActivator::SetVisibilityClouds);
}

void RegisterEffectsComponents(platform::ComponentRegistry& registry, platform::BindingTypes& types) {
    auto blur = registry.Register<BlurVolume>("BlurVolume");
    blur.Property("color", &BlurVolume::SetColor, &BlurVolume::GetColor)
        .Property("weight", &BlurVolume::SetWeight, &BlurVolume::Weight);

    auto clouds = registry.Register<CloudLayer>("CloudLayer");
    GraphicProperties(clouds);
    clouds.Property("sprite", &CloudLayer::SetSpritePath, &CloudLayer::SpritePath)
        .Property("globalAlpha", &CloudLayer::SetAlpha, &CloudLayer::Alpha);

    platform::RegisterViewModelComponent<EffectsActivator>(types, registry, "EffectsActivator")
        .Reference("volume", ComponentOn<BlurVolume>(&EffectsActivator::SetVolume))
        .Reference("clouds", &EffectsActivator::SetClouds)
        .Reference("cloudsMaterial",
                   [](EffectsActivator& self, platform::Node* node) {
                       // This hands over the very material the layer paints with, not a copy, so a
                       // fade of it shows on that layer.
                       self.SetCloudsMaterial(node->RequireComponent<CloudLayer>().GetMaterial());
                   })
        .Property("blurLerpDuration", &EffectsActivator::SetBlurLerpDuration, &EffectsActivator::BlurLerpDuration)
        .Property("cloudsLerpDuration", &EffectsActivator::SetCloudsLerpDuration,
                  &EffectsActivator::CloudsLerpDuration);
}

}  // namespace precinct::framework
