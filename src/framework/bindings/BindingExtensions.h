// Registers the framework's binding components, and its two plain components for texts, with the
// component registry under the names templates use:
//   EnableObjectBinding, ToggleObjectBinding, HideObjectBinding  "viewModelPropertyName", "viewAdapterTypeName",
//                                                                "viewAdapterOptions", "objectActive"
//   ImageSpriteBinding        "viewModelPropertyName", "disableIfTransparent", "spritePath"
//   LocalizationTextBinding   "localizationKey", "viewModelProperties"
//   LocalizedLabel            "localizationKey"
//   SliderValueText           "slider" (a node path), "roundToInt"
//   MaterialColorBinding      "color"
//   ViewModelPropertyBinding  "source", "target", "adapter", "adapterOptions"
//   DropdownTextBinding, LocalizedDropdownTextBinding   (no settings)
#pragma once

#include <memory>

#include "framework/bindings/ImageSpriteBinding.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/binding/BindingComponents.h"

namespace precinct::framework {

// What the components need; the composition root owns each part, and each must outlive every
// component made.
struct BindingExtensionServices {
    ILocalizationManager& Localization;
    ISpriteSource& Sprites;
    // The shared transparent picture (platform::MakeTransparentSprite()).
    std::shared_ptr<const platform::Sprite> TransparentSprite;
};

// context must outlive every component made (the platform's binding components share it).
void RegisterBindingExtensions(platform::ComponentRegistry& registry, const platform::BindingContext& context,
                               const BindingExtensionServices& services);

}  // namespace precinct::framework
