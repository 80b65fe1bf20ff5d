/*
 * Fills the component registry with names, factories and settings, so that templates can create
 * these components and configure them by name. No component is built here: the factory lambdas
 * keep the addresses of the context and the services and use them when a component is made. A
 * setting is tied to a setter and, where it can be read back, to a getter.
 */
#include "framework/bindings/BindingExtensions.h"

#include "framework/bindings/ColorBindings.h"
#include "framework/bindings/LocalizationTextBinding.h"
#include "framework/bindings/ObjectBindings.h"
#include "framework/bindings/ViewModelPropertyBinding.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/SliderValueText.h"
#include "platform/scene/ComponentTypeBuilder.h"

namespace precinct::framework {

namespace {

// The flag bindings share one set of settings and differ only in type and registered name. T needs
// a constructor taking the context and these four setter and getter pairs.
template <class T>
void RegisterFlagBinding(platform::ComponentRegistry& registry, const char* name,
                         const platform::BindingContext& context) {
    // The factory keeps the address of the caller's context, so each component made later refers
    // to that same object and not to a copy.
    const platform::BindingContext* shared = &context;
    registry.Register<T>(name, [shared] { return std::make_unique<T>(*shared); })
        .ViewModelProperty("viewModelPropertyName", &T::SetViewModelPropertyName, &T::ViewModelPropertyName)
        .Property("viewAdapterTypeName", &T::SetViewAdapterTypeName, &T::ViewAdapterTypeName)
        .Property("viewAdapterOptions", &T::SetViewAdapterOptions, &T::ViewAdapterOptions)
        .Property("objectActive", &T::SetObjectActive, &T::ObjectActive);
}

}  // namespace

// The names and setting keys below must match the text in templates, so renaming one here breaks
// the templates that use it.
void RegisterBindingExtensions(platform::ComponentRegistry& registry, const platform::BindingContext& context,
                               const BindingExtensionServices& services) {
    RegisterFlagBinding<EnableObjectBinding>(registry, "EnableObjectBinding", context);
    RegisterFlagBinding<ToggleObjectBinding>(registry, "ToggleObjectBinding", context);
    RegisterFlagBinding<HideObjectBinding>(registry, "HideObjectBinding", context);

    // The lambdas capture what services refers to, not services itself, so the struct may be gone
    // by the time a component is made.
    const platform::BindingContext* shared = &context;
    ISpriteSource* sprites = &services.Sprites;
    // Held as a shared_ptr copy, so the factory and the bindings it makes keep the picture alive
    // together.
    auto transparent = services.TransparentSprite;
    // spritePath needs a lambda because SetSpritePath takes an optional string while the setting
    // is a plain one. From a template the path can therefore be empty but not absent.
    registry
        .Register<ImageSpriteBinding>("ImageSpriteBinding",
                                      [shared, sprites, transparent] {
                                          return std::make_unique<ImageSpriteBinding>(*shared, *sprites, transparent);
                                      })
        .ViewModelProperty("viewModelPropertyName", &ImageSpriteBinding::SetViewModelPropertyName,
                           &ImageSpriteBinding::ViewModelPropertyName)
        .Property("disableIfTransparent", &ImageSpriteBinding::SetDisableIfTransparent,
                  &ImageSpriteBinding::DisableIfTransparent)
        .WriteOnly<std::string>("spritePath",
                                [](ImageSpriteBinding& b, std::string path) { b.SetSpritePath(std::move(path)); });

    ILocalizationManager* localization = &services.Localization;
    // Both setters only store. On a connected binding a new key shows at the next refresh, but new
    // property names take effect only when it connects again.
    registry
        .Register<LocalizationTextBinding>(
            "LocalizationTextBinding",
            [shared, localization] { return std::make_unique<LocalizationTextBinding>(*shared, *localization); })
        .Property("localizationKey", &LocalizationTextBinding::SetLocalizationKey,
                  &LocalizationTextBinding::LocalizationKey)
        .ViewModelProperties("viewModelProperties", &LocalizationTextBinding::SetViewModelProperties,
                             &LocalizationTextBinding::ViewModelProperties);

    // This one gets the localization manager but no binding context, being a plain component and
    // not a binding.
    registry
        .Register<LocalizedLabel>("LocalizedLabel",
                                  [localization] { return std::make_unique<LocalizedLabel>(*localization); })
        .Property("localizationKey", &LocalizedLabel::SetLocalizationKey, &LocalizedLabel::LocalizationKey);
    // Nothing is passed in from the services; the slider is named by the template and set through
    // a reference setting, which has no getter.
    registry.Register<SliderValueText>("SliderValueText")
        .Property("roundToInt", &SliderValueText::SetRoundToInt, &SliderValueText::RoundToInt)
        .Reference("slider", &SliderValueText::SetSlider);

    registry.Register<MaterialColorBinding>("MaterialColorBinding")
        .Property("color", &MaterialColorBinding::SetColor, &MaterialColorBinding::GetColor);

    // The source is searched from the parent, unlike the viewModelPropertyName settings above,
    // which leave that flag at its default.
    registry
        .Register<ViewModelPropertyBinding>("ViewModelPropertyBinding",
                                            [shared] { return std::make_unique<ViewModelPropertyBinding>(*shared); })
        .ViewModelProperty("source", &ViewModelPropertyBinding::SetSource, &ViewModelPropertyBinding::Source,
                           /*searchFromParent=*/true)
        .Property("target", &ViewModelPropertyBinding::SetTarget, &ViewModelPropertyBinding::Target)
        .Property("adapter", &ViewModelPropertyBinding::SetAdapter, &ViewModelPropertyBinding::Adapter)
        .Property("adapterOptions", &ViewModelPropertyBinding::SetAdapterOptions,
                  &ViewModelPropertyBinding::AdapterOptions);

    // These two have no settings or behaviour, but they must be registered because templates carry
    // their names.
    registry.Register<DropdownTextBinding>("DropdownTextBinding");
    registry.Register<LocalizedDropdownTextBinding>("LocalizedDropdownTextBinding");
}

}  // namespace precinct::framework
