// Full-screen effects and their fades: the blur, whose weight (0..1) blends it in, and the cloud
// layer, whose material's "_globalAlpha" fades it. The renderer reads the blur's weight; the draw list
// shows it as a full-screen veil, and the clouds as their picture at that alpha.
#pragma once

#include <memory>
#include <string>

#include "framework/canvas/Material.h"
#include "platform/binding/Bindable.h"
#include "platform/binding/BindingType.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace precinct::framework {

// The blur: covers its canvas (its rectangle is stretched when it wakes) and draws a rectangle of its
// colour, the alpha times Weight, while the weight is above 0. It lets the pointer through.
class BlurVolume final : public platform::Graphic {
public:
    BlurVolume();
    float Weight() const { return _weight; }
    // Clamped to 0..1.
    void SetWeight(float weight);

    void Paint(platform::UiPainter& painter, const platform::Rect& screenRect, float scale) const override;

protected:
    void Awake() override;

private:
    float _weight = 0;
};

// A picture (or, without one, a rectangle of its colour) drawn at its colour's alpha times its
// material's "_globalAlpha" (1 at first). It lets the pointer through.
class CloudLayer final : public platform::Graphic {
public:
    static constexpr const char* GlobalAlpha = "_globalAlpha";

    CloudLayer();
    const std::string& SpritePath() const { return _spritePath; }
    void SetSpritePath(std::string path) { _spritePath = std::move(path); }
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    float Alpha() const { return _material->GetFloat(GlobalAlpha); }
    void SetAlpha(float alpha) { _material->SetFloat(GlobalAlpha, alpha); }

    void Paint(platform::UiPainter& painter, const platform::Rect& screenRect, float scale) const override;

private:
    std::string _spritePath;
    std::shared_ptr<Material> _material;
};

// Fades the blur and the clouds in and out, one of them at a time: each operation starts its fade
// from its fixed start value and replaces any running fade, which stops where it is. Every frame the
// fade's value is interpolated at elapsed / duration, then the elapsed time advances; a fade in ends
// above 0.98 (blur) or 0.95 (clouds) and is set to 1, a fade out below 0.02 or 0.05 and is set to 0.
// A fade of no duration (0 or less) reaches its end in its first frame. The cloud object is switched on
// in the first frame of a fade in and off when a fade out ends.
class EffectsActivator final : public platform::Component, public platform::Bindable {
public:
    void EnableBlur();
    void DisableBlur();
    void SetVisibilityClouds(bool value);

    BlurVolume* Volume() const { return _volume.Get(); }
    void SetVolume(BlurVolume* volume) { _volume = volume; }
    platform::Node* Clouds() const { return _clouds.Get(); }
    void SetClouds(platform::Node* clouds) { _clouds = clouds; }
    // The material faded; without one set, that of the CloudLayer on the cloud object.
    std::shared_ptr<Material> CloudsMaterial() const;
    void SetCloudsMaterial(std::shared_ptr<Material> material) { _cloudsMaterial = std::move(material); }
    float BlurLerpDuration() const { return _blurLerpDuration; }
    void SetBlurLerpDuration(float seconds) { _blurLerpDuration = seconds; }
    float CloudsLerpDuration() const { return _cloudsLerpDuration; }
    void SetCloudsLerpDuration(float seconds) { _cloudsLerpDuration = seconds; }

    // The "_globalAlpha" of the clouds' material (0 without one).
    float CloudsAlpha() const;
    void SetCloudsAlpha(float alpha);
    // The blur's weight as last set by a fade.
    float BlurWeight() const { return _blurWeight; }
    bool InProgress() const { return _inProgress; }

    static void DescribeBindings(platform::BindingTypeBuilder<EffectsActivator>& b);

protected:
    void Update(float delta) override;

private:
    void StartFade(bool blur, bool up);
    // The value of this frame, and the elapsed time advanced.
    float Step(float duration, float delta);
    void SetBlurWeight(float weight);

    platform::ComponentRef<BlurVolume> _volume;
    platform::NodeRef _clouds;
    std::shared_ptr<Material> _cloudsMaterial;
    float _blurLerpDuration = 1;
    float _cloudsLerpDuration = 1.5f;

    bool _inProgress = false;
    bool _isBlur = false;
    bool _isClouds = false;
    bool _up = false;
    float _currentWeight = 0;
    float _newWeight = 0;
    float _timeElapsed = 0;
    float _blurWeight = 0;
};

// Registers BlurVolume ("color", "weight"), CloudLayer ("color", "raycastTarget", "sprite",
// "globalAlpha") and EffectsActivator ("volume", "clouds", "cloudsMaterial" (a node with a CloudLayer),
// "blurLerpDuration", "cloudsLerpDuration"; a view model offering EnableBlur, DisableBlur and
// SetVisibilityClouds to template listeners).
void RegisterEffectsComponents(platform::ComponentRegistry& registry, platform::BindingTypes& types);

}  // namespace precinct::framework
