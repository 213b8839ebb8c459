/*
 * Teaches the template system which JSON fields each engine component has and how to read and
 * write them. RegisterEngineTemplates runs the four group functions once; each fills a FieldTable
 * per component, pairing a field name with a getter and a setter, and ends by registering it under
 * the type name that templates use. The tables work both ways: building a template calls the
 * setters, saving an object calls the getters. Helpers add the fields that graphics, selectables
 * and layout groups share. Custom readers throw json::ReadError for JSON of the wrong shape, while
 * a sprite that cannot be found is only reported.
 */
#include "engine/templates/EngineTemplates.h"

#include <mutex>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/FindAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using templates::FieldTable;
using templates::Json;

// The list carries names without values, so a name stands for the enum value at its position:
// "MiddleCenter" is fifth and means value 4. It must follow the order of the enum behind Text's
// alignment and the layout groups' childAlignment, which both use it. The views point at string
// literals, so they stay valid after the vector is gone.
std::vector<std::string_view> TextAnchors() {
  return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
          "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}
// Slider and Scrollbar both use this list, so the direction enum of each has to keep this order;
// moving one name would change what existing templates mean.
std::vector<std::string_view> SliderDirections() { return {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}; }

// Adds the fields that Image, RawImage, Text and HoleMask have in common, and hands the same table
// back so the caller can go on chaining its own. The parameter is a non-const reference, which a
// temporary cannot bind to; that is why the callers declare a named table first.
template <class T>
FieldTable<T>& GraphicFields(FieldTable<T>& t) {
  // An Asset field takes a getter, a setter, a lookup from name to asset, and the reverse from
  // asset to name for saving. The last string is the noun of the error message, as in "no sprite
  // named 'Art/missing'".
  return t.Value("color", &T::color, &T::SetColor)
      .Value("raycastTarget", &T::raycastTarget, &T::SetRaycastTarget)
      .Asset("material", &T::material, &T::SetMaterial, templates::FindMaterial,
             [](const std::shared_ptr<Material>& m) { return templates::NameOf(m); }, "material");
}

// Writes all seven members, defaults included, so the result does not depend on which ones a
// template had set. The keys must match those ReadColorBlock accepts, since it rejects a key it
// does not know: a new member has to be added to both.
Json ColorBlockJson(const ColorBlock& c) {
  return Json{{"normalColor", templates::ToJson(c.normalColor)},
              {"highlightedColor", templates::ToJson(c.highlightedColor)},
              {"pressedColor", templates::ToJson(c.pressedColor)},
              {"selectedColor", templates::ToJson(c.selectedColor)},
              {"disabledColor", templates::ToJson(c.disabledColor)},
              {"colorMultiplier", templates::FloatJson(c.colorMultiplier)},
              {"fadeDuration", templates::FloatJson(c.fadeDuration)}};
}

// Takes the component's present colours by value and overwrites just the members named in the
// JSON. With {"fadeDuration": 0}, the five colours and the multiplier come back as they went in.
ColorBlock ReadColorBlock(const Json& j, ColorBlock c) {
  if (!j.is_object()) throw json::ReadError("expected an object of colours");
  // One unknown or unreadable member rejects the whole block. The changes made so far are in the
  // local copy, so the throw drops them and the component keeps the colours it had.
  for (const auto& [key, v] : j.items()) {
    if (key == "normalColor") c.normalColor = templates::ReadColor(v);
    else if (key == "highlightedColor") c.highlightedColor = templates::ReadColor(v);
    else if (key == "pressedColor") c.pressedColor = templates::ReadColor(v);
    else if (key == "selectedColor") c.selectedColor = templates::ReadColor(v);
    else if (key == "disabledColor") c.disabledColor = templates::ReadColor(v);
    else if (key == "colorMultiplier") c.colorMultiplier = templates::ReadFloat(v);
    else if (key == "fadeDuration") c.fadeDuration = templates::ReadFloat(v);
    else throw json::ReadError("unknown member '" + key + "'");
  }
  // The caller hands this to SetColors in one call, so the component never holds a half-read
  // block.
  return c;
}

// A plain function with one signature, so it can be given to the Image table as the asset-to-name
// step and also be called by SpriteStateJson.
std::string NameOfSprite(const std::shared_ptr<Sprite>& sprite) { return templates::NameOf(sprite); }

// Leaves out the states that have no sprite, because ReadSpriteState would look up whatever name
// stood there and log an error for it. With no sprites at all the result is an empty object, which
// reads back as no change.
Json SpriteStateJson(const SpriteState& s) {
  Json out = Json::object();
  // Holds `out` by reference, so it must not outlive this function; it is used just for the four
  // calls below.
  auto put = [&out](const char* key, const std::shared_ptr<Sprite>& sprite) {
    if (sprite) out[key] = NameOfSprite(sprite);
  };
  put("highlightedSprite", s.highlightedSprite);
  put("pressedSprite", s.pressedSprite);
  put("selectedSprite", s.selectedSprite);
  put("disabledSprite", s.disabledSprite);
  return out;
}

// A missing sprite is logged and leaves that state's sprite empty; the others still apply.
SpriteState ReadSpriteState(const Json& j, SpriteState s, const TemplateReader& r, const std::string& type) {
  // Wrong shape is an error of the whole field, so it throws, unlike a sprite that cannot be
  // found.
  if (!j.is_object()) throw json::ReadError("expected an object of sprite names");
  for (const auto& [key, v] : j.items()) {
    // Points into the local copy `s`, so the lookup below can fill the chosen member without
    // repeating itself for each state. An unknown key gives null and is caught before the pointer
    // is used.
    std::shared_ptr<Sprite>* slot = key == "highlightedSprite" ? &s.highlightedSprite
                                    : key == "pressedSprite"   ? &s.pressedSprite
                                    : key == "selectedSprite"  ? &s.selectedSprite
                                    : key == "disabledSprite"  ? &s.disabledSprite
                                                               : nullptr;
    if (!slot) throw json::ReadError("unknown member '" + key + "'");
    // The name is kept in a variable because the error message needs it after the lookup. The
    // result is stored before it is tested, so a failed lookup empties the slot instead of keeping
    // an earlier sprite.
    std::string name = templates::ReadString(v);
    *slot = templates::FindSprite(name);
    // Reported through the reader and not thrown: a throw would lose the sprites already found and
    // skip the keys still to come.
    if (!*slot) r.Error(type, "field 'spriteState': no sprite named '" + name + "'");
  }
  return s;
}

// Adds the fields shared by Button, Toggle, Slider, Scrollbar, InputField and Dropdown. Colours
// and sprite states are objects with members of their own, so they go through Field with a
// hand-written reader and writer, while the simple ones use the ready-made kinds.
template <class T>
FieldTable<T>& SelectableFields(FieldTable<T>& t) {
  // The "colors" reader starts from s.colors(), not from a fresh ColorBlock, which is what lets a
  // template name a few colours and keep the rest.
  return t.Value("interactable", &T::interactable, &T::SetInteractable)
      .Enum("transition", &T::transition, &T::SetTransition, {"None", "ColorTint", "SpriteSwap", "Animation"})
      .Ref("targetGraphic", &T::targetGraphic, &T::SetTargetGraphic)
      .Field(
          "colors", [](T& s, const Json& j, const TemplateReader&) { s.SetColors(ReadColorBlock(j, s.colors())); },
          [](const T& s, Json& out, const TemplateWriter&) { out["colors"] = ColorBlockJson(s.colors()); })
      .Field(
          "spriteState",
          [](T& s, const Json& j, const TemplateReader& r) {
            // The type name goes along because ReadSpriteState logs missing sprites itself and has
            // to say which component type they belong to.
            s.SetSpriteState(ReadSpriteState(j, s.spriteState(), r, s.TypeName()));
          },
          [](const T& s, Json& out, const TemplateWriter&) { out["spriteState"] = SpriteStateJson(s.spriteState()); });
}

// Adds padding and childAlignment, the two fields that the horizontal, vertical and grid groups
// have in common.
template <class T>
FieldTable<T>& LayoutGroupFields(FieldTable<T>& t) {
  return t
      .Field(
          "padding",
          [](T& g, const Json& j, const TemplateReader&) {
            // Exactly four whole numbers are needed, with both horizontal sides first and then
            // both vertical ones. [10, 20, 5, 0] means left 10, right 20, top 5 and bottom 0. The
            // values are passed to RectOffset by position, so its order has to agree.
            if (!j.is_array() || j.size() != 4) throw json::ReadError("expected [left, right, top, bottom]");
            g.SetPadding({templates::ReadInt(j[0]), templates::ReadInt(j[1]), templates::ReadInt(j[2]),
                          templates::ReadInt(j[3])});
          },
          [](const T& g, Json& out, const TemplateWriter&) {
            // Written in the order the reader expects, so a saved padding reads back unchanged.
            RectOffset p = g.padding();
            out["padding"] = Json::array({p.left, p.right, p.top, p.bottom});
          })
      .Enum("childAlignment", &T::childAlignment, &T::SetChildAlignment, TextAnchors());
}

// The horizontal and vertical groups have methods of the same names, so one field list serves both
// and they cannot drift apart. A field added here needs its getter and setter in both classes.
template <class T>
void RegisterLinearLayout(const char* name) {
  // A named variable, since LayoutGroupFields needs something its reference can bind to.
  FieldTable<T> t;
  LayoutGroupFields(t)
      .Value("spacing", &T::spacing, &T::SetSpacing)
      .Value("childForceExpandWidth", &T::childForceExpandWidth, &T::SetChildForceExpandWidth)
      .Value("childForceExpandHeight", &T::childForceExpandHeight, &T::SetChildForceExpandHeight)
      .Value("childControlWidth", &T::childControlWidth, &T::SetChildControlWidth)
      .Value("childControlHeight", &T::childControlHeight, &T::SetChildControlHeight)
      .Value("childScaleWidth", &T::childScaleWidth, &T::SetChildScaleWidth)
      .Value("childScaleHeight", &T::childScaleHeight, &T::SetChildScaleHeight)
      .Value("reverseArrangement", &T::reverseArrangement, &T::SetReverseArrangement)
      .Register(name);
}

// Tables that need a shared helper sit in blocks of their own, so each can be called `t`; the
// others are built as temporaries in a single chain.
void RegisterUi() {
  // RegisterTransform and not Register: a template names its transform type under "transform",
  // apart from the "components" list.
  FieldTable<RectTransform>()
      .Value("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Value("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Value("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Value("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Value("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .RegisterTransform("RectTransform");

  // worldCamera is a Ref, so the template gives the path of an object in its own tree, and the
  // camera is taken from that object.
  FieldTable<Canvas>()
      .Enum("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode,
            {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"})
      .Ref("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera)
      .Value("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
      .Value("sortingLayerName", &Canvas::sortingLayerName, &Canvas::SetSortingLayerName)
      .Value("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
      .Value("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
      .Value("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
      .Value("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit)
      .Register("Canvas");
  // scaleFactor and referencePixelsPerUnit are also field names of Canvas. They do not clash,
  // because each table belongs to one component type.
  FieldTable<CanvasScaler>()
      .Enum("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::SetUiScaleMode,
            {"ConstantPixelSize", "ScaleWithScreenSize"})
      .Value("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
      .Enum("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::SetScreenMatchMode,
            {"MatchWidthOrHeight", "Expand", "Shrink"})
      .Value("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
      .Value("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor)
      .Value("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit, &CanvasScaler::SetReferencePixelsPerUnit)
      .Register("CanvasScaler");
  FieldTable<CanvasGroup>()
      .Value("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Value("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Value("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Value("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups)
      .Register("CanvasGroup");
  FieldTable<GraphicRaycaster>()
      .Value("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
             &GraphicRaycaster::SetIgnoreReversedGraphics)
      .Register("GraphicRaycaster");

  {
    // The "type" field here is the image's drawing type and stands inside "fields"; the "type" key
    // beside "fields" names the component. The two live at different levels of the JSON.
    // fillOrigin is a plain value without names, unlike fillMethod.
    FieldTable<Image> t;
    GraphicFields(t)
        .Asset("sprite", &Image::sprite, &Image::SetSprite, templates::FindSprite, NameOfSprite, "sprite")
        .Enum("type", &Image::type, &Image::SetType, {"Simple", "Sliced", "Tiled", "Filled"})
        .Enum("fillMethod", &Image::fillMethod, &Image::SetFillMethod,
              {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"})
        .Value("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Value("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .Value("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Value("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
        .Value("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Value("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier)
        .Value("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold,
               &Image::SetAlphaHitTestMinimumThreshold)
        .Register("Image");
  }
  {
    // Differs from Image in drawing a texture directly, so its asset is looked up with FindTexture
    // and there are no slicing or filling fields.
    FieldTable<RawImage> t;
    GraphicFields(t)
        .Asset("texture", &RawImage::texture, &RawImage::SetTexture, templates::FindTexture,
               [](const std::shared_ptr<Texture>& x) { return templates::NameOf(x); }, "texture")
        .Value("uvRect", &RawImage::uvRect, &RawImage::SetUvRect)
        .Register("RawImage");
  }
  {
    // The font is handled as a raw Font pointer, while the material and the sprite sheet are
    // shared pointers. Both a null font and the default font give an empty name, so saving does
    // not tie a text to the default font by name. The sheet's setter moves its pointer in, which
    // saves a reference count round trip.
    FieldTable<Text> t;
    GraphicFields(t)
        .Value("text", &Text::text, &Text::SetText)
        .Asset(
            "font", [](const Text& x) { return x.font(); }, [](Text& x, Font* f) { x.SetFont(f); },
            [](const std::string& n) { return Font::Find(n); },
            [](Font* f) { return f && f != Font::Default() ? f->name() : std::string(); }, "font")
        .Value("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Enum("fontStyle", &Text::fontStyle, &Text::SetFontStyle, {"Normal", "Bold", "Italic", "BoldAndItalic"})
        .Value("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Enum("alignment", &Text::alignment, &Text::SetAlignment, TextAnchors())
        .Value("supportRichText", &Text::supportRichText, &Text::SetSupportRichText)
        .Enum("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow, {"Wrap", "Overflow"})
        .Enum("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow, {"Truncate", "Overflow"})
        .Value("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit)
        .Value("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
        .Value("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize)
        .Asset(
            "spriteSheet", [](const Text& x) { return x.spriteSheet(); },
            [](Text& x, std::shared_ptr<TextSpriteSheet> sheet) { x.SetSpriteSheet(std::move(sheet)); },
            templates::FindTextSheet, [](const std::shared_ptr<TextSpriteSheet>& x) { return templates::NameOf(x); },
            "sprite sheet or sprite folder")
        .Register("Text");
  }

  {
    // Has no fields beyond the shared ones; what a click does is not part of this table.
    FieldTable<Button> t;
    SelectableFields(t).Register("Button");
  }
  {
    // isOn goes through SetIsOnWithoutNotify, so that applying a template is not announced as if
    // the user had switched the toggle. Slider, Scrollbar, InputField and Dropdown treat their
    // values the same way.
    FieldTable<Toggle> t;
    SelectableFields(t)
        .Value("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Ref("graphic", &Toggle::graphic, &Toggle::SetGraphic)
        .Ref("group", &Toggle::group, &Toggle::SetGroup)
        .Register("Toggle");
  }
  // The group has no list of its toggles here: the link is written from the other side, in each
  // toggle's "group" reference.
  FieldTable<ToggleGroup>()
      .Value("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff)
      .Register("ToggleGroup");
  {
    // fillRect and handleRect are paths to other objects of the template, such as "Volume/Fill".
    // The range and the value are separate fields, so a value of 4 with maxValue 10 is written as
    // 4, not as a fraction.
    FieldTable<Slider> t;
    SelectableFields(t)
        .Ref("fillRect", &Slider::fillRect, &Slider::SetFillRect)
        .Ref("handleRect", &Slider::handleRect, &Slider::SetHandleRect)
        .Enum("direction", &Slider::direction, &Slider::SetDirection, SliderDirections())
        .Value("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Value("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Value("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Value("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Register("Slider");
  }
  {
    // Shares the handle and the directions with Slider, but has no minValue or maxValue; size and
    // numberOfSteps take their place.
    FieldTable<Scrollbar> t;
    SelectableFields(t)
        .Ref("handleRect", &Scrollbar::handleRect, &Scrollbar::SetHandleRect)
        .Enum("direction", &Scrollbar::direction, &Scrollbar::SetDirection, SliderDirections())
        .Value("size", &Scrollbar::size, &Scrollbar::SetSize)
        .Value("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps)
        .Value("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
        .Register("Scrollbar");
  }
  // Four of the fields are references that tie the parts of the list together: content and
  // viewport, and a scrollbar for each axis. Each is a path to an object, and the part of the
  // needed type is picked from that object.
  FieldTable<ScrollRect>()
      .Ref("content", &ScrollRect::content, &ScrollRect::SetContent)
      .Ref("viewport", &ScrollRect::viewport, &ScrollRect::SetViewport)
      .Value("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
      .Value("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
      .Enum("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType,
            {"Unrestricted", "Elastic", "Clamped"})
      .Value("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
      .Value("inertia", &ScrollRect::inertia, &ScrollRect::SetInertia)
      .Value("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::SetDecelerationRate)
      .Value("scrollSensitivity", &ScrollRect::scrollSensitivity, &ScrollRect::SetScrollSensitivity)
      .Ref("horizontalScrollbar", &ScrollRect::horizontalScrollbar, &ScrollRect::SetHorizontalScrollbar)
      .Ref("verticalScrollbar", &ScrollRect::verticalScrollbar, &ScrollRect::SetVerticalScrollbar)
      .Register("ScrollRect");
  {
    // The visible text and the placeholder are components on other objects, reached by path. The
    // "text" field holds the input's own content and is set without notifying.
    FieldTable<InputField> t;
    SelectableFields(t)
        .Ref("textComponent", &InputField::textComponent, &InputField::SetTextComponent)
        .Ref("placeholder", &InputField::placeholder, &InputField::SetPlaceholder)
        .Value("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Enum("contentType", &InputField::contentType, &InputField::SetContentType,
              {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name", "EmailAddress", "Password", "Pin"})
        .Enum("lineType", &InputField::lineType, &InputField::SetLineType,
              {"SingleLine", "MultiLineSubmit", "MultiLineNewline"})
        .Value("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Register("InputField");
  }
  {
    // captionText and captionImage point at the parts that show the current choice. Options are a
    // plain list of strings in the template, and "value" is an index into it, counted from 0: with
    // two options, 1 is the second.
    FieldTable<Dropdown> t;
    SelectableFields(t)
        .Ref("captionText", &Dropdown::captionText, &Dropdown::SetCaptionText)
        .Ref("captionImage", &Dropdown::captionImage, &Dropdown::SetCaptionImage)
        .Field(
            "options",
            [](Dropdown& d, const Json& j, const TemplateReader&) {
              // Checked first, since going through an object or a single value would not give a
              // list of texts.
              if (!j.is_array()) throw json::ReadError("expected an array of option texts");
              std::vector<Dropdown::OptionData> options;
              // The list is built aside and handed over when complete. If an entry cannot be read,
              // the throw leaves the loop before SetOptions and the dropdown keeps its earlier
              // options.
              for (const auto& o : j) {
                Dropdown::OptionData data;
                data.text = templates::ReadString(o);
                options.push_back(std::move(data));
              }
              // Passes the whole list in one call instead of adding option by option.
              d.SetOptions(std::move(options));
            },
            [](const Dropdown& d, Json& out, const TemplateWriter&) {
              // Writes the text of each option, the one member the reader fills.
              Json list = Json::array();
              for (const auto& o : d.options()) list.push_back(o.text);
              out["options"] = std::move(list);
            })
        .Value("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify)
        .Register("Dropdown");
  }

  // Both use the same template function, so their JSON differs in the type name alone.
  RegisterLinearLayout<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterLinearLayout<VerticalLayoutGroup>("VerticalLayoutGroup");
  {
    // Cannot use RegisterLinearLayout: a grid has a fixed cell size and a constraint where the
    // linear groups have the childControl, childForceExpand and childScale switches. It shares
    // just the fields of LayoutGroupFields.
    FieldTable<GridLayoutGroup> t;
    LayoutGroupFields(t)
        .Value("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
        .Value("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
        .Enum("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::SetStartCorner,
              {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"})
        .Enum("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::SetStartAxis, {"Horizontal", "Vertical"})
        .Enum("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::SetConstraint,
              {"Flexible", "FixedColumnCount", "FixedRowCount"})
        .Value("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount)
        .Register("GridLayoutGroup");
  }
  // The two axes are independent, and both lists of names must follow the order of the fit enum.
  FieldTable<ContentSizeFitter>()
      .Enum("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit,
            {"Unconstrained", "MinSize", "PreferredSize"})
      .Enum("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit,
            {"Unconstrained", "MinSize", "PreferredSize"})
      .Register("ContentSizeFitter");
  FieldTable<LayoutElement>()
      .Value("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
      .Value("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
      .Value("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
      .Value("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
      .Value("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
      .Value("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
      .Value("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight)
      .Value("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::SetLayoutPriority)
      .Register("LayoutElement");
  FieldTable<Mask>().Value("showMaskGraphic", &Mask::showMaskGraphic, &Mask::SetShowMaskGraphic).Register("Mask");
  // Registered without fields, because a template can only name types that are registered; an
  // unknown one is logged as "unknown component type". EventSystem below is there for the same
  // reason.
  FieldTable<RectMask2D>().Register("RectMask2D");
  FieldTable<MaskHole>().Value("softness", &MaskHole::softness, &MaskHole::SetSoftness).Register("MaskHole");
  {
    // Takes the graphic fields too, so colour, raycastTarget and material can be set on it beside
    // "bands".
    FieldTable<HoleMask> t;
    GraphicFields(t).Value("bands", &HoleMask::bands, &HoleMask::SetBands).Register("HoleMask");
  }
  FieldTable<EventSystem>().Register("EventSystem");
}

// Camera is the one component of this group. Its clearFlags names follow the order of the
// CameraClearFlags enum.
void RegisterRender() {
  FieldTable<Camera>()
      .Value("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
      .Value("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
      .Value("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
      .Value("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
      .Value("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
      .Value("depth", &Camera::depth, &Camera::SetDepth)
      .Value("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
      .Enum("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags, {"Skybox", "SolidColor", "Depth", "Nothing"})
      .Value("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
      .Value("rect", &Camera::rect, &Camera::SetRect)
      .Register("Camera");
}

// The three components store their settings differently: Animator has getters and setters,
// Animation takes its clips one way only, and ParticleSystem keeps most of its settings in a
// nested `main` struct.
void RegisterAnimation() {
  // The getter and setter are lambdas because the controller has to be moved into SetController
  // and read through runtimeAnimatorController. An animator without a controller gives an empty
  // name.
  FieldTable<Animator>()
      .Asset(
          "controller", [](const Animator& a) { return a.runtimeAnimatorController(); },
          [](Animator& a, std::shared_ptr<AnimatorController> c) { a.SetController(std::move(c)); }, templates::FindController,
          [](const std::shared_ptr<AnimatorController>& c) { return c ? c->name() : std::string(); },
          "animator controller")
      .Value("speed", &Animator::speed, &Animator::SetSpeed)
      .Enum("updateMode", &Animator::updateMode, &Animator::SetUpdateMode, {"Normal", "UnscaledTime"})
      .Register("Animator");
  // playAutomatically is given twice because one member name serves for both reading and writing.
  FieldTable<Animation>()
      .Value("playAutomatically", &Animation::playAutomatically, &Animation::playAutomatically)
      .Field(
          "clips",
          [](Animation& a, const Json& j, const TemplateReader&) {
            // The message shows the expected form of an entry, as clips are described in the
            // template itself and not looked up by name.
            if (!j.is_array()) throw json::ReadError("expected an array of {name, length, loop}");
            // Clips are added as they are read. If the third entry is bad, the first two are
            // already on the component when the error is thrown.
            for (const auto& c : j) {
              if (!c.is_object()) throw json::ReadError("a clip is {name, length, loop}");
              // A Json default makes value() return the raw JSON, so the templates readers do the
              // type check and give their own errors. A missing length counts as 0 and a missing
              // loop as false.
              std::string name = templates::ReadString(c.value("name", Json()));
              float length = templates::ReadFloat(c.value("length", Json(0)));
              bool loop = templates::ReadBool(c.value("loop", Json(false)));
              // Zero is accepted, so an entry may leave its length out; just values below zero are
              // refused, with the clip's name in the message.
              if (length < 0) throw json::ReadError("clip '" + name + "' has a negative length");
              // The same name goes to the clip and to the component's entry for it, so the clip is
              // reached by the name the template gives.
              a.AddClip(std::make_shared<AnimationClip>(name, length, loop), name);
            }
          },
          // The component lists no clips back, so a saved template leaves them out.
          [](const Animation&, Json&, const TemplateWriter&) {})
      .Register("Animation");
  // Turns a pointer to a member of MainModule into a getter and setter pair that work on a
  // ParticleSystem, going through its `main`. For MainModule::loop the getter returns p.main.loop
  // and the setter assigns it. The pointer is captured by value, so the pair stays usable after
  // this call has returned.
  auto main = [](auto member) {
    return std::pair{[member](const ParticleSystem& p) { return p.main.*member; },
                     [member](ParticleSystem& p, auto v) { p.main.*member = v; }};
  };
  // Each call gives lambdas of its own type, as the members differ in type, so every pair is
  // unpacked into separate names before the table is built.
  auto [durationGet, durationSet] = main(&ParticleSystem::MainModule::duration);
  auto [loopGet, loopSet] = main(&ParticleSystem::MainModule::loop);
  auto [delayGet, delaySet] = main(&ParticleSystem::MainModule::startDelay);
  auto [lifetimeGet, lifetimeSet] = main(&ParticleSystem::MainModule::startLifetime);
  auto [speedGet, speedSet] = main(&ParticleSystem::MainModule::simulationSpeed);
  auto [awakeGet, awakeSet] = main(&ParticleSystem::MainModule::playOnAwake);
  auto [unscaledGet, unscaledSet] = main(&ParticleSystem::MainModule::useUnscaledTime);
  auto [stopGet, stopSet] = main(&ParticleSystem::MainModule::stopAction);
  // The nesting does not show in the JSON: "duration" and "loop" stand directly among the fields,
  // not under "main". The two sorting fields are members of ParticleSystem itself and need no such
  // pair.
  FieldTable<ParticleSystem>()
      .Value("duration", durationGet, durationSet)
      .Value("loop", loopGet, loopSet)
      .Value("startDelay", delayGet, delaySet)
      .Value("startLifetime", lifetimeGet, lifetimeSet)
      .Value("simulationSpeed", speedGet, speedSet)
      .Value("playOnAwake", awakeGet, awakeSet)
      .Value("useUnscaledTime", unscaledGet, unscaledSet)
      .Enum("stopAction", stopGet, stopSet, {"None", "Disable", "Destroy", "Callback"})
      .Value("sortingLayerName", &ParticleSystem::sortingLayerName, &ParticleSystem::sortingLayerName)
      .Value("sortingOrder", &ParticleSystem::sortingOrder, &ParticleSystem::sortingOrder)
      .Register("ParticleSystem");
}

// The three colliders share an offset and differ in the field that gives their shape: a size, a
// radius or a list of points.
void RegisterPhysics() {
  FieldTable<BoxCollider2D>()
      .Value("offset", &BoxCollider2D::offset, &BoxCollider2D::SetOffset)
      .Value("size", &BoxCollider2D::size, &BoxCollider2D::SetSize)
      .Register("BoxCollider2D");
  FieldTable<CircleCollider2D>()
      .Value("offset", &CircleCollider2D::offset, &CircleCollider2D::SetOffset)
      .Value("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius)
      .Register("CircleCollider2D");
  // Points have no ready-made field kind here, so they get a reader and writer of their own.
  FieldTable<PolygonCollider2D>()
      .Value("offset", &PolygonCollider2D::offset, &PolygonCollider2D::SetOffset)
      .Field(
          "points",
          [](PolygonCollider2D& c, const Json& j, const TemplateReader&) {
            // This covers the outer list; the form of each point is left to ReadVector2.
            if (!j.is_array()) throw json::ReadError("expected an array of [x, y] points");
            std::vector<Vector2> points;
            // As with the dropdown's options, all points are read before SetPoints is called, so
            // one bad point leaves the collider's earlier shape whole.
            for (const auto& p : j) points.push_back(templates::ReadVector2(p));
            c.SetPoints(std::move(points));
          },
          [](const PolygonCollider2D& c, Json& out, const TemplateWriter&) {
            // The reverse of the reader: each point is turned back into its JSON form, in the same
            // order, which matters because the order defines the outline.
            Json list = Json::array();
            for (Vector2 p : c.points()) list.push_back(templates::ToJson(p));
            out["points"] = std::move(list);
          })
      .Register("PolygonCollider2D");
}

}  // namespace

// The one entry point. Components become known to templates by being listed in one of the four
// functions below, so a new group needs its call added here.
void RegisterEngineTemplates() {
  static std::once_flag once;  // the registrations are the program's, not a run's
  // call_once makes repeated calls harmless and lets threads call this at the same time: a second
  // caller waits until the first has finished, so the tables are complete whenever this returns.
  // Should a registration throw, the flag stays unset and the next call runs them again.
  std::call_once(once, [] {
    RegisterUi();
    RegisterRender();
    RegisterAnimation();
    RegisterPhysics();
  });
}

}  // namespace engine
