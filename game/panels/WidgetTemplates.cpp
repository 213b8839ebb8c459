// The template forms of the widgets.
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/FindAsset.h"
#include "engine/tween/AnimationCurveJson.h"
#include "game/panels/AnimationComponents.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/PanelContentTypes.h"
#include "game/panels/ScrollWidgets.h"
#include "game/panels/TweenPathItem.h"
#include "game/panels/UICanvasRebuild.h"
#include "game/panels/UIRenderer3D.h"

namespace {

using engine::json::Json;
using engine::templates::FieldTable;

// A type derived from a registered engine type: its own fields through `own`, every other field through the
// base's entry, so the base's list is written once.
template <class T>
void RegisterDerived(std::string_view baseName, const FieldTable<T>& own, std::vector<std::string> ownNames,
                     std::string typeName) {
  // The base is looked up once, at registration, so its type must be registered before the derived
  // one. If the name is not found, both function pointers stay null and just the type's own fields
  // are read and written.
  const engine::Templates::Entry* base = engine::Templates::Find(baseName);
  auto ownRead = own.Reader();
  auto ownWrite = own.Writer();
  engine::Templates::ReadFn baseRead = base ? base->read : nullptr;
  engine::Templates::WriteFn baseWrite = base ? base->write : nullptr;
  // The lambdas capture by copy because they run when a template is read or written, long after
  // the caller's temporary `own` table is gone.
  engine::Templates::RegisterComponent<T>(
      std::move(typeName),
      [=](T& t, const Json& j, const engine::TemplateReader& r) {
        // Splits the object by name: with "m_Parent" as the own name, {"m_Parent": a, "x": b}
        // becomes mine {"m_Parent": a} and rest {"x": b}. A field missing from `ownNames` would
        // stay in `rest`, go to the base's reader and never reach its own. A value that is not an
        // object goes whole to the base, with `mine` left empty.
        Json mine = Json::object(), rest = j;
        if (j.is_object())
          for (const auto& name : ownNames)
            if (auto it = j.find(name); it != j.end()) {
              mine[name] = *it;
              // Erases from the copy, so the iterator into `j` stays valid.
              rest.erase(name);
            }
        // The base's fields are set before the type's own, so an own setter finds the base part
        // already filled.
        if (baseRead) baseRead(t, rest, r);
        ownRead(t, mine, r);
      },
      [=](const T& t, Json& out, const engine::TemplateWriter& w) {
        // Both writers fill the same object, so the saved form is flat and reading has to split it
        // again by name.
        if (baseWrite) baseWrite(t, out, w);
        ownWrite(t, out, w);
      });
}

// The curve's writer appends text while a field's writer needs a tree, so the text is parsed back.
// The "curve" field below reads the tree again with JsonRead.
Json CurveJson(const engine::AnimationCurve& curve) {
  std::string text;
  engine::JsonWrite(text, curve);
  return engine::json::ParseTree(text);
}

engine::Vector3 ReadPoint(const Json& j) { return engine::templates::ReadVector3(j); }

}  // namespace

// The strings are the saved form of the types and fields, odd spellings such as "Value" and
// "VerticalItemSpacing" included, so changing one stops existing templates from matching. Engine
// types must be registered first because RegisterDerived looks up "ScrollRect" at once.
void RegisterWidgetTemplateTypes() {
  engine::RegisterEngineTemplates();  // the scroll view reads the engine's own ScrollRect fields
  // A look that is off is the default: only an "on" is applied, so a saved "off" never clears what the template
  // gave the graphic.
  FieldTable<UIMaterialEffect>()
      .Asset("grayMaterial", &UIMaterialEffect::grayMaterial,
             [](UIMaterialEffect& e, std::shared_ptr<engine::Material> m) { e.grayMaterial = std::move(m); },
             engine::templates::FindMaterial,
             [](const std::shared_ptr<engine::Material>& m) { return engine::templates::NameOf(m); }, "material")
      .Value("Gray", &UIMaterialEffect::Gray, [](UIMaterialEffect& e, bool v) { if (v) e.SetGray(true); })
      .Value("HSV", &UIMaterialEffect::HSV, [](UIMaterialEffect& e, bool v) { if (v) e.SetHSV(true); })
      .Register("UIMaterialEffect");
  // "gray" and "purple" follow the same rule of applying just an "on". The other values go through
  // their setters whatever was saved, zero and false included.
  FieldTable<GraphicHSV>()
      .Value("gray", &GraphicHSV::gray, [](GraphicHSV& g, bool v) { if (v) g.SetGray(true); })
      .Value("purple", &GraphicHSV::purple, [](GraphicHSV& g, bool v) { if (v) g.SetPurple(true); })
      .Value("hue", &GraphicHSV::hue, &GraphicHSV::SetHue)
      .Value("saturation", &GraphicHSV::saturation, &GraphicHSV::SetSaturation)
      .Value("Value", &GraphicHSV::Value, &GraphicHSV::SetValue)
      .Value("colorize", &GraphicHSV::colorize, &GraphicHSV::SetColorize)
      .Value("addColor", &GraphicHSV::addColor, &GraphicHSV::SetAddColor)
      .Register("GraphicHSV");
  // The own field is named twice, in the table and in the name list, and the two must agree for
  // the split in RegisterDerived to hand it to the right reader.
  RegisterDerived<CustomScrollRect>(
      "ScrollRect",
      FieldTable<CustomScrollRect>().Ref("m_Parent", &CustomScrollRect::m_Parent,
                                         [](CustomScrollRect& s, CustomScrollRect* p) { s.m_Parent = p; }),
      {"m_Parent"}, "CustomScrollRect");
  // Passing the member pointer as both getter and setter stores the value directly, with no method
  // run on a change.
  FieldTable<UIScrollViewLayers>()
      .Value("isHorizontal", &UIScrollViewLayers::isHorizontal, &UIScrollViewLayers::isHorizontal)
      .Ref("anotherScrollRect", &UIScrollViewLayers::anotherScrollRect,
           [](UIScrollViewLayers& l, engine::ScrollRect* s) { l.anotherScrollRect = s; })
      .Register("UIScrollViewLayers");
  FieldTable<VerticalScrollControl>()
      .Ref("mScrollRect", &VerticalScrollControl::mScrollRect,
           [](VerticalScrollControl& c, engine::ScrollRect* s) { c.mScrollRect = s; })
      .Value("addVisibleListener", &VerticalScrollControl::addVisibleListener,
             &VerticalScrollControl::addVisibleListener)
      .Ref("viewPort", &VerticalScrollControl::viewPort,
           [](VerticalScrollControl& c, engine::RectTransform* r) { c.viewPort = r; })
      .Ref("itemsParent", &VerticalScrollControl::itemsParent,
           [](VerticalScrollControl& c, engine::RectTransform* r) { c.itemsParent = r; })
      .Value("verticalItemHeight", &VerticalScrollControl::verticalItemHeight,
             &VerticalScrollControl::verticalItemHeight)
      .Value("VerticalItemSpacing", &VerticalScrollControl::VerticalItemSpacing,
             &VerticalScrollControl::VerticalItemSpacing)
      .Register("VerticalScrollControl");
  // The four numbers are read and written by hand as one array in the order x, y, z, w, so [1, 2,
  // 3, 4] gives z = 3.
  FieldTable<UIMaskAnimation>()
      .Field(
          "ScaleOffset",
          [](UIMaskAnimation& m, const Json& j, const engine::TemplateReader&) {
            // Checked before the elements are indexed, so j[0] to j[3] exist; an array of three or
            // an object throws and leaves ScaleOffset as it was.
            if (!j.is_array() || j.size() != 4) throw engine::json::ReadError("expected [x, y, z, w]");
            // All four numbers are converted before the assignment, so one that fails to read does
            // not leave a half-changed vector.
            m.ScaleOffset = {engine::templates::ReadFloat(j[0]), engine::templates::ReadFloat(j[1]),
                             engine::templates::ReadFloat(j[2]), engine::templates::ReadFloat(j[3])};
          },
          [](const UIMaskAnimation& m, Json& out, const engine::TemplateWriter&) {
            const engine::Vector4& v = m.ScaleOffset;
            out["ScaleOffset"] = Json::array({engine::templates::FloatJson(v.x), engine::templates::FloatJson(v.y),
                                              engine::templates::FloatJson(v.z), engine::templates::FloatJson(v.w)});
          })
      .Register("UIMaskAnimation");
  // This type and the next are registered by name alone, with no field table of their own here.
  engine::Templates::RegisterComponent<TimeOutAnimationEvent>("TimeOutAnimationEvent");
  engine::Templates::RegisterComponent<UICanvasRebuild>("UICanvasRebuild");
  // The material goes through SetMaterial, while the texture is stored straight into its member.
  // Both are saved by asset name and found again by that name. The model's getter unwraps the
  // reference to a plain pointer for the table.
  FieldTable<UIRenderer3D>()
      .Asset("material", &UIRenderer3D::material, &UIRenderer3D::SetMaterial, engine::templates::FindMaterial,
             [](const std::shared_ptr<engine::Material>& m) { return engine::templates::NameOf(m); }, "material")
      .Ref("model", [](const UIRenderer3D& r) { return r.model.get(); },
           [](UIRenderer3D& r, engine::GameObject* g) { r.model = g; })
      .Asset("mainTexture", &UIRenderer3D::mainTexture,
             [](UIRenderer3D& r, std::shared_ptr<engine::Texture> t) { r.mainTexture = std::move(t); },
             engine::templates::FindTexture,
             [](const std::shared_ptr<engine::Texture>& t) { return engine::templates::NameOf(t); }, "texture")
      .Register("UIRenderer3D");
  FieldTable<TweenPathItem>()
      .Value("tweenTimer", &TweenPathItem::tweenTimer, &TweenPathItem::tweenTimer)
      .Field(
          "curve", [](TweenPathItem& p, const Json& j, const engine::TemplateReader&) { engine::JsonRead(j, p.curve); },
          [](const TweenPathItem& p, Json& out, const engine::TemplateWriter&) { out["curve"] = CurveJson(p.curve); })
      .Field(
          "waypoints",
          [](TweenPathItem& p, const Json& j, const engine::TemplateReader&) {
            // The points are collected aside and moved in at the end, so they replace the old path
            // rather than extend it, an empty array clears it, and a point that throws leaves it
            // untouched.
            std::vector<engine::Vector3> points;
            for (const Json& e : j) points.push_back(ReadPoint(e));
            p.waypoints = std::move(points);
          },
          [](const TweenPathItem& p, Json& out, const engine::TemplateWriter&) {
            // Starts as an array so that a path with no points is saved as [] and not as null.
            Json list = Json::array();
            for (const auto& w : p.waypoints) list.push_back(engine::templates::ToJson(w));
            out["waypoints"] = std::move(list);
          })
      .Register("TweenPathItem");
}
