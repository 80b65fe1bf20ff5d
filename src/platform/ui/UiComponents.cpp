/*
 * Binds the UI component types to the names that JSON data uses for them. Each Register call
 * starts a builder for one type, and the calls on it attach property keys with a setter and a
 * getter, spellings for enum values, node references and events. Templates add the keys that
 * related types share, so those stay the same across widgets and groups. Values go in through the
 * ordinary setters, so change notification in a setter still applies, while several widget values
 * use a setter that does not notify.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Widgets.h"

namespace precinct::platform {

// Padding is written [left, right, top, bottom].
template <>
struct JsonCodec<Padding> {
    // The array order is the declaration order of Padding's fields, because the braces fill them
    // by position: [10, 20, 5, 8] gives Left 10, Right 20, Top 5 and Bottom 8. Reordering the
    // struct would silently swap the sides. The specialization has to stand before the code that
    // registers a Padding property, since a template cannot be specialized after it has been
    // instantiated.
    static Padding Read(const Json& j) {
        auto v = json_detail::Floats(j, 4, 4, "expected [left, right, top, bottom]");
        return {v[0], v[1], v[2], v[3]};
    }
    // Keeps the same order as Read, so a written padding reads back unchanged.
    static Json Write(const Padding& p) { return Json::array({p.Left, p.Right, p.Top, p.Bottom}); }
};

namespace {

// Shared by the text alignment and the layout groups' childAlignment, so both accept the same nine
// spellings. The table is built during static initialisation, so RegisterUiComponents must not be
// called from a static initialiser in another source file, where the table may not exist yet.
const std::vector<std::pair<std::string, TextAlignment>> kAlignments = {
    {"UpperLeft", TextAlignment::UpperLeft},       {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},     {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},       {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
};

// Adds the keys common to images, texts and lines. It takes the builder by non-const reference,
// which a temporary cannot bind to, so callers keep the result of Register in a named variable
// before passing it here.
template <class T>
void GraphicProperties(ComponentTypeBuilder<T>& b) {
    b.Property("color", &T::SetColor, &T::GetColor).Property("raycastTarget", &T::SetRaycastTarget, &T::RaycastTarget);
}

// Adds the keys common to the input widgets. The getter is Interactable, the widget's own flag,
// and not IsInteractable, which also depends on the active state and the canvas groups; using that
// one would let a temporary block be read as the widget's own setting.
template <class T>
void SelectableProperties(ComponentTypeBuilder<T>& b) {
    b.Property("interactable", &T::SetInteractable, &T::Interactable)
        .Property("normalColor", &T::SetNormalColor, &T::NormalColor)
        .Property("pressedColor", &T::SetPressedColor, &T::PressedColor)
        .Property("disabledColor", &T::SetDisabledColor, &T::DisabledColor);
}

// Holds what the base LayoutGroup offers. Spacing is left to the callers because its type differs:
// one float for rows and columns, a Vec2 for grids.
template <class T>
void LayoutGroupProperties(ComponentTypeBuilder<T>& b) {
    b.Property("padding", &T::SetPadding, &T::GetPadding)
        .Enum("childAlignment", &T::SetChildAlignment, &T::ChildAlignment, kAlignments);
}

// Registers a row or a column group; the two have the same properties and differ in the direction
// fixed by their constructors. The control and expand flags are stored as floats in a Vec2, but
// their accessors take and return bool, so they are registered as booleans.
template <class T>
void LinearGroup(ComponentRegistry& registry, const char* name) {
    auto b = registry.Register<T>(name);
    LayoutGroupProperties(b);
    b.Property("spacing", &T::SetSpacing, &T::Spacing)
        .Property("childControlWidth", &T::SetControlChildWidth, &T::ControlChildWidth)
        .Property("childControlHeight", &T::SetControlChildHeight, &T::ControlChildHeight)
        .Property("childForceExpandWidth", &T::SetForceExpandWidth, &T::ForceExpandWidth)
        .Property("childForceExpandHeight", &T::SetForceExpandHeight, &T::ForceExpandHeight);
}

}  // namespace

// The quoted keys are what data refers to, and some differ from the C++ names beside them. A
// method can be renamed freely, but changing a key stops data that uses the old one from matching.
void RegisterUiComponents(ComponentRegistry& registry) {
    // These five values are the inputs of RectTransform::Compute. The canvas rectangle and the
    // scale factor are left out because they are results of the layout pass, not settings.
    registry.Register<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::SetAnchorMin, &RectTransform::AnchorMin)
        .Property("anchorMax", &RectTransform::SetAnchorMax, &RectTransform::AnchorMax)
        .Property("pivot", &RectTransform::SetPivot, &RectTransform::Pivot)
        .Property("anchoredPosition", &RectTransform::SetAnchoredPosition, &RectTransform::AnchoredPosition)
        .Property("sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::SizeDelta);

    registry.Register<Canvas>("Canvas")
        .Enum("renderMode", &Canvas::SetRenderMode, &Canvas::GetRenderMode,
              {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
               {"WorldSpace", RenderMode::WorldSpace}})
        .Property("sortingOrder", &Canvas::SetSortingOrder, &Canvas::SortingOrder)
        .Property("overrideSorting", &Canvas::SetOverrideSorting, &Canvas::OverrideSorting)
        .Property("pixelPerfect", &Canvas::SetPixelPerfect, &Canvas::PixelPerfect);

    // The scaleFactor key is bound to the constant scale factor of the scaler, which is separate
    // from the scale that a layout pass leaves in each RectTransform.
    registry.Register<CanvasScaler>("CanvasScaler")
        .Enum("uiScaleMode", &CanvasScaler::SetScaleMode, &CanvasScaler::GetScaleMode,
              {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
        .Property("referenceResolution", &CanvasScaler::SetReferenceResolution, &CanvasScaler::ReferenceResolution)
        .Enum("screenMatchMode", &CanvasScaler::SetScreenMatchMode, &CanvasScaler::GetScreenMatchMode,
              {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", ScreenMatchMode::Expand},
               {"Shrink", ScreenMatchMode::Shrink}})
        .Property("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight, &CanvasScaler::MatchWidthOrHeight)
        .Property("referencePixelsPerUnit", &CanvasScaler::SetReferencePixelsPerUnit,
                  &CanvasScaler::ReferencePixelsPerUnit)
        .Property("scaleFactor", &CanvasScaler::SetConstantScaleFactor, &CanvasScaler::ConstantScaleFactor);

    registry.Register<CanvasGroup>("CanvasGroup")
        .Property("alpha", &CanvasGroup::SetAlpha, &CanvasGroup::Alpha)
        .Property("interactable", &CanvasGroup::SetInteractable, &CanvasGroup::Interactable)
        .Property("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts, &CanvasGroup::BlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups, &CanvasGroup::IgnoreParentGroups);

    // The sprite key is bound to the path accessors, so the data names a sprite by its path.
    auto image = registry.Register<Image>("Image");
    GraphicProperties(image);
    image.Property("sprite", &Image::SetSpritePath, &Image::SpritePath)
        .Property("preserveAspect", &Image::SetPreserveAspect, &Image::PreserveAspect);

    auto text = registry.Register<Text>("Text");
    GraphicProperties(text);
    text.Property("text", &Text::SetText, &Text::GetText)
        .Property("fontSize", &Text::SetFontSize, &Text::FontSize)
        .Enum("alignment", &Text::SetAlignment, &Text::Alignment, kAlignments)
        .Property("bestFit", &Text::SetBestFit, &Text::BestFit)
        .Property("minFontSize", &Text::SetMinFontSize, &Text::MinFontSize);

    auto line = registry.Register<LineGraphic>("LineGraphic");
    GraphicProperties(line);
    line.Property("points", &LineGraphic::SetPoints, &LineGraphic::Points)
        .Property("width", &LineGraphic::SetWidth, &LineGraphic::Width)
        .Property("closed", &LineGraphic::SetClosed, &LineGraphic::Closed);

    registry.Register<Mask>("Mask").Property("showMaskGraphic", &Mask::SetShowMaskGraphic, &Mask::ShowMaskGraphic);

    // Only the click event is specific to a button. Button::Press raises it, and only while the
    // button is interactable.
    auto button = registry.Register<Button>("Button");
    SelectableProperties(button);
    button.Event("onClick", &Button::OnClick);

    // The keys follow the pointer handler names, while the members behind them are OnDown and
    // OnUp.
    registry.Register<PressEvents>("PressEvents")
        .Event("onPointerDown", &PressEvents::OnDown)
        .Event("onPointerUp", &PressEvents::OnUp);
    registry.Register<CancelEvents>("CancelEvents").Event("onCancel", &CancelEvents::Cancelled);

    // Bound to SetIsOnWithoutNotify, so applying isOn from data does not raise onValueChanged. The
    // order of isOn and graphic does not matter: both setters call Refresh, so whichever comes
    // last brings the graphic in line with the value. With isOn false, the referenced node ends up
    // inactive.
    auto toggle = registry.Register<Toggle>("Toggle");
    SelectableProperties(toggle);
    toggle.Property("isOn", &Toggle::SetIsOnWithoutNotify, &Toggle::IsOn)
        .Reference("graphic", &Toggle::SetGraphic)
        .Event("onValueChanged", &Toggle::OnValueChanged);

    // As with the toggle, value goes through the setter without notification, so filling in a
    // slider is not reported as a change by the user.
    auto slider = registry.Register<Slider>("Slider");
    SelectableProperties(slider);
    slider.Property("minValue", &Slider::SetMinValue, &Slider::MinValue)
        .Property("maxValue", &Slider::SetMaxValue, &Slider::MaxValue)
        .Property("wholeNumbers", &Slider::SetWholeNumbers, &Slider::WholeNumbers)
        .Property("value", &Slider::SetValueWithoutNotify, &Slider::Value)
        .Enum("direction", &Slider::SetDirection, &Slider::Direction,
              {{"LeftToRight", SliderDirection::LeftToRight},
               {"RightToLeft", SliderDirection::RightToLeft},
               {"BottomToTop", SliderDirection::BottomToTop},
               {"TopToBottom", SliderDirection::TopToBottom}})
        .Reference("fillRect", &Slider::SetFillRect)
        .Reference("handleRect", &Slider::SetHandleRect)
        .Event("onValueChanged", &Slider::OnValueChanged);

    auto dropdown = registry.Register<Dropdown>("Dropdown");
    SelectableProperties(dropdown);
    dropdown.Property("options", &Dropdown::SetOptions, &Dropdown::Options)
        .Property("value", &Dropdown::SetValueWithoutNotify, &Dropdown::Value)
        .Reference("captionText", &Dropdown::SetCaptionText)
        .Property("itemHeight", &Dropdown::SetItemHeight, &Dropdown::ItemHeight)
        .Event("onValueChanged", &Dropdown::OnValueChanged);

    // The text key also uses the setter without notification, which keeps initial text apart from
    // the edits that the two events report.
    auto input = registry.Register<InputField>("InputField");
    SelectableProperties(input);
    input.Property("characterLimit", &InputField::SetCharacterLimit, &InputField::CharacterLimit)
        .Enum("contentType", &InputField::SetContentType, &InputField::GetContentType,
              {{"Standard", ContentType::Standard},
               {"IntegerNumber", ContentType::IntegerNumber},
               {"DecimalNumber", ContentType::DecimalNumber},
               {"Alphanumeric", ContentType::Alphanumeric}})
        .Property("text", &InputField::SetTextWithoutNotify, &InputField::GetText)
        .Reference("textComponent", &InputField::SetTextComponent)
        .Reference("placeholder", &InputField::SetPlaceholder)
        .Event("onValueChanged", &InputField::OnValueChanged)
        .Event("onEndEdit", &InputField::OnEndEdit);

    registry.Register<ScrollRect>("ScrollRect")
        .Reference("content", &ScrollRect::SetContent)
        .Reference("viewport", &ScrollRect::SetViewport)
        .Property("horizontal", &ScrollRect::SetHorizontal, &ScrollRect::Horizontal)
        .Property("vertical", &ScrollRect::SetVertical, &ScrollRect::Vertical)
        .Property("scrollSensitivity", &ScrollRect::SetScrollSensitivity, &ScrollRect::ScrollSensitivity);

    // The sizes default to -1, and a negative number means not set, so 0 is a real request for no
    // size. The getters return the raw stored number, so an unset size reads as -1.
    registry.Register<LayoutElement>("LayoutElement")
        .Property("ignoreLayout", &LayoutElement::SetIgnoreLayout, &LayoutElement::IgnoreLayout)
        .Property("preferredWidth", &LayoutElement::SetPreferredWidth, &LayoutElement::PreferredWidth)
        .Property("preferredHeight", &LayoutElement::SetPreferredHeight, &LayoutElement::PreferredHeight)
        .Property("flexibleWidth", &LayoutElement::SetFlexibleWidth, &LayoutElement::FlexibleWidth)
        .Property("flexibleHeight", &LayoutElement::SetFlexibleHeight, &LayoutElement::FlexibleHeight);

    LinearGroup<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
    LinearGroup<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");

    // Here spacing is a pair, one gap for each axis, unlike the single number of the row and
    // column groups. The table covers all three GridConstraint values; a new enumerator needs an
    // entry here before data can name it.
    auto grid = registry.Register<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroupProperties(grid);
    grid.Property("cellSize", &GridLayoutGroup::SetCellSize, &GridLayoutGroup::CellSize)
        .Property("spacing", &GridLayoutGroup::SetSpacing, &GridLayoutGroup::Spacing)
        .Enum("constraint", &GridLayoutGroup::SetConstraint, &GridLayoutGroup::Constraint,
              {{"Flexible", GridConstraint::Flexible},
               {"FixedColumnCount", GridConstraint::FixedColumnCount},
               {"FixedRowCount", GridConstraint::FixedRowCount}})
        .Property("constraintCount", &GridLayoutGroup::SetConstraintCount, &GridLayoutGroup::ConstraintCount);

    // One table serves both axes, so the spellings cannot drift apart. Each axis has its own key,
    // so a node can, for example, fit its height to its content and keep its width.
    const std::vector<std::pair<std::string, FitMode>> fits = {{"Unconstrained", FitMode::Unconstrained},
                                                               {"PreferredSize", FitMode::PreferredSize}};
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum("horizontalFit", &ContentSizeFitter::SetHorizontalFit, &ContentSizeFitter::HorizontalFit, fits)
        .Enum("verticalFit", &ContentSizeFitter::SetVerticalFit, &ContentSizeFitter::VerticalFit, fits);
}

}  // namespace precinct::platform
